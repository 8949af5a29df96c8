/*
 * Checks that a category row fills itself with shop items once its name is set. Setting the name
 * picks one getter of the current items manager, and the answer arrives later through the event
 * loop, so the tests wait for it instead of reading at once. The fake manager names the requested
 * kind in the item it returns, which ties each row to the getter it used. Manager and failure
 * handler are both process-wide and are cleared after use.
 */
#include "api/records/shop/IShopItemsManager.h"
#include "api/records/shop/ShopMiniItem.h"

#include "core/json/QtJson.h"
#include "platform/ui/UnhandledFailure.h"

#include "api/tests/records/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace Quorbel {
namespace {

using Testing::WaitFor;
using CategoryData = ShopMiniItem::CategoryData;

// A kept item list that answers after a turn of the event loop, naming the
// kind it was asked for in the one item it gives.
class FakeShopItems : public IShopItemsManager {
public:
    QStringList asked;
    bool fail = false;

    QCoro::Task<Items> GetCliparts(std::optional<bool> installed) override { return Answer("cliparts", installed); }
    QCoro::Task<Items> GetBackground(std::optional<bool> installed) override { return Answer("backgrounds", installed); }
    QCoro::Task<Items> GetTextArt(std::optional<bool> installed) override { return Answer("textart", installed); }
    QCoro::Task<Items> GetMasks(std::optional<bool> installed) override { return Answer("masks", installed); }
    QCoro::Task<Items> GetCollageFrame(std::optional<bool> installed) override { return Answer("collages", installed); }
    QCoro::Task<Items> GetFrames(std::optional<bool> installed) override { return Answer("frames", installed); }

private:
    // The kind is taken by value because the coroutine suspends before its last use of it; a
    // reference to the caller's temporary would dangle by then.
    QCoro::Task<Items> Answer(QString kind, std::optional<bool> installed)
    {
        // Noted before the suspension, so a test can see that a request was made while its answer
        // is still pending.
        asked.append(kind + (installed ? "/filtered" : "/all"));
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        // Thrown after the wait, so the failure arrives when the code that set the name has long
        // returned and cannot catch it.
        if (fail)
            throw std::runtime_error("store unreadable");
        auto item = std::make_shared<ShopItem>();
        item->package_id = kind;
        co_return Items{item};
    }
};

class CategoryDataTest : public ::testing::Test {
protected:
    void SetUp() override { IShopItemsManager::SetCurrent(fake); }
    // Without this the manager would stay current for tests outside this fixture.
    void TearDown() override { IShopItemsManager::SetCurrent(nullptr); }

    std::shared_ptr<FakeShopItems> fake = std::make_shared<FakeShopItems>();
};

TEST_F(CategoryDataTest, FillsItsRowFromTheKeptItemsOfItsKind)
{
    const std::pair<const char*, const char*> kinds[] = {
        {"Stickers", "cliparts"}, {"Backgrounds", "backgrounds"}, {"Fonts", "textart"},
        {"Masks", "masks"},       {"Collages", "collages"},       {"Frames", "frames"},
    };
    for (const auto& [localName, kind] : kinds) {
        CategoryData row;
        QStringList names;
        row.SubscribePropertyChanged([&names](const QString& name) { names.append(name); });
        row.set_localName(localName);
        // Holds because the fake answers only after a timer, and no events have run yet.
        EXPECT_EQ(row.ItemsCount(), 0) << "the items arrive later";
        ASSERT_TRUE(WaitFor([&] { return row.Items() != nullptr; })) << localName;
        EXPECT_EQ(row.Items()->front()->package_id, kind);
        EXPECT_EQ(row.ItemsCount(), 1);
        // The name itself raises nothing; the row announces only the arrival of its items, list
        // first and count second.
        EXPECT_EQ(names, (QStringList{"Items", "ItemsCount"}));
    }
    // One request per row, each with no installed filter passed, which the fake notes as "/all".
    EXPECT_EQ(fake->asked.filter("/all").size(), 6) << "installed or not";
}

TEST_F(CategoryDataTest, OtherNamesLeaveTheItemsAlone)
{
    CategoryData row;
    // Differs from a known name only in its first letter, so the match is case-sensitive.
    row.set_localName("stickers");
    row.set_localName("Other");
    // Gives a request that was wrongly started the chance to show itself before the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake->asked.isEmpty());
    EXPECT_FALSE(row.Items());
}

TEST_F(CategoryDataTest, ARowGoneBeforeTheAnswerIsNotTouchedAndFailuresReachTheHandler)
{
    {
        // The scope ends the row while its request is under way. The late answer must find that
        // the row is gone rather than write to it.
        CategoryData row;
        row.set_localName("Masks");
    }
    ASSERT_TRUE(WaitFor([&] { return !fake->asked.isEmpty(); }));
    // Lets the pending answer come in after the row's end, which is the moment being tested.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    fake->fail = true;
    std::exception_ptr reported;
    Platform::UnhandledFailure::SetHandler([&reported](std::exception_ptr failure) { reported = failure; });
    CategoryData failing;
    failing.set_localName("Frames");
    EXPECT_TRUE(WaitFor([&] { return reported != nullptr; }));
    EXPECT_FALSE(failing.Items());
    // The handler refers to a local variable, so it must be removed before this test returns. The
    // checks above are EXPECTs, so this line is reached even when they fail.
    Platform::UnhandledFailure::SetHandler({});
}

TEST_F(CategoryDataTest, ReadsTheCategoryAnswer)
{
    const auto answer = nlohmann::json::parse(R"({"status":"success","data":[
        {"image":"https://cdn.test/c.png","localName":"Fonts","name":"Fonts & text"},{"name":""}]})")
                            .get<ShopMiniItem::ShopCategoryData>();
    ASSERT_TRUE(answer.data);
    ASSERT_EQ(answer.data->size(), 2);
    const auto& fonts = *answer.data->at(0);
    EXPECT_EQ(fonts.TextHeaderVisibility(), Platform::Visibility::Visible);
    EXPECT_EQ(answer.data->at(1)->TextHeaderVisibility(), Platform::Visibility::Collapsed);
    // Reading from JSON goes the same way as setting the name by hand: "Fonts" starts a request,
    // and the items follow through the event loop.
    EXPECT_TRUE(WaitFor([&] { return fonts.Items() != nullptr; })) << "reading the name starts the fill";

    const auto mini = nlohmann::json::parse(R"({"id":"m","data":{"shop_item_uid":"u"},"similar_items":["a"]})")
                          .get<ShopMiniItem>();
    EXPECT_EQ(mini.data->shop_item_uid, "u");
    EXPECT_EQ(mini.similar_items, QStringList{"a"});
}

} // namespace
} // namespace Quorbel
