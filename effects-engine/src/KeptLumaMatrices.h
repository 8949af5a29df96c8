#pragma once
// Two colour matrices in one pass over a row: the first in thousandths, whose
// result then takes back the luma of the pixel it came from, and a second in
// 255ths. The bytes are those of color_matrix3x3 with keep_luminance followed
// by color_matrix4x4 with divisor 255 (as saturation_matrix builds it), without
// the grey row, the copied chunks of the in-place luma step and the second
// pass over the row (KeptLumaMatricesTest compares the two).
#include <cstdint>

namespace Filterwerk {

struct KeptLumaMatrices {
    // [output channel][input channel], red, green, blue; each sum is
    // truncated towards zero by its divisor and clamped to a byte.
    int32_t thousandths[3][3];
    int32_t then[3][3];
};

// n pixels; in and out are the same row or do not overlap. Alpha is copied.
void kept_luma_matrices_row(const KeptLumaMatrices& matrices, const uint8_t* in, uint8_t* out, int32_t n);

}  // namespace Filterwerk
