#pragma once

#include "core/async/CancellationToken.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace Quorbel::Resources {
class ShopCategory;
}

namespace Quorbel::Controls {

// Where the category strip finds a shop category's icon: the shop reads it
// from the category's package (the program wires its implementation in).
class IShopCategoryIcons {
public:
    virtual ~IShopCategoryIcons() = default;
    // The icon's file, or nothing when the package has none.
    virtual QCoro::Task<std::optional<QString>> getShopCategoryIconAsync(std::shared_ptr<const Resources::ShopCategory> category,
                                                                         CancellationToken token) = 0;
};

} // namespace Quorbel::Controls
