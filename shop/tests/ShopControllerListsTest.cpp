#include "shop/catalogue/ShopController.h"
#include "shop/tests/ShopTestSupport.h"

#include "core/async/OperationCanceledException.h"

#include <gtest/gtest.h>

namespace Quorbel::Shop {
namespace {

using namespace Testing;

const QString BundlesPath = QStringLiteral("/shop/bundles.json");
const QString BannersPath = QStringLiteral("/apps.json");
const QString BrowsePath = QStringLiteral("/shop/categories");
const QString CardsPath = QStringLiteral("/shop/cards.json");

template <typename T>
QStringList Ids(const QList<std::shared_ptr<T>>& records)
{
    QStringList ids;
    for (const auto& record : records)
        ids << record->id;
    return ids;
}

nlohmann::json Bundle(const std::string& id, std::optional<double> price)
{
    nlohmann::json bundle{{"id", id}, {"bundle_uid", "uid_" + id}, {"name", "Bundle " + id}};
    if (price)
        bundle["price"] = *price;
    return bundle;
}

FakeAnswer ListAnswer(const nlohmann::json& response, int delayMs = 0)
{
    FakeAnswer answer = FakeAnswer::Json({{"status", "success"}, {"response", response}});
    answer.DelayMs = delayMs;
    return answer;
}

class ShopControllerListsTest : public testing::Test, public ShopServiceFixture {
protected:
    ~ShopControllerListsTest() override { ShopController::CleanUp(); }

    void ServeBundles(nlohmann::json bundles, int delayMs = 0)
    {
        m_service.Route("GET", BundlesPath, [bundles, delayMs](const FakeRequest&) { return ListAnswer(bundles, delayMs); });
    }

    QStringList Targets(const QString& path) const
    {
        QStringList targets;
        for (const FakeRequest& request : m_service.Requests()) {
            if (request.Path == path)
                targets << QString::fromUtf8(request.RawTarget);
        }
        return targets;
    }

    const nlohmann::json m_catalogue = nlohmann::json::array({
        ItemJson("a", R"({"has_clipart":true})"),
        ItemJson("b", R"({"has_frame":true})"),
        ItemJson("c", R"({"has_mask":true})"),
    });
};

TEST_F(ShopControllerListsTest, BundleListsComeFromOneBareRequestPerInstance)
{
    struct Case {
        const char* name;
        nlohmann::json bundles;
        QStringList paid;
        QString firstFree; // "" for none
    };
    const std::vector<Case> cases{
        {"all free", nlohmann::json::array({Bundle("f1", 0.0), Bundle("f2", std::nullopt)}), {}, "f1"},
        {"none free", nlohmann::json::array({Bundle("p1", 1.99), Bundle("p2", 0.5)}), {"p1", "p2"}, ""},
        {"mixed", nlohmann::json::array({Bundle("p1", 2.0), Bundle("f1", 0.0), Bundle("f2", 0.0)}), {"p1"}, "f1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopController::CleanUp();
        ServeBundles(c.bundles);
        const int before = m_service.RequestCount(BundlesPath);
        const auto controller = ShopController::Instance();
        auto paid = controller->GetPaidBundlesAsync(CancellationToken::None());
        const ShopBundleOutcome paidOutcome = Settle(paid).Value();
        ASSERT_FALSE(paidOutcome->Error());
        // An empty paid list is a list, not none.
        EXPECT_TRUE(paidOutcome->HasResponse());
        EXPECT_EQ(Ids(paidOutcome->Response()), c.paid);
        auto free = controller->GetFreeBundleAsync(CancellationToken::None());
        const auto firstFree = Settle(free).Value();
        EXPECT_EQ(firstFree ? firstFree->id : QString(), c.firstFree);
        auto all = controller->GetAllBundlesAsync(CancellationToken::None());
        EXPECT_EQ(Settle(all).Value()->Response().size(), static_cast<qsizetype>(c.bundles.size()));
        EXPECT_EQ(m_service.RequestCount(BundlesPath) - before, 1);
    }
    EXPECT_EQ(Targets(BundlesPath).last(), "/shop/bundles.json?market=microsoft_store");
}

TEST_F(ShopControllerListsTest, ABundleFailureSticksToTheInstance)
{
    // Reported by the answer: every call yields it; the free lookup yields none.
    m_service.Route("GET", BundlesPath, [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}}); });
    auto controller = ShopController::Instance();
    auto paid = controller->GetPaidBundlesAsync(CancellationToken::None());
    EXPECT_TRUE(Settle(paid).Value()->Error());
    auto free = controller->GetFreeBundleAsync(CancellationToken::None());
    EXPECT_EQ(Settle(free).Value(), nullptr);

