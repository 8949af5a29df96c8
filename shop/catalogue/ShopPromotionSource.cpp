/*
 * Answers the explore list from two sources: the client's current settings decide whether and what
 * to promote, and the catalogue store, backed by an optional fetch, supplies the items.
 */
#include "shop/catalogue/ShopPromotionSource.h"

#include "api/client/Merovant.h"
#include "api/client/MerovantSettings.h"
#include "shop/catalogue/ShopItemsManager.h"

namespace Quorbel::Shop {

ShopPromotionSource::ShopPromotionSource(std::shared_ptr<const Merovant> client,
                                         std::shared_ptr<ShopItemsManager> catalogue, Fetch fetch)
    : m_client(std::move(client)), m_catalogue(std::move(catalogue)), m_fetch(std::move(fetch))
{
}

bool ShopPromotionSource::PromoteShopItemsInSocial() const
{
    const std::shared_ptr<const MerovantSettings> settings = m_client->SettingsItem();
    return settings && settings->promote_shop_items_in_social;
}

std::shared_ptr<QStringList> ShopPromotionSource::ShuffledPromotingShopItems()
{
    std::shared_ptr<const MerovantSettings> settings = m_client->SettingsItem();
    // Before any settings arrive both pointers are null, so the answer is the still null m_list.
    if (settings == m_listSettings)
        return m_list;
    m_list = nullptr;
    if (settings) {
        if (const std::optional<QStringList>& shuffled = settings->ShuffledPromotingShopItems())
            m_list = std::make_shared<QStringList>(*shuffled);
    }
    m_listSettings = std::move(settings);
    return m_list;
}

QCoro::Task<std::optional<ShopPromotionSource::Items>> ShopPromotionSource::GetShopItems()
{
    // Copied into the coroutine frame, so that nothing after a suspension depends on this object
    // still existing.
    const std::shared_ptr<ShopItemsManager> catalogue = m_catalogue;
    const Fetch fetch = m_fetch;
    auto reading = catalogue->GetShopItems();
    std::optional<Items> held = co_await reading;
    if ((held && !held->isEmpty()) || !fetch)
        co_return held;
    auto fetching = fetch();
    const Items fetched = co_await fetching;
    // An empty fetch changes nothing: the caller can still tell a missing list from an empty one.
    if (fetched.isEmpty())
        co_return held;
    co_return std::optional<Items>(fetched);
}

} // namespace Quorbel::Shop
