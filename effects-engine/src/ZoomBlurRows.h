#pragma once
// The zoom blur's sums for a run of a row, eight pixels at a time.
#include <cstdint>

namespace Filterwerk {

// One output row of the zoom blur from its n levels: level k reads the row
// rows[k] at the byte offsets column[k w + x], and every offset of a level is
// at most one pixel past the one before it (a level only magnifies). Writes
// red, green and blue of out[x] = (weight[n] self[x] + sum of weight[k]
// rows[k][column[k w + x]]) / 255 and leaves alpha as it was, for x below the
// count returned: with AVX2, every whole eight of a row at least eight wide,
// in 16-bit sums, so the weights must add up to 257 at most; otherwise 0. out
// must not overlap any of the rows.
int32_t zoom_row_eights(const uint8_t* self, const uint8_t* const* rows, const int32_t* column,
                        const int32_t* weight, int32_t n, int32_t w, uint8_t* out);

}  // namespace Filterwerk
