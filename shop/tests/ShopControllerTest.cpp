/*
 * Drives the shop's catalogue controller against a fake HTTP service and checks which items it
 * hands out, how often it asks, and what is left after a restart. The fixture routes ItemsPath to
 * a canned catalogue, All() waits for the whole list, and the service's request count tells a kept
 * answer from a new request. ShopController is one shared instance that keeps its first answer, so
 * the fixture drops it after each test. The ShopOrdering tests need no service: they call the
 * static Sort with seeded generators and check rules of order, not exact sequences.
 */
#include "shop/catalogue/ShopController.h"
#include "shop/packages/ShopItemDownloads.h"
#include "shop/tests/ShopTestSupport.h"

#include "api/answers/FailureText.h"
#include "core/async/OperationCanceledException.h"
#include "core/cache/DiskCacheRegistry.h"
#include "foundation/settings/LocalStorageKey.h"
#include "shell/popups/MessagePopup.h"
#include "shell/tests/window/ShellTestApp.h"
#include "texts/AppResources.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSet>

namespace Quorbel::Shop {
namespace {

using namespace Testing;

// The message boxes made so far (shown or waiting) that say the text.
int MessagesSaying(const QString& text)
{
    int count = 0;
    // allWidgets() also returns hidden widgets, so a box still waiting its turn is counted. Boxes
    // from earlier steps may be counted too, which is why callers compare a count taken before
    // with one taken after.
    for (QWidget* const widget : QApplication::allWidgets())
        if (const auto* message = qobject_cast<MessagePopup*>(widget))
            count += message->Text() == text ? 1 : 0;
    return count;
}

// Keeps the order and any duplicates, so comparing two results checks the sequence as well as the
// contents.
QStringList Uids(const QList<std::shared_ptr<ShopItem>>& items)
{
    QStringList uids;
    for (const auto& item : items)
        uids << item->data()->shop_item_uid;
    return uids;
}

class ShopControllerTest : public testing::Test, public ShopServiceFixture {
protected:
    // Runs before the base classes are destroyed, so the controller is dropped while the fake
    // service still exists, and the next test starts with no kept answer.
    ~ShopControllerTest() override { ShopController::CleanUp(); }

    void ServeCatalogue(nlohmann::json items, int delayMs = 0)
    {
        // The handler runs after this method has returned, so it holds its own copies of the items
        // and the delay.
        m_service.Route("GET", ItemsPath, [items, delayMs](const FakeRequest&) { return CatalogueAnswer(items, delayMs); });
    }

    // Goes through Instance() on each call. The first call on a new instance brings in the list
    // and later ones get the same answer, so calling it again shows what the instance has kept.
    ShopOutcome All()
    {
        auto requesting = ShopController::Instance()->GetAllItemsAsync(CancellationToken::None());
        return Settle(requesting).Value();
    }

