#pragma once

#include "api/records/IShopPromotionSource.h"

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
class ShopPromotionSource final : public IShopPromotionSource {
public:
    ShopPromotionSource(std::shared_ptr<const Merovant> client, std::shared_ptr<ShopItemsManager> catalogue);

    bool PromoteShopItemsInSocial() const override;
    std::shared_ptr<QStringList> ShuffledPromotingShopItems() override;
    QCoro::Task<std::optional<Items>> GetShopItems() override;

private:
    std::shared_ptr<const Merovant> m_client;
    std::shared_ptr<ShopItemsManager> m_catalogue;
    // The settings object the list was made from, kept so that a later
    // object at the same address cannot pass for it.
    std::shared_ptr<const MerovantSettings> m_listSettings;
    std::shared_ptr<QStringList> m_list;
};

} // namespace Quorbel::Shop
