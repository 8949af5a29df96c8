#pragma once

#include "api/records/shop/ShopCard.h"
#include "shop/catalogue/ShopHandlerArray.h"

namespace Quorbel::Shop {

// The outcome of the search cards request.
using ShopCardHandlerArray = ShopListOutcome<ShopCard>;
using ShopCardOutcome = std::shared_ptr<const ShopCardHandlerArray>;

} // namespace Quorbel::Shop
