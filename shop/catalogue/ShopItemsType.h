#pragma once

#include <cstdint>

namespace Quorbel::Shop {

// The kinds of the shop's item lists; each picks the controller operation a
// list model loads from. Crads and PaidBundle list the whole catalogue in an
// item model; PaidBundle picks the paid bundles in a bundle model.
enum class ShopItemsType : std::int32_t {
    None = 0,
    New = 1,
    Free = 2,
    MyItems = 3,
    ByType = 4,
    Crads = 5,
    Theme = 6,
    FeaturedSearch = 7,
    ShopSearch = 8,
    PaidBundle = 9,
};

} // namespace Quorbel::Shop