    // Three of the seven items are usable. ad_remover is dropped in spite of its flags,
    // package_unknown_fonts although package_comic_fonts stays with the same flag, large_only with
    // has_large_res as its sole flag, and no_flags with none. "Flowers" has a capital for the
    // theme lookup that must respect case.
    const nlohmann::json m_catalogue = nlohmann::json::array({
        ItemJson("stickers", R"({"has_clipart":true})", false, {"spring", "Flowers"}),
        ItemJson("ad_remover", R"({"has_clipart":true,"has_frame":true})"),
        ItemJson("package_comic_fonts", R"({"has_textart":true})"),
        ItemJson("package_unknown_fonts", R"({"has_textart":true})"),
        ItemJson("large_only", R"({"has_large_res":true})"),
        ItemJson("no_flags", ""),
        ItemJson("masks", R"({"has_mask":true})", false, {"spring"}),
    });
};

TEST_F(ShopControllerTest, KeepsOnlyUsableItemsAndDerivesEveryListFromOneRequest)
{
    ServeCatalogue(m_catalogue);
    // Must be in place before the first request, because the install state is settled while the
    // list is being built. It makes masks the one owned item.
    PutPackage(m_service.Url("/shop/package_v1/masks").toString(), "-1\r\n");
    const auto controller = ShopController::Instance();
    const ShopOutcome all = All();
    ASSERT_FALSE(all->Error());
    EXPECT_EQ(Uids(all->Response()), (QStringList{"stickers", "package_comic_fonts", "masks"}));
    // The install checks ended before the list was handed out.
    EXPECT_TRUE(all->Response()[2]->IsInstalled());

    auto own = controller->GetOwnItemsAsync(CancellationToken::None());
    EXPECT_EQ(Uids(Settle(own).Value()->Response()), QStringList{"masks"});
    // masks has no price either, but being installed keeps it out of the free list; the theme list
    // below still includes it.
    auto free = controller->GetFreeItemsAsync(CancellationToken::None());
    EXPECT_EQ(Uids(Settle(free).Value()->Response()), (QStringList{"stickers", "package_comic_fonts"}));
    auto theme = controller->GetThemeItems("spring", CancellationToken::None());
    EXPECT_EQ(Uids(Settle(theme).Value()->Response()), (QStringList{"stickers", "masks"}));
    // The catalogue says "Flowers", so the lookup respects case. A theme nobody carries is an
    // empty list, not a failure.
    auto otherCase = controller->GetThemeItems("flowers", CancellationToken::None());
    EXPECT_TRUE(Settle(otherCase).Value()->Response().isEmpty());
    auto byUid = controller->GetShopItemByUid("masks");
    // Compares pointers: the lookup returns the very object from the list, so a change of its
    // install state is seen by every holder.
    EXPECT_EQ(Settle(byUid).Value(), all->Response()[2]);

    EXPECT_EQ(m_service.RequestCount(ItemsPath), 1);
    // The list can be handed out before it is written, so the save has to end before the stored
    // copy is read back.
    WaitForSaves();
    EXPECT_EQ(Uids(*StoredAfterRestart()), (QStringList{"stickers", "package_comic_fonts", "masks"}));
}

// One failed request reaches callers in four forms: GetItemsAsync gives an empty list,
// GetShopItemByUid gives null, GetFreeItemsAsync gives an outcome with Error() and no response,
// and GetThemeItems throws when its value is taken.
TEST_F(ShopControllerTest, AFailedRequestStaysTheAnswerOfTheInstance)
{
    m_service.Route("GET", ItemsPath, [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}}, 500); });
    const auto controller = ShopController::Instance();
    auto usable = controller->GetItemsAsync();
    EXPECT_TRUE(Settle(usable).Value().isEmpty());
    auto byUid = controller->GetShopItemByUid("stickers");
    EXPECT_EQ(Settle(byUid).Value(), nullptr);
    auto free = controller->GetFreeItemsAsync(CancellationToken::None());
    const ShopOutcome failed = Settle(free).Value();
    EXPECT_TRUE(failed->Error());
    EXPECT_FALSE(failed->HasResponse());
    auto theme = controller->GetThemeItems("spring", CancellationToken::None());
    // The theme fails with what ended the catalogue request, not a bare argument error, so its page says what happened.
    try {
        Settle(theme).Value();
        ADD_FAILURE() << "a theme over a failed catalogue has no list";
    } catch (...) {
        EXPECT_EQ(FailureText::Of(std::current_exception()), FailureText::ServiceFailed());
    }
    // Four calls, one request: a failure is kept just as a good answer is, until CleanUp() drops
    // the instance.
    EXPECT_EQ(m_service.RequestCount(ItemsPath), 1);

    // A new instance asks again.
    ShopController::CleanUp();
    // Replaces the failing route. The service goes on counting from 1, so the 2 below means
    // exactly one further request.
    ServeCatalogue(m_catalogue);
    EXPECT_FALSE(All()->Error());
    EXPECT_EQ(m_service.RequestCount(ItemsPath), 2);
}

