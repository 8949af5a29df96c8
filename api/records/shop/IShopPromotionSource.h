#pragma once

#include "api/records/shop/ShopItem.h"

#include <QList>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel {

// What the explore list needs to mix promoted shop packages into its photos:
// the settings' switch and promotion list, and the shop's catalogue. The
// program wires it from the downloaded settings and the shop.
class IShopPromotionSource {
public:
    using Items = QList<std::shared_ptr<ShopItem>>;

    virtual ~IShopPromotionSource() = default;

    // The settings' promote_shop_items_in_social.
    virtual bool PromoteShopItemsInSocial() const = 0;
    // The settings' promoted package identifiers, shuffled once per settings
    // object and the same list for every request: identifiers the catalogue
    // lacks are removed from it for good. Null while the settings have none.
    virtual std::shared_ptr<QStringList> ShuffledPromotingShopItems() = 0;
    // The shop's catalogue; nothing while it is not available.
    virtual QCoro::Task<std::optional<Items>> GetShopItems() = 0;

    // The instance the explore list uses; nothing until the program sets one.
    static std::shared_ptr<IShopPromotionSource> Current() { return Slot(); }
    static void SetCurrent(std::shared_ptr<IShopPromotionSource> source) { Slot() = std::move(source); }

private:
    static std::shared_ptr<IShopPromotionSource>& Slot()
    {
        static std::shared_ptr<IShopPromotionSource> current;
        return current;
    }
};

} // namespace Quorbel
