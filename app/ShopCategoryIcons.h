#pragma once

#include "controls/categories/IShopCategoryIcons.h"

namespace Quorbel {

// The category strip's shop icons, read by the shop from the category's
// installed package.
class ShopCategoryIcons final : public Controls::IShopCategoryIcons {
public:
    QCoro::Task<std::optional<QString>> getShopCategoryIconAsync(std::shared_ptr<const Resources::ShopCategory> category,
                                                                 CancellationToken token) override;
};

} // namespace Quorbel
