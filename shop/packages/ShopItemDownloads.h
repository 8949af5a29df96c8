#pragma once

#include "api/records/shop/IShopItemDownloads.h"

#include <QString>

#include <exception>

namespace Quorbel::Shop {

// A shop item's own install path: the package through the package cache's
// node, then the install flag set and the catalogue list saved.
class ShopItemDownloads final : public IShopItemDownloads {
public:
    QCoro::Task<std::optional<IO::WFile>> Download(std::shared_ptr<ShopItem> item) override;
    QCoro::Task<std::optional<IO::WFile>> Download(std::shared_ptr<ShopItem> item, CancellationToken token) override;
    QCoro::Task<bool> IsItemDownloaded(std::shared_ptr<const ShopItem> item) override;

    // What a failed download tells the user: "Download failed" in the
    // active language, then what stopped it.
    static QString FailedDownloadText(const std::exception_ptr& failure);
};

} // namespace Quorbel::Shop
