#pragma once

#include "api/records/shop/ShopItem.h"

#include <QList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace Quorbel {

// The locally kept list of shop items, by the kind of resources they carry.
// The shop implements it; the application wires it in at start. An absent
// install state asks for every item, installed or not.
class IShopItemsManager {
public:
    using Items = QList<std::shared_ptr<ShopItem>>;

    virtual ~IShopItemsManager() = default;

    virtual QCoro::Task<Items> GetCliparts(std::optional<bool> installed) = 0;
    virtual QCoro::Task<Items> GetBackground(std::optional<bool> installed) = 0;
    virtual QCoro::Task<Items> GetTextArt(std::optional<bool> installed) = 0;
    virtual QCoro::Task<Items> GetMasks(std::optional<bool> installed) = 0;
    virtual QCoro::Task<Items> GetCollageFrame(std::optional<bool> installed) = 0;
    virtual QCoro::Task<Items> GetFrames(std::optional<bool> installed) = 0;

    // The instance the records use; nothing until the application sets one.
    static std::shared_ptr<IShopItemsManager> Current();
    static void SetCurrent(std::shared_ptr<IShopItemsManager> manager);
};

} // namespace Quorbel
