#pragma once

#include "api/records/shop/ShopItem.h"
#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace Quorbel {

// The download operations of a shop item, which go through the shop's
// package cache. The shop implements them and the application wires the
// implementation in at start, so the records do not depend on the shop.
class IShopItemDownloads {
public:
    virtual ~IShopItemDownloads() = default;

    // Fetches the item's package (from the cache, else the network) while the
    // item shows as downloading; on success marks it installed and saves the
    // catalogue list. None, after the download error message, on failure.
    virtual QCoro::Task<std::optional<IO::WFile>> Download(std::shared_ptr<ShopItem> item) = 0;
    // The same, stopped by the token: then none, without a message, and no
    // file is left behind.
    virtual QCoro::Task<std::optional<IO::WFile>> Download(std::shared_ptr<ShopItem> item, CancellationToken token)
    {
        (void)token;
        return Download(std::move(item));
    }
    // Whether the package cache holds the item's package file.
    virtual QCoro::Task<bool> IsItemDownloaded(std::shared_ptr<const ShopItem> item) = 0;

    // The instance the records use; nothing until the application sets one.
    static std::shared_ptr<IShopItemDownloads> Current() { return Slot(); }
    static void SetCurrent(std::shared_ptr<IShopItemDownloads> downloads) { Slot() = std::move(downloads); }

private:
    static std::shared_ptr<IShopItemDownloads>& Slot()
    {
        static std::shared_ptr<IShopItemDownloads> current;
        return current;
    }
};

} // namespace Quorbel
