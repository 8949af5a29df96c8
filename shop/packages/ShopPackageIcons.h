#pragma once

#include "composition/resources/IShopPackageIcons.h"

namespace Quorbel::Shop {

// The resource records' view of installed packages: their icons, read by
// the shop manager.
class ShopPackageIcons final : public Resources::IShopPackageIcons {
public:
    QCoro::Task<std::optional<IO::WFile>> getDetailIconAsync(std::shared_ptr<const Resources::ShopCategory> category,
                                                             std::shared_ptr<const Resources::Detail> detailItem,
                                                             CancellationToken token) override;
    QCoro::Task<std::optional<IO::WFile>> getShopCategoryIconAsync(std::shared_ptr<const Resources::Category> category,
                                                                   CancellationToken token) override;
};

} // namespace Quorbel::Shop