TEST_F(ShopControllerTest, ACallerThatCancelsGivesUpOnlyItsOwnWait)
{
    // The delay keeps the request running while the first caller cancels; with an immediate answer
    // there might be no wait left to give up.
    ServeCatalogue(m_catalogue, 300);
    const auto controller = ShopController::Instance();
    CancellationTokenSource first;
    auto cancelled = controller->GetAllItemsAsync(first.Token());
    // Joins the request already under way but brings its own token, so cancelling the first caller
    // must not end the shared request.
    auto waiting = controller->GetNewItemsAsync(CancellationToken::None());
    first.Cancel();
    EXPECT_TRUE(Settle(cancelled).IsCanceled());
    const ShopOutcome sorted = Settle(waiting).Value();
    ASSERT_FALSE(sorted->Error());
    // No package was put in place here, so all three usable items are still candidates for the new
    // list.
    EXPECT_EQ(sorted->Response().size(), 3);
    EXPECT_EQ(m_service.RequestCount(ItemsPath), 1);
}

TEST_F(ShopControllerTest, AStoredListAnswersAtOnceAndOneRefreshFollows)
{
    StoreCatalogue(nlohmann::json::array({ItemJson("stickers", R"({"has_clipart":true})")}));
    // The delay leaves time to see the stored list before the refresh replaces it.
    ServeCatalogue(m_catalogue, 200);
    const ShopOutcome first = All();
    EXPECT_EQ(Uids(first->Response()), QStringList{"stickers"});
    const auto& store = ShopItemsManager::Instance();
    EXPECT_EQ(store->ShopItems()->size(), 1); // answered before the service did
    ASSERT_TRUE(PumpUntil([&] { return store->ShopItems() && store->ShopItems()->size() == 3; }));
    // The refreshed list holds the very object handed out before.
    EXPECT_EQ(store->ShopItems()->first(), first->Response().first());
    EXPECT_EQ(Uids(All()->Response()), QStringList{"stickers"}); // this instance keeps its answer
    // The stored answer cost no request. The one counted is the refresh, and the second All()
    // added none.
    EXPECT_EQ(m_service.RequestCount(ItemsPath), 1);
}

TEST_F(ShopControllerTest, AnInstallOnAHeldItemOutlivesARefreshAndARestart)
{
    StoreCatalogue(nlohmann::json::array({ItemJson("stickers", R"({"has_clipart":true})")}));
    ServeCatalogue(m_catalogue);
    // Only lets the service deliver the package. Nothing is installed yet, which the check on the
    // held item below confirms.
    ServePackage("stickers", "-1\r\n");
    const std::shared_ptr<ShopItem> held = All()->Response().first();
    const auto& store = ShopItemsManager::Instance();
    // The refresh has to be over before the install. Only then does the test show that an item
    // taken from the old list is still the one the store saves.
    ASSERT_TRUE(PumpUntil([&] { return store->ShopItems() && store->ShopItems()->size() == 3; }));
    EXPECT_FALSE(held->IsInstalled());

    ShopItemDownloads downloads;
    EXPECT_EQ(held->IsHiddenInstallButtonVisibility(), Platform::Visibility::Visible);
    auto installing = downloads.Download(held);
    ASSERT_TRUE(Settle(installing).Value());
    EXPECT_TRUE(held->IsInstalled());
    EXPECT_EQ(held->IsHiddenInstallButtonVisibility(), Platform::Visibility::Collapsed);
    EXPECT_EQ(held->IsDownloadingVisibility(), Platform::Visibility::Collapsed);
    // The install changes the stored list as well, so that save must end before the restart is
    // played through.
    WaitForSaves();
    const auto stored = StoredAfterRestart();
    ASSERT_TRUE(stored);
    EXPECT_EQ(Uids(*stored), (QStringList{"stickers", "package_comic_fonts", "masks"}));
    EXPECT_TRUE(stored->first()->IsInstalled());
    auto downloaded = downloads.IsItemDownloaded(held);
    EXPECT_TRUE(Settle(downloaded).Value());
}

