/*
 * Checks the feed's list model against a fake service: which entries become photo rows, which
 * become sticker cards for the header, and when the list ends or reports an error. The fixture
 * makes a model that asks for five entries at a time, either as network cards or as a plain photo
 * list. NextPage stands for the list view's request for more, and the tests then compare the rows,
 * the header cards and the recorded requests.
 */
#include "social/feed/MyNetworkDataModel.h"

#include "api/lists/ModelStates.h"
#include "api/tests/lists/SignedInFixture.h"
#include "api/tests/support/FakeFeed.h"
#include "api/records/community/MyNetworkItem.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeFeed;
using Testing::FakeRequest;
using Type = MyNetworkDataModel::AnswerType;

class MyNetworkDataModelTest : public Testing::SignedInFixture {
protected:
    // The routes stand before a test makes its model, and a test can still replace one of them
    // with its own answer.
    MyNetworkDataModelTest() { FakeFeed::AddRoutes(service); }

    std::unique_ptr<MyNetworkDataModel> Model(const QString& path, Type type)
    {
        return std::make_unique<MyNetworkDataModel>(ByOffset(path, 5), type);
    }
    // Asks for the next page as the list view does and waits for it.
    static void NextPage(MyNetworkDataModel& model)
    {
        auto load = model.LoadMoreItemsAsync(0);
        Testing::Settle(load);
    }
    static QStringList CardIds(const MyNetworkDataModel& model)
    {
        QStringList ids;
        for (const auto& card : model.HeaderCards())
            ids << card->id;
        return ids;
    }
};

TEST_F(MyNetworkDataModelTest, NetworkCardsGivePhotosAndEachStickerCardOnce)
{
    const auto model = Model(FakeFeed::NetworkPath, Type::NetworkCards);
    struct Step {
        QStringList photos;
        QStringList cards;
    } const steps[] = {
        {{"net-0", "net-1", "net-2", "net-4"}, {"stickers-0"}},
        {{"net-0", "net-1", "net-2", "net-4", "net-5", "net-6", "net-8", "net-9"}, {"stickers-0", "stickers-1"}},
        // card 11 repeats the first sticker card's id
        {{"net-0", "net-1", "net-2", "net-4", "net-5", "net-6", "net-8", "net-9", "net-10"},
         {"stickers-0", "stickers-1"}},
    };
    // The first page holds five entries, of which the fourth is a sticker card: four photos become
    // rows and the card goes to HeaderCards. Each step lists all that has been gathered so far,
    // not just the new page.
    for (const Step& step : steps) {
        NextPage(*model);
        EXPECT_EQ(Ids(*model), step.photos);
        EXPECT_EQ(CardIds(*model), step.cards);
        // Fewer photos than the limit (sticker cards took places) is not
        // the end: the list goes on asking.
        EXPECT_TRUE(model->canFetchMore({}));
    }
    // The page after the twelfth card is empty and ends the feed.
    NextPage(*model);
    EXPECT_FALSE(model->canFetchMore({}));
    const QList<FakeRequest> requests = service.RequestsTo(FakeFeed::NetworkPath);
    QStringList offsets;
    for (const FakeRequest& request : requests)
        offsets << request.QueryValue(QStringLiteral("offset"));
    // The offset moves on by the limit of 5 and not by the photos received: after a first page
    // with four photos the next request still says 5. Counting rows instead would ask for some
    // entries twice.
    EXPECT_EQ(offsets, (QStringList{"0", "5", "10", "15"}));
}

TEST_F(MyNetworkDataModelTest, RefreshGathersTheStickerCardsAgain)
{
    const auto model = Model(FakeFeed::NetworkPath, Type::NetworkCards);
    NextPage(*model);
    NextPage(*model);
    ASSERT_EQ(CardIds(*model), (QStringList{"stickers-0", "stickers-1"}));
    auto refresh = model->Refresh();
    Testing::Settle(refresh);
    // A refresh starts from the first page, so the second page's card must be gone, and the first
    // card must be taken in again although its id was seen before.
    EXPECT_EQ(CardIds(*model), QStringList{"stickers-0"});
    EXPECT_EQ(Ids(*model), (QStringList{"net-0", "net-1", "net-2", "net-4"}));
}

TEST_F(MyNetworkDataModelTest, APhotoListIsReadAsPhotosAndNeverGivesCards)
{
    service.Route("GET", QStringLiteral("/photos/mixed.json"), [this](const FakeRequest& request) {
        // A photo page whose second entry looks like a sticker card.
        nlohmann::json page = FakeFeed::PhotoPage(service.BaseUrl(), QStringLiteral("p"), 3, request);
        // The entry keeps its photo data and only its type is changed, so a model that went by the
        // type would lose p-1 from the rows.
        page["response"][1]["type"] = "sticker_card";
        return FakeAnswer::Json(page);
    });
    const auto model = Model(QStringLiteral("/photos/mixed.json"), Type::PhotoList);
    NextPage(*model);
    EXPECT_EQ(Ids(*model), (QStringList{"p-0", "p-1", "p-2"}));
    EXPECT_TRUE(model->HeaderCards().isEmpty());
}

TEST_F(MyNetworkDataModelTest, ARefusedFeedShowsTheErrorStateNotAnEmptyFeed)
{
    struct Case {
        const char* name;
        FakeAnswer answer;
    } const cases[] = {
        {"an error status", FakeAnswer::Json({{"status", "error"}, {"reason", "not_allowed"}})},
        {"a server error", FakeAnswer::Json({{"status", "error"}, {"reason", "server_error"}}, 500)},
        {"a photo card without its photo",
         FakeAnswer::Json({{"status", "success"}, {"response", {{{"id", "c"}, {"type", "photo_item_card"}}}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is copied into the handler, which stays with the service after the loop has
        // moved on to the next case.
        service.Route("GET", FakeFeed::NetworkPath, [answer = c.answer](const FakeRequest&) { return answer; });
        const auto model = Model(FakeFeed::NetworkPath, Type::NetworkCards);
        int errors = 0;
        // Connected before the load, so that the count of one proves a single report for each
        // failed page.
        QObject::connect(model.get(), &MyNetworkDataModel::NetworkErrorOccurred, [&] { ++errors; });
        NextPage(*model);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(model->States()->NetworkErrorVisibility(), Platform::Visibility::Visible);
        EXPECT_EQ(model->States()->ContentNoDataVisibility(), Platform::Visibility::Collapsed);
        EXPECT_EQ(model->rowCount(), 0);
    }
}

} // namespace
} // namespace Quorbel
