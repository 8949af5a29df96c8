#pragma once

#include <QString>

#include <cstdint>

namespace Quorbel::Shop {

// One entry of a package header: where its bytes lie, counted from the start
// of the entries' data, and its name.
struct MetaItm {
    std::int32_t start = 0;
    std::int32_t size = 0;
    QString name;
};

} // namespace Quorbel::Shop