// A failed download says it failed in the shop's words, then why (the why
// tells whether trying again can help); the item stays not installed with its
// install button shown.
TEST_F(ShopControllerTest, AFailedDownloadSaysSoThenWhyAndInstallsNothing)
{
    // The messages need the program's window.
    const Quorbel::Testing::LaunchedApp launched;
    StoreCatalogue(nlohmann::json::array({ItemJson("stickers", R"({"has_clipart":true})")}));
    ServeCatalogue(m_catalogue);
    const std::shared_ptr<ShopItem> held = All()->Response().first();
    const struct {
        const char* what;
        FakeAnswer answer;
        QString reason;
    } cases[] = {
        {"the host failed", FakeAnswer::Raw("oops", 500, "text/plain"), FailureText::ServiceFailed()},
        {"the connection dropped", FakeAnswer::Drop(), FailureText::ConnectionDropped()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round replaces the route of the same package. The handler keeps its own copy of the
        // answer, as it is called later from the event loop.
        m_service.Route("GET", PackagePath("stickers"), [answer = c.answer](const FakeRequest&) { return answer; });
        // Counted before the download so that the check is for exactly one new box; a failure
        // reported twice would give before + 2.
        const int before = MessagesSaying(AppResources::msg_download_failed() + u'\n' + c.reason);
        ShopItemDownloads downloads;
        auto installing = downloads.Download(held);
        // A failed download ends with false and does not throw, so the caller learns the reason
        // from the message alone.
        EXPECT_FALSE(Settle(installing).Value());
        EXPECT_EQ(MessagesSaying(AppResources::msg_download_failed() + u'\n' + c.reason), before + 1);
        EXPECT_FALSE(held->IsInstalled());
        EXPECT_EQ(held->IsHiddenInstallButtonVisibility(), Platform::Visibility::Visible);
        EXPECT_EQ(held->IsDownloadingVisibility(), Platform::Visibility::Collapsed);
    }
}

TEST_F(ShopControllerTest, AnUnreadableStoredListIsKeptAsideAndNothingIsWrittenOnLoad)
{
    // The same cache and key that the manager reads, so the broken text stands where a stored list
    // would be.
    const auto disk = IO::DiskCacheRegistry::GetDiskCache(LocalStorageKey::CacheStorageKey, 200);
    QBuffer broken;
    // Cut off inside the first object, so it cannot be parsed as JSON.
    broken.setData("[{\"data\": ");
    broken.open(QIODevice::ReadOnly);
    auto storing = disk->CopyToCacheAsync(ShopItemsManager::ShopRequestCachePath, broken, CancellationToken::None());
    Succeeded(Settle(storing));

    ShopItemsManager store;
    auto loading = store.GetShopItems();
    EXPECT_FALSE(Settle(loading).Value().has_value());
    // A write started by the load could still be pending. Waiting for it makes sure that an
    // overwritten file would show up in the comparison below.
    auto waiting = store.WaitForSavesAsync();
    Succeeded(Settle(waiting));
    // Both keys must hold the same bytes: the original untouched and the copy set aside.
    for (const QString& key : {ShopItemsManager::ShopRequestCachePath, ShopItemsManager::UnreadableCachePath}) {
        auto finding = disk->GetObjectAsync(key, CancellationToken::None());
        const auto file = Settle(finding).Value();
        ASSERT_TRUE(file) << key.toStdString();
        QFile stream(file->FileFullPath());
        ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
        EXPECT_EQ(stream.readAll(), "[{\"data\": ");
    }
}

TEST(ShopOrdering, SortsCandidatesInShuffledGroupsOfSixWithTwoDrawnToTheTop)
{
    // An empty list, one short group, one full group, and two full groups with a single item left
    // over.
    for (const int count : {0, 5, 6, 13}) {
        SCOPED_TRACE(count);
        QList<std::shared_ptr<ShopItem>> catalogue;
        for (int i = 0; i < count; ++i) {
            auto item = std::make_shared<ShopItem>();
            nlohmann::json(ItemJson("c" + std::to_string(i), R"({"has_frame":true})")).get_to(*item);
            catalogue << item;
        }
        auto installed = std::make_shared<ShopItem>();
        nlohmann::json(ItemJson("installed", R"({"has_frame":true})", true)).get_to(*installed);
        auto unusable = std::make_shared<ShopItem>();
        nlohmann::json(ItemJson("ad_remover", R"({"has_frame":true})")).get_to(*unusable);
        // Added after the candidates, so a candidate's index divided by six stays its group number
        // and mid(0, count) is exactly the list expected back.
        catalogue << installed << unusable;

        std::mt19937 generator(1234);
        const auto sorted = ShopController::Sort(catalogue, generator);
        // An equal seed must give an equal order, so the passed generator is the sole source of
        // chance in Sort.
        std::mt19937 same(1234);
        EXPECT_EQ(Uids(ShopController::Sort(catalogue, same)), Uids(sorted));
        ASSERT_EQ(sorted.size(), count);
        QStringList expected = Uids(catalogue.mid(0, count));
        QStringList got = Uids(sorted);
        // Sorting both lists leaves the order out of the comparison, so it shows just that no
        // candidate was lost, doubled or added.
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);
        // Every item here has no price, so counts as free: beyond the two
        // drawn to the top, each item stays within its group of six.
        if (count < 2)
            continue;
        // Group numbers may repeat but not fall. With 13 items and both drawn ones from the first
        // group, the rest reads 0 four times, 1 six times, then 2.
        int lastGroup = 0;
        for (qsizetype i = 2; i < sorted.size(); ++i) {
            const int group = catalogue.indexOf(sorted[i]) / 6;
            EXPECT_GE(group, lastGroup) << "at " << i;
            lastGroup = group;
        }
    }
}

