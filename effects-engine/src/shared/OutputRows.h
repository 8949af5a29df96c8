#pragma once
// Rows first .. first + image->height - 1 of a look's result, held by an
// image of the source's width whose row 0 is the result's row `first`. The
// looks that make every output row from the whole source, read only, write
// such a band alone (the whole result is the band of all rows), so that a
// caller can make the bands of one picture on several threads at once.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

struct OutputRows {
    const ImageView* image;
    int32_t first = 0;

    // All rows of a result of the source's size.
    static OutputRows all(const ImageView* destination) { return {destination, 0}; }

    int32_t end() const { return first + image->height; }
    // Row y of the result, first <= y < end().
    uint8_t* row(int32_t y) const { return image->row(y - first); }
};

}  // namespace Filterwerk
