#pragma once

#include "shop/packages/MetaItm.h"

#include <QList>

#include <cstdint>

namespace Quorbel::Shop {

// The parsed header of one package file.
struct HeaderInfo {
    // Byte offset of the entries' data in the file.
    std::int64_t fileStartPos = 0;
    // In header order.
    QList<MetaItm> metaItems;
};

} // namespace Quorbel::Shop
