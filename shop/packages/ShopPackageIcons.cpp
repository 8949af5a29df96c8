/*
 * Passes both icon requests straight to the shared ShopManager and returns its task as it is, so
 * results, errors and cancellation are the manager's own. Nothing is kept here between calls.
 */
#include "shop/packages/ShopPackageIcons.h"

#include "shop/packages/ShopManager.h"

namespace Quorbel::Shop {

QCoro::Task<std::optional<IO::WFile>> ShopPackageIcons::getDetailIconAsync(
    std::shared_ptr<const Resources::ShopCategory> category, std::shared_ptr<const Resources::Detail> detailItem,
    CancellationToken token)
{
    return ShopManager::Instance().getDetailIconAsync(std::move(category), std::move(detailItem), std::move(token));
}

QCoro::Task<std::optional<IO::WFile>> ShopPackageIcons::getShopCategoryIconAsync(
    std::shared_ptr<const Resources::Category> category, CancellationToken token)
{
    return ShopManager::Instance().getShopCategoryIconAsync(std::move(category), std::move(token));
}

} // namespace Quorbel::Shop
