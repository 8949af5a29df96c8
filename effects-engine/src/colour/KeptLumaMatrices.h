#pragma once
// Two colour matrices in one pass over a row: the first in thousandths, whose
// result then takes back the luma of the pixel it came from, and a second in
// 255ths. The bytes are those of color_matrix3x3 with keep_luminance followed
// by color_matrix4x4 with divisor 255 (as saturation_matrix builds it), without
// the grey row, the copied chunks of the in-place luma step and the second
// pass over the row (KeptLumaMatricesTest compares the two).
#include <array>
#include <cstdint>

#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

struct KeptLumaMatrices {
    // [output channel][input channel], red, green, blue; each sum is
    // truncated towards zero by its divisor and clamped to a byte.
    std::array<std::array<int32_t, 3>, 3> thousandths;
    std::array<std::array<int32_t, 3>, 3> then;
};

// The sunny look's: its colour matrix with kept luminance (rows (0.859434,
// 0.0760016, 0.0861319), (-0.0313411, 0.948999, -0.020673), (-0.010291,
// -0.0332003, 0.902759), rounded to thousandths as color_matrix3x3 rounds
// them), then the saturation matrix of factor 1.05 (its 255ths, truncated as
// saturation_matrix truncates them).
inline constexpr KeptLumaMatrices kSunnyMatrices = {{{{859, 76, 86}, {-31, 949, -21}, {-10, -33, 903}}},
                                                    {{{263, -7, -1}, {-3, 259, -1}, {-3, -7, 266}}}};

// n pixels through the matrices M; in and out are the same row or do not
// overlap. Alpha is copied. The matrices are constants of the loop, so that
// the compiler keeps them in registers or folds them into the multiplies;
// KeptLumaMatrices.cpp builds the one for kSunnyMatrices. The wide build runs
// 32 pixels a step in 16-bit lanes (AVX-512 BW; only where best_row_build()
// says wide); both builds give the same bytes.
template <const KeptLumaMatrices& M>
void kept_luma_matrices_row(const uint8_t* in, uint8_t* out, int32_t n, RowBuild build);
// The same on pixels in the caller's byte order (blue, green, red, alpha),
// with AVX2 (only where isa_available(InstructionSet::avx2)); in and out do
// not overlap.
template <const KeptLumaMatrices& M>
void caller_order_matrices_row(const uint8_t* in, uint8_t* out, int32_t n);

}  // namespace Filterwerk