    // Raised by the request (nobody answers): the second call fails the same
    // way without a new request.
    ShopController::CleanUp();
    m_service.Route("GET", BundlesPath, [](const FakeRequest&) { return FakeAnswer::Drop(); });
    controller = ShopController::Instance();
    auto first = controller->GetAllBundlesAsync(CancellationToken::None());
    const auto firstOutcome = Settle(first);
    ASSERT_TRUE(firstOutcome.Exception());
    // (The network layer retries a dropped connection once on its own.)
    const int before = m_service.RequestCount(BundlesPath);
    auto second = controller->GetAllBundlesAsync(CancellationToken::None());
    const auto secondOutcome = Settle(second);
    ASSERT_TRUE(secondOutcome.Exception());
    EXPECT_EQ(m_service.RequestCount(BundlesPath), before);
}

TEST_F(ShopControllerListsTest, ACancelledFirstCallerDoesNotPoisonTheSharedRequests)
{
    ServeBundles(nlohmann::json::array({Bundle("p1", 1.0)}), 300);
    m_service.Route("GET", QStringLiteral("/shop/search.json"), [this](const FakeRequest&) {
        FakeAnswer answer = FakeAnswer::Json({{"status", "success"}, {"apps", m_catalogue}});
        answer.DelayMs = 300;
        return answer;
    });
    const auto controller = ShopController::Instance();
    CancellationTokenSource leaving;
    auto cancelledBundles = controller->GetAllBundlesAsync(leaving.Token());
    auto cancelledFeatured = controller->GetFeaturedSearchItemsAsync(leaving.Token());
    leaving.Cancel();
    EXPECT_TRUE(Settle(cancelledBundles).IsCanceled());
    EXPECT_TRUE(Settle(cancelledFeatured).IsCanceled());

    auto bundles = controller->GetPaidBundlesAsync(CancellationToken::None());
    const ShopBundleOutcome bundleOutcome = Settle(bundles).Value();
    ASSERT_FALSE(bundleOutcome->Error());
    EXPECT_EQ(Ids(bundleOutcome->Response()), QStringList{"p1"});
    auto featured = controller->GetFeaturedSearchItemsAsync(CancellationToken::None());
    const ShopOutcome featuredOutcome = Settle(featured).Value();
    ASSERT_FALSE(featuredOutcome->Error());
    EXPECT_EQ(Uids(featuredOutcome->Response()), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(m_service.RequestCount(BundlesPath), 1);
    EXPECT_EQ(m_service.RequestCount(QStringLiteral("/shop/search.json")), 1);
}

TEST_F(ShopControllerListsTest, BannersAndBrowseCategoriesAreHeldOnceTheyHaveEntries)
{
    int bannerCalls = 0;
    m_service.Route("GET", BannersPath, [&bannerCalls](const FakeRequest&) {
        ++bannerCalls;
        if (bannerCalls == 1)
            return ListAnswer(nlohmann::json::array());
        return ListAnswer(nlohmann::json::array({{{"id", "b1"}, {"data", {{"action", "quorbel://shop?item=a"}}}},
                                                 {{"id", "b2"}, {"data", {{"action", "x"}}}}}));
    });
    const auto controller = ShopController::Instance();
    auto empty = controller->GetShopBanner();
    EXPECT_EQ(Settle(empty).Value(), nullptr);
    auto filled = controller->GetShopBanner();
    const ShopController::Banners banners = Settle(filled).Value();
    ASSERT_TRUE(banners);
    ASSERT_EQ(banners->size(), 2);
    EXPECT_EQ(banners->first()->action, "quorbel://shop?item=a");
    auto again = controller->GetShopBanner();
    EXPECT_EQ(Settle(again).Value(), banners); // the same list object
    EXPECT_EQ(bannerCalls, 2);
    EXPECT_EQ(Targets(BannersPath).first(), "/apps.json?app=com.quorbel.studio&type=banners_shop&market=microsoft_store");

    m_service.Route("GET", BrowsePath, [](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"},
                                 {"data", nlohmann::json::array({{{"name", "Summer"}}, {{"name", "Frames"}}})}});
    });
    auto browse = controller->GetShopBrowsList();
    const ShopController::Categories categories = Settle(browse).Value();
    ASSERT_TRUE(categories);
    EXPECT_EQ(categories->size(), 2);
    EXPECT_EQ(categories->at(1)->name(), "Frames");
    // A lost connection keeps the held list.
    m_service.Route("GET", BrowsePath, [](const FakeRequest&) { return FakeAnswer::Drop(); });
    auto held = controller->GetShopBrowsList();
    EXPECT_EQ(Settle(held).Value(), categories);
    EXPECT_EQ(Targets(BrowsePath), QStringList{"/shop/categories?market=microsoft_store"});
}

