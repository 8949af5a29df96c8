#pragma once

#include "controls/panels/IPatternSource.h"

namespace Quorbel::Shop {

// The pattern list's backgrounds: the packaged ones from the program's own
// list, those of the installed background packages read by the shop
// manager, and a packaged background's file through the package downloader's
// cache chain (a "ms-appx:///" address is served from the assets folder).
// Files are answered as local paths.
class ShopPatternSource final : public Controls::IPatternSource {
public:
    QCoro::Task<QList<std::shared_ptr<Resources::Category>>> GetEditionCategoriesAsync() override;
    // A package whose descriptor cannot be read is left out (the shop
    // manager uninstalls a malformed one); the others are still listed. A
    // cancellation ends the listing.
    QCoro::Task<QList<std::shared_ptr<Resources::ShopCategory>>> GetUserShopBackgroundsAsync(
        CancellationToken token) override;
    QCoro::Task<std::optional<QString>> getDetailIconAsync(std::shared_ptr<Resources::ShopCategory> category,
                                                           std::shared_ptr<Resources::Detail> detail) override;
    QCoro::Task<std::optional<QString>> getSvgStreamAsync(std::shared_ptr<Resources::ShopCategory> category,
                                                          std::shared_ptr<Resources::Detail> detail,
                                                          CancellationToken token) override;
    // Nothing for a background without an address.
    QCoro::Task<std::optional<QString>> DownloadDetailAsync(std::shared_ptr<Resources::Detail> detail,
                                                            CancellationToken token) override;
};

} // namespace Quorbel::Shop
