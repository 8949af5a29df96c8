#pragma once

#include <vector>

namespace Quorbel {

// One column of the shop item table and its declared SQLite type.
struct ShopTableColumn {
    const char* name;
    const char* sqlType;
};

// Every column in table order, the ID first.
const std::vector<ShopTableColumn>& ShopTableColumns();

} // namespace Quorbel