TEST(ShopOrdering, OnlyItemsWithoutAPriceAreDrawnToTheTop)
{
    QList<std::shared_ptr<ShopItem>> catalogue;
    // p0 to p4 get a price, which leaves p5, p6 and p7 free.
    for (int i = 0; i < 8; ++i) {
        auto item = std::make_shared<ShopItem>();
        nlohmann::json json = ItemJson("p" + std::to_string(i), R"({"has_frame":true})");
        if (i < 5)
            json["data"]["price"] = 1.99;
        json.get_to(*item);
        catalogue << item;
    }
    std::mt19937 generator(7);
    const auto sorted = ShopController::Sort(catalogue, generator);
    ASSERT_EQ(sorted.size(), 8);
    // Three free items: two different ones of them take the first places.
    const QStringList freeOnes{"p5", "p6", "p7"};
    const QStringList top = Uids(sorted.mid(0, 2));
    // Which two are drawn and in what order depends on the seed, so the check accepts any pair of
    // different free items.
    EXPECT_TRUE(freeOnes.contains(top[0]) && freeOnes.contains(top[1]) && top[0] != top[1]) << top.join(u',').toStdString();

    // Thirteen candidates, one of them free (in the second group): nothing is
    // drawn to the top, and every item keeps its group of six (the last stays
    // last), each item once.
    QList<std::shared_ptr<ShopItem>> priced;
    // q8 alone has no price; 8 / 6 = 1 puts it in the second group.
    for (int i = 0; i < 13; ++i) {
        auto item = std::make_shared<ShopItem>();
        nlohmann::json json = ItemJson("q" + std::to_string(i), R"({"has_frame":true})");
        if (i != 8)
            json["data"]["price"] = 0.99;
        json.get_to(*item);
        priced << item;
    }
    // Several seeds, so that a lucky shuffle does not hide an item that left its group.
    for (const unsigned seed : {1u, 7u, 99u}) {
        std::mt19937 again(seed);
        const auto order = ShopController::Sort(priced, again);
        ASSERT_EQ(order.size(), priced.size());
        QSet<qsizetype> seen;
        for (qsizetype i = 0; i < order.size(); ++i) {
            // An item that is not in the input gives -1, and -1 / 6 is 0 in C++, which would pass
            // as the first group. The check for 0 or more therefore has to come first.
            const qsizetype from = priced.indexOf(order[i]);
            ASSERT_GE(from, 0) << "at " << i;
            // Position 7, for instance, must hold one of q6 to q11, as 7 / 6 = 1.
            EXPECT_EQ(from / 6, i / 6) << "seed " << seed << ", " << Uids(order).join(u',').toStdString();
            seen.insert(from);
        }
        EXPECT_EQ(seen.size(), priced.size());
        // The third group holds q12 alone, so there is nothing to swap it with.
        EXPECT_EQ(order.back(), priced.back());
    }
    EXPECT_FALSE(ShopController::IsFree(*catalogue[0]));
    EXPECT_TRUE(ShopController::IsFree(*catalogue[7]));
}

} // namespace
} // namespace Quorbel::Shop
