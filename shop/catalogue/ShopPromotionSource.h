#pragma once

#include "api/records/shop/IShopPromotionSource.h"

#include <functional>
#include <memory>

namespace Quorbel {
class Merovant;
class MerovantSettings;
}

namespace Quorbel::Shop {

class ShopItemsManager;

// The explore list's promotion of shop packages, read from the community
// client's downloaded settings and the shop's catalogue.
//
// The promotion list is the settings object's shuffled copy of its promoted
// identifiers, held here as one list per settings object: every request gets
// that same list, so an identifier a request drops (the catalogue lacks it)
// stays dropped until new settings arrive, which bring a list of their own.
//
// While the shop holds no catalogue yet (nobody has opened the shop in this
// run or an earlier one), fetch asks the service for it, so that the first
// explore pages already carry their packages; without fetch there is
// nothing to promote until the shop has its list.
class ShopPromotionSource final : public IShopPromotionSource {
public:
    using Fetch = std::function<QCoro::Task<Items>()>;

    ShopPromotionSource(std::shared_ptr<const Merovant> client, std::shared_ptr<ShopItemsManager> catalogue,
                        Fetch fetch = {});

    bool PromoteShopItemsInSocial() const override;
    std::shared_ptr<QStringList> ShuffledPromotingShopItems() override;
    QCoro::Task<std::optional<Items>> GetShopItems() override;

private:
    std::shared_ptr<const Merovant> m_client;
    std::shared_ptr<ShopItemsManager> m_catalogue;
    Fetch m_fetch;
    // The settings object the list was made from, kept so that a later
    // object at the same address cannot pass for it.
    std::shared_ptr<const MerovantSettings> m_listSettings;
    std::shared_ptr<QStringList> m_list;
};

} // namespace Quorbel::Shop
