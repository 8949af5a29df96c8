#pragma once

#include "api/records/shop/ShopBoundleMini.h"
#include "shop/catalogue/ShopHandlerArray.h"

namespace Quorbel::Shop {

// The outcome of the bundle list request.
using ShopBundlepHandlerArray = ShopListOutcome<ShopBoundleMini>;
using ShopBundleOutcome = std::shared_ptr<const ShopBundlepHandlerArray>;

} // namespace Quorbel::Shop