TEST_F(ShopControllerListsTest, HotCardsListCatalogueItemsInCatalogueOrder)
{
    m_service.Route("GET", ItemsPath, [this](const FakeRequest&) { return CatalogueAnswer(m_catalogue); });
    struct Case {
        const char* name;
        nlohmann::json cards; // null: the connection drops
        bool isUpdate;
        int requests;         // hot requests this call sends
        QStringList firstCardItems;
    };
    // One controller through all steps: each step starts from what the one
    // before left held.
    const std::vector<Case> steps{
        {"an empty answer holds nothing", nlohmann::json::array(), false, 1, {}},
        {"cards: B before A and an unknown id",
         nlohmann::json::array({{{"id", "h1"}, {"data", {{{"content", {"b", "zz", "a"}}}, {{"content", {"c"}}}}}},
                                {{"id", "h2"}}}),
         false, 1, {"a", "b"}},
        {"a held list is handed out again", nlohmann::json::array({{{"id", "other"}}}), false, 0, {"a", "b"}},
    };
    const auto controller = ShopController::Instance();
    ShopController::HotCards held;
    for (const Case& step : steps) {
        SCOPED_TRACE(step.name);
        const nlohmann::json cards = step.cards;
        m_service.Route("GET", CardsPath, [cards](const FakeRequest&) { return ListAnswer(cards); });
        const int before = m_service.RequestCount(CardsPath);
        auto listing = controller->GetShopHotList(step.isUpdate);
        const ShopController::HotCards list = Settle(listing).Value();
        EXPECT_EQ(m_service.RequestCount(CardsPath) - before, step.requests);
        if (step.firstCardItems.isEmpty() && !held) {
            EXPECT_EQ(list, nullptr);
            continue;
        }
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), 2);
        EXPECT_EQ(Uids(*list->first()->ShopItems()), step.firstCardItems);
        EXPECT_EQ(list->at(1)->ShopItems(), nullptr); // a card without data stays as it came
        if (held) {
            EXPECT_EQ(list, held);
        }
        held = list;
    }
    // A lost connection yields the held list too (it has entries, so no
    // request is even made); and the constant goes out as it stands.
    EXPECT_EQ(Targets(CardsPath).first(), "/shop/cards.json?type=hot&market=microsoft_store&short=1");
    EXPECT_EQ(m_service.RequestCount(ItemsPath), 1);
}

TEST_F(ShopControllerListsTest, AnEmptyHeldHotListIsKeptOnUpdateAndAskedAgainOtherwise)
{
    m_service.Route("GET", ItemsPath, [this](const FakeRequest&) { return CatalogueAnswer(m_catalogue); });
    int calls = 0;
    m_service.Route("GET", CardsPath, [&calls](const FakeRequest&) {
        ++calls;
        if (calls == 1)
            return ListAnswer(nlohmann::json::array({{{"id", "h1"}, {"data", {{{"content", {"a"}}}}}}}));
        return FakeAnswer::Drop();
    });
    const auto controller = ShopController::Instance();
    auto first = controller->GetShopHotList(false);
    const ShopController::HotCards list = Settle(first).Value();
    ASSERT_TRUE(list);
    // Emptied by its viewer: an update keeps it without asking.
    list->clear();
    auto update = controller->GetShopHotList(true);
    EXPECT_EQ(Settle(update).Value(), list);
    EXPECT_EQ(calls, 1);
    // Otherwise it asks again; the connection is lost and the held list stays.
    auto again = controller->GetShopHotList(false);
    EXPECT_EQ(Settle(again).Value(), list);
    EXPECT_GT(calls, 1);
}

} // namespace
} // namespace Quorbel::Shop
