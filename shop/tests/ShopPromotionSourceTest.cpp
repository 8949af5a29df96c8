/*
 * Checks what the shop offers for promotion: the uids and the on/off switch come from the client's
 * current settings, the items from the shop's catalogue. The first fixture has a client and
 * catalogue of its own and a source without a fetch function, so only a stored catalogue can
 * appear. The second uses the shared catalogue and gives the source a function that has the
 * controller fetch from the fake service.
 */
#include "shop/catalogue/ShopPromotionSource.h"

#include "api/client/Merovant.h"
#include "api/client/MerovantSettings.h"
#include "api/secrets/InMemoryKeyring.h"
#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/tests/ShopTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Quorbel::Shop {
namespace {

using namespace Testing;

// Takes a copy, so the list of the caller keeps its order. It lets a shuffled list be compared by
// its members alone.
QStringList Sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

class ShopPromotionSourceTest : public testing::Test {
protected:
    // Settings as the service would hand them out.
    void Settings(std::optional<QStringList> uids, bool promote = true)
    {
        // A new object on every call, even for equal values: the source ties its shuffled list to
        // the settings object, not to what is in it.
        auto settings = std::make_shared<MerovantSettings>();
        settings->promote_shop_items_in_social = promote;
        // No list and an empty list are different settings, and the source answers them
        // differently.
        settings->promoting_shop_items_uids = std::move(uids);
        m_client->SetSettingsItem(std::move(settings));
    }

    const std::shared_ptr<Merovant> m_client = Merovant::Create(std::make_shared<InMemoryKeyring>());
    const std::shared_ptr<ShopItemsManager> m_catalogue = std::make_shared<ShopItemsManager>();
    // Declared last because members are initialised in the order of declaration, and this one
    // takes the two above.
    ShopPromotionSource m_source{m_client, m_catalogue};
};

TEST_F(ShopPromotionSourceTest, EverySettingsObjectShufflesOnceAndSharesOneList)
{
    QStringList uids;
    for (int i = 0; i < 20; ++i)
        uids << QStringLiteral("pack%1").arg(i);
    Settings(uids);

    const std::shared_ptr<QStringList> first = m_source.ShuffledPromotingShopItems();
    ASSERT_TRUE(first);
    EXPECT_EQ(Sorted(*first), Sorted(uids));
    // One chance in 20! of the order staying; a source that skipped the
    // shuffle would keep it every time.
    EXPECT_NE(*first, uids);
    // A copy of the order, since the shared list itself is changed further down.
    const QStringList order = *first;
    // Compares pointers: each request has to get the same list object, not just one in the same
    // order.
    for (int request = 0; request < 3; ++request)
        EXPECT_EQ(m_source.ShuffledPromotingShopItems(), first) << "request " << request;
    EXPECT_EQ(*first, order);

    // A request drops what the catalogue lacks; the later ones see it gone.
    first->removeAll(order.at(3));
    first->removeAll(order.at(7));
    QStringList pruned = order;
    // The higher index goes first; removing index 3 first would move the entry at 7 down to 6.
    pruned.removeAt(7);
    pruned.removeAt(3);
    EXPECT_EQ(*m_source.ShuffledPromotingShopItems(), pruned);

    // New settings bring their own list, whole again.
    Settings(uids);
    // The uids are the same as before, so a list that differs from the first can only be due to
    // the new settings object.
    const std::shared_ptr<QStringList> renewed = m_source.ShuffledPromotingShopItems();
    ASSERT_TRUE(renewed);
    EXPECT_NE(renewed, first);
    EXPECT_EQ(Sorted(*renewed), Sorted(uids));
    EXPECT_EQ(*first, pruned) << "the old list is left as it was";
}

TEST_F(ShopPromotionSourceTest, NoListWhileTheSettingsHaveNone)
{
    Settings(std::nullopt);
    EXPECT_FALSE(m_source.ShuffledPromotingShopItems());
    // Without a settings object there is no list, and the switch counts as off.
    m_client->SetSettingsItem(nullptr);
    EXPECT_FALSE(m_source.ShuffledPromotingShopItems());
    EXPECT_FALSE(m_source.PromoteShopItemsInSocial());

    // An empty list in the settings gives an empty list, not a null pointer.
    Settings(QStringList{});
    const auto empty = m_source.ShuffledPromotingShopItems();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
    // A single entry has only one order, so the shuffled list can be compared exactly.
    Settings(QStringList{"only"});
    ASSERT_TRUE(m_source.ShuffledPromotingShopItems());
    EXPECT_EQ(*m_source.ShuffledPromotingShopItems(), QStringList{"only"});
}

TEST_F(ShopPromotionSourceTest, TheSwitchFollowsTheCurrentSettings)
{
    EXPECT_TRUE(m_source.PromoteShopItemsInSocial()) << "the client's own starting settings promote";
    // Starts with false because the switch is on at first, so each of the three passes changes it.
    for (const bool promote : {false, true, false}) {
        Settings(QStringList{"a"}, promote);
        EXPECT_EQ(m_source.PromoteShopItemsInSocial(), promote);
    }
}

TEST_F(ShopPromotionSourceTest, TheCatalogueIsTheShopsOnceItHasOne)
{
    auto before = m_source.GetShopItems();
    EXPECT_FALSE(Settle(before).Value()) << "nothing stored, nothing fetched";

    ShopServiceFixture::StoreCatalogue(
        nlohmann::json::array({ItemJson("spring", R"({"has_clipart":true})"), ItemJson("autumn", "{}")}));
    // The first ask found nothing, and the catalogue was stored only afterwards. The source has to
    // look again and must not hold on to its empty answer.
    auto stored = m_source.GetShopItems();
    const std::optional<IShopPromotionSource::Items> items = Settle(stored).Value();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2);
    EXPECT_EQ(items->at(0)->data()->shop_item_uid, "spring");
    EXPECT_EQ(items->at(1)->data()->shop_item_uid, "autumn");
    EXPECT_EQ(items->at(0), m_catalogue->GetItemByUid("spring")) << "the shop's own objects, not copies";
}

