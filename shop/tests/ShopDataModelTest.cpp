/*
 * Builds the shop's list models against a fake service and checks the rows, the page states and
 * the number of requests behind them. Constructing a model starts its load, so a test creates one,
 * pumps the event loop until rows or an error appear, and then compares ids. The catalogue route
 * reads the fixture's members on each request, so tests change m_catalogue or m_failCatalogue, not
 * the route. Item models share one ShopController and its kept answer, which a refresh replaces.
 */
#include "shop/catalogue/ShopBundleDataModel.h"
#include "shop/catalogue/ShopCardDataModel.h"
#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopDataModel.h"
#include "shop/tests/ShopTestSupport.h"

#include <gtest/gtest.h>

#include <QSet>

namespace Quorbel::Shop {
namespace {

using namespace Testing;
using Platform::Visibility;

// Reads the rows in the order the model shows them; tests that do not care about the order pass
// the result through Sorted().
template <typename Model>
QStringList Uids(const Model& model)
{
    QStringList uids;
    for (const auto& item : model.Items())
        uids << item->data()->shop_item_uid;
    return uids;
}

// Takes its list by value, so the caller's order stays as it was.
QStringList Sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// Rows alone do not show that the page has come to rest, so the items, the running load and the
// page states must all be done. False means they did not get there in time.
template <typename Model>
bool Loaded(const Model& model)
{
    return PumpUntil([&] { return !model.ItemsLoading() && !model.IsLoadRunning() && !model.States()->IsLoading(); });
}

class ShopDataModelTest : public testing::Test, public ShopServiceFixture {
protected:
    ShopDataModelTest()
    {
        // Looks at the members when a request arrives, so a test may change them after the
        // constructor has set the routes.
        m_service.Route("GET", ItemsPath, [this](const FakeRequest&) {
            if (m_failCatalogue)
                return FakeAnswer::Json({{"status", "error"}}, 500);
            return CatalogueAnswer(m_catalogue);
        });
        // Uses the search word as the uid of the single item it returns, so the row shows which
        // word was sent: "red" gives item "red", and no word gives "featured".
        m_service.Route("GET", QStringLiteral("/shop/search.json"), [](const FakeRequest& request) {
            const std::string word = request.QueryValue("q").isEmpty() ? "featured" : request.QueryValue("q").toStdString();
            return FakeAnswer::Json({{"status", "success"},
                                     {"apps", nlohmann::json::array({ItemJson(word, R"({"has_frame":true})")})}});
        });
        // The item has no flags, which would drop it from the main catalogue; the list by type is
        // expected to show it all the same.
        m_service.Route("GET", QStringLiteral("/shop/show/k1.json"), [](const FakeRequest&) {
            return CatalogueAnswer(nlohmann::json::array({ItemJson("shown", "")}));
        });
        m_service.Route("GET", QStringLiteral("/shop/bundles.json"), [](const FakeRequest&) {
            return CatalogueAnswer(nlohmann::json::array({{{"id", "paid"}, {"price", 1.5}}, {{"id", "free"}, {"price", 0}}}));
        });
        m_service.Route("GET", QStringLiteral("/shop/cards.json"), [](const FakeRequest&) {
            return CatalogueAnswer(nlohmann::json::array({{{"id", "c1"}, {"title", "Summer"}}}));
        });
    }
    // Drops the shared controller while the fake service is still there, so no answer is carried
    // into the next test.
    ~ShopDataModelTest() override { ShopController::CleanUp(); }

