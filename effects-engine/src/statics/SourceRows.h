#pragma once
// Rows from .. to - 1 of the destination take the source's. Looks that write
// every row leave the destination unwritten by their call frame (no copy of
// the source that they would overwrite anyway); where such a look stops
// early, the rows it did not reach hold the source, as if it had been copied
// before the pass.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

inline void keep_source_rows(const ImageView* source, const ImageView* destination, int32_t from, int32_t to)
{
    for (int32_t y = from; y < to; ++y) {
        const ImageView in_row = row_view(source, y), out_row = row_view(destination, y);
        copy_image(&in_row, &out_row);
    }
}

}  // namespace Filterwerk
