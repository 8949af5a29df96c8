/*
 * Answers the resource layer's requests by forwarding each to one of two shared objects:
 * ShopManager for package entries, categories, icons and drawings, ShopDownloader for a plain
 * address. No method is a coroutine itself; each returns the task it was given, so errors and
 * cancellation reach the caller unchanged.
 */
#include "shop/packages/ShopResourceFiles.h"

#include "shop/packages/ShopDownloader.h"
#include "shop/packages/ShopManager.h"

namespace Quorbel::Shop {

QCoro::Task<std::optional<IO::WFile>> ShopResourceFiles::getDetailIconAsync(
    std::shared_ptr<const Resources::ShopCategory> category, std::shared_ptr<const Resources::Detail> detailItem,
    CancellationToken token)
{
    return ShopManager::Instance().getDetailIconAsync(std::move(category), std::move(detailItem), std::move(token));
}

QCoro::Task<std::optional<IO::WFile>> ShopResourceFiles::getShopCategoryIconAsync(
    std::shared_ptr<const Resources::Category> category, CancellationToken token)
{
    return ShopManager::Instance().getShopCategoryIconAsync(std::move(category), std::move(token));
}

QCoro::Task<std::optional<IO::WFile>> ShopResourceFiles::getSvgStreamAsync(
    std::shared_ptr<const Resources::ShopCategory> category, std::shared_ptr<const Resources::Detail> detailItem,
    CancellationToken token)
{
    return ShopManager::Instance().getSvgStreamAsync(std::move(category), std::move(detailItem), std::move(token));
}

// The one request that bypasses ShopManager: it needs only an address, with no package or
// category.
QCoro::Task<std::optional<IO::WFile>> ShopResourceFiles::GetObjectAsync(QString address, CancellationToken token)
{
    return ShopDownloader::Instance().GetObjectAsync(std::move(address), std::move(token));
}

// The task is returned unconverted, so this list type and the manager's Packages must stay the
// same type. The manager's order is kept too, with installed packages first.
QCoro::Task<QList<ShopResourceFiles::Package>> ShopResourceFiles::GetAllShopsItemsWithOneTypeAsync(ItemType type)
{
    return ShopManager::Instance().GetAllShopsItemsWithOneTypeAsync(type);
}

// The entry is moved through, so its item and optional file reach the manager as the caller built
// them.
QCoro::Task<std::shared_ptr<Resources::ShopCategory>> ShopResourceFiles::getShopCategoriesAsync(Package keyValue,
                                                                                               CancellationToken token)
{
    return ShopManager::Instance().getShopCategoriesAsync(std::move(keyValue), std::move(token));
}

} // namespace Quorbel::Shop