// The program's source: while the shop holds no catalogue, the shop fetches
// it from the service (the fake here), so that explore's first pages carry
// their packages before anyone opened the shop.
class ShopPromotionFetchTest : public testing::Test, public ShopServiceFixture {
protected:
    // The shared catalogue can still hold items of an earlier test; clearing it makes the first
    // ask go to the service.
    ShopPromotionFetchTest() { ShopItemsManager::Instance()->set_ShopItems(std::nullopt); }
    ~ShopPromotionFetchTest() override { ShopController::CleanUp(); }

    const std::shared_ptr<Merovant> m_client = Merovant::Create(std::make_shared<InMemoryKeyring>());
    // The controller is looked up when the function runs, not when the source is built.
    ShopPromotionSource m_source{m_client, ShopItemsManager::Instance(),
                                 [] { return ShopController::Instance()->GetItemsAsync(); }};
};

TEST_F(ShopPromotionFetchTest, WithoutACatalogueTheShopFetchesItOnceAndKeepsIt)
{
    m_service.Route("GET", ItemsPath, [](const FakeRequest&) {
        return CatalogueAnswer(nlohmann::json::array(
            {ItemJson("spring", R"({"has_clipart":true})"), ItemJson("autumn", R"({"has_frame":true})")}));
    });
    // The first pass has to fetch, the second has to find the list that the first one left in the
    // shop.
    for (int ask = 1; ask <= 2; ++ask) {
        SCOPED_TRACE(ask);
        auto asking = m_source.GetShopItems();
        const std::optional<IShopPromotionSource::Items> items = Settle(asking).Value();
        ASSERT_TRUE(items);
        EXPECT_EQ(Uids(*items), (QStringList{"spring", "autumn"}));
        EXPECT_EQ(items->at(0), ShopItemsManager::Instance()->GetItemByUid("spring")) << "the shop's own objects";
    }
    EXPECT_EQ(m_service.RequestCount(ItemsPath), 1) << "the second ask finds the shop's list";
}

TEST_F(ShopPromotionFetchTest, AShopWithoutAnAnswerLeavesNothingToPromote)
{
    m_service.Route("GET", ItemsPath, [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}}, 503); });
    auto asking = m_source.GetShopItems();
    const std::optional<IShopPromotionSource::Items> items = Settle(asking).Value();
    // No list and an empty list are both accepted, since neither leaves anything to promote.
    EXPECT_TRUE(!items || items->isEmpty());
    // A failed fetch is not tried again within the same ask.
    EXPECT_EQ(m_service.RequestCount(ItemsPath), 1);
}

} // namespace
} // namespace Quorbel::Shop