    bool m_failCatalogue = false;
    nlohmann::json m_catalogue = nlohmann::json::array({
        ItemJson("free_a", R"({"has_clipart":true})", false, {"summer"}),
        ItemJson("paid_b", R"({"has_frame":true})", false, {"winter"}),
        ItemJson("owned_c", R"({"has_mask":true})", false, {"summer"}),
    });
};

TEST_F(ShopDataModelTest, EachKindLoadsItsOperationsListWhole)
{
    // Set before the first model asks. The price keeps paid_b out of the free list, while the
    // package below makes owned_c an owned item and so neither new nor free.
    m_catalogue[1]["data"]["price"] = 0.99;
    PutPackage(PackageUrl("owned_c"), "-1\r\n");
    const QStringList whole{"free_a", "owned_c", "paid_b"};
    struct Case {
        ShopItemsType type;
        QString query;
        QStringList uids; // sorted
    };
    // None, Crads and PaidBundle all show the whole catalogue in this model. A theme with no name
    // gives an empty list without asking for an error page.
    const std::vector<Case> cases{
        {ShopItemsType::None, "", whole},
        {ShopItemsType::Crads, "", whole},
        {ShopItemsType::PaidBundle, "", whole},
        {ShopItemsType::New, "", {"free_a", "paid_b"}},
        {ShopItemsType::Free, "", {"free_a"}},
        {ShopItemsType::MyItems, "", {"owned_c"}},
        {ShopItemsType::Theme, "summer", {"free_a", "owned_c"}},
        {ShopItemsType::Theme, "", {}},
        {ShopItemsType::ByType, "k1", {"shown"}},
        {ShopItemsType::FeaturedSearch, "", {"featured"}},
        {ShopItemsType::ShopSearch, "red", {"red"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SCOPED_TRACE(c.query.toStdString());
        int loaded = 0;
        ShopDataModel model(c.query, [&loaded] { ++loaded; }, c.type);
        // A list without items may end in the no-data state and not in the callback, so either one
        // ends the wait.
        ASSERT_TRUE(PumpUntil([&] { return loaded > 0 || model.States()->contentNoDataVisibilitydef() == Visibility::Visible; }));
        ASSERT_TRUE(Loaded(model));
        EXPECT_EQ(Sorted(Uids(model)), c.uids);
        EXPECT_EQ(model.States()->NetworkErrorVisibility(), Visibility::Collapsed);
    }
    EXPECT_EQ(m_service.RequestCount(ItemsPath), 1); // one controller served every kind
}

TEST_F(ShopDataModelTest, ScrollingToTheEndAsksForNothingMore)
{
    ShopDataModel model(ShopItemsType::None);
    ASSERT_TRUE(PumpUntil([&] { return model.rowCount() == 3; }));
    // Counts requests to all paths, so a further page asked for at any address would be noticed.
    const int before = static_cast<int>(m_service.Requests().size());
    EXPECT_FALSE(model.canFetchMore({}));
    // Called although canFetchMore() has just said no, since a view or other caller may do so;
    // neither this nor LoadMoreItemsAsync may add rows or requests.
    model.fetchMore({});
    auto more = model.LoadMoreItemsAsync(20);
    Settle(more);
    EXPECT_EQ(static_cast<int>(m_service.Requests().size()), before);
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(ShopDataModelTest, ARefreshDropsTheControllerAndReshufflesNew)
{
    // Twelve items make two full groups of six, enough for reshuffled orders to differ.
    nlohmann::json twelve = nlohmann::json::array();
    for (int i = 0; i < 12; ++i)
        twelve.push_back(ItemJson("n" + std::to_string(i), R"({"has_clipart":true})"));
    m_catalogue = twelve;
    ShopDataModel model(ShopItemsType::New);
    ASSERT_TRUE(PumpUntil([&] { return model.rowCount() == 12; }));
    int views = 0;
    QObject::connect(&model, &ShopDataModel::UpdateView, [&views] { ++views; });
    // Holds each order seen as one joined string, starting with that of the first load; equal
    // orders fall together.
    QSet<QString> orders{Uids(model).join(u',')};
    for (int i = 0; i < 5; ++i) {
        const int before = m_service.RequestCount(ItemsPath);
        auto refreshing = model.Refresh();
        Settle(refreshing);
        // The stored list answers at once; the new instance still asks the service once.
        ASSERT_TRUE(PumpUntil([&] { return m_service.RequestCount(ItemsPath) == before + 1; }));
        // Every order in the set has the same ids, so it does not matter which one begin() happens
        // to give.
        EXPECT_EQ(Sorted(Uids(model)), Sorted(orders.begin()->split(u',')));
        orders.insert(Uids(model).join(u','));
    }
    EXPECT_EQ(views, 5);
    // One reshuffle can repeat an order by chance, so five refreshes need to bring just one that
    // differs.
    EXPECT_GT(orders.size(), 1);
}

TEST_F(ShopDataModelTest, AFailureShowsTheErrorAndTheNextRefreshAsksAgain)
{
    m_failCatalogue = true;
    ShopDataModel model(ShopItemsType::Free);
    ASSERT_TRUE(PumpUntil([&] { return model.States()->NetworkErrorVisibility() == Visibility::Visible; }));
    EXPECT_EQ(model.rowCount(), 0);
    // The failed load is not repeated by itself; the second request comes from the refresh below.
    EXPECT_EQ(m_service.RequestCount(ItemsPath), 1);

    m_failCatalogue = false;
    // Without a new controller the kept failure would be the answer again, even though the service
    // now works.
    auto refreshing = model.Refresh();
    Settle(refreshing);
    // No item has a price or a package here, so all three are free.
    ASSERT_TRUE(PumpUntil([&] { return model.rowCount() == 3; }));
    EXPECT_EQ(m_service.RequestCount(ItemsPath), 2);
    EXPECT_EQ(model.States()->NetworkErrorVisibility(), Visibility::Collapsed);
}

TEST_F(ShopDataModelTest, BundleAndCardModels)
{
    // The bundle with price 0 is not paid and drops out of PaidBundle, while None keeps both in
    // the service's order.
    for (const auto& [type, ids] : std::vector<std::pair<ShopItemsType, QStringList>>{
             {ShopItemsType::PaidBundle, {"paid"}}, {ShopItemsType::None, {"paid", "free"}}}) {
        SCOPED_TRACE(static_cast<int>(type));
        ShopBundleDataModel bundles({}, type);
        ASSERT_TRUE(PumpUntil([&] { return bundles.rowCount() > 0; }));
        QStringList got;
        for (const auto& bundle : bundles.Items())
            got << bundle->id;
        EXPECT_EQ(got, ids);
    }
    // Two models were built, yet the second was served without another request.
    EXPECT_EQ(m_service.RequestCount(QStringLiteral("/shop/bundles.json")), 1);

    ShopCardDataModel cards;
    ASSERT_TRUE(PumpUntil([&] { return cards.rowCount() == 1; }));
    EXPECT_EQ(cards.Items().first()->title, "Summer");
}

} // namespace
} // namespace Quorbel::Shop
