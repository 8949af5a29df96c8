/*
 * Asks the shop manager for a category's icon file and hands back only its full path.
 */
#include "ShopCategoryIcons.h"

#include "resources/ShopCategory.h"
#include "core/files/WFile.h"
#include "shop/packages/ShopManager.h"

namespace Quorbel {

QCoro::Task<std::optional<QString>> ShopCategoryIcons::getShopCategoryIconAsync(
    std::shared_ptr<const Resources::ShopCategory> category, CancellationToken token)
{
    auto reading = Shop::ShopManager::Instance().getShopCategoryIconAsync(std::move(category), token);
    const std::optional<IO::WFile> file = co_await reading;
    // No file gives an empty optional, so callers never get an empty path in its place.
    if (!file)
        co_return std::nullopt;
    co_return file->FileFullPath();
}

} // namespace Quorbel
