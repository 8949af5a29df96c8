#pragma once
// Luma rows straight from the pixels: the luma alone, and the first half of
// the measuring pass's resampling (four source rows' luma weighted down the
// columns) with no luma row in between.
#include <cstdint>

#include "effects-engine/src/RowBuild.h"

namespace Filterwerk {

// out[x] = luma_of(pixel x of in) for n pixels, as gray_plane gives it.
void luma_row(const uint8_t* in, uint8_t* out, int32_t n, RowBuild build = best_row_build());

// sums[x] = sum over k of weight[k] x luma_of(pixel x of rows[k]) for n
// pixels (the rows may repeat); weights within int16. Both builds give the
// same integers.
void luma_tap_sums(const uint8_t* const rows[4], const int32_t weight[4], int32_t* sums, int32_t n,
                   RowBuild build = best_row_build());

}  // namespace Filterwerk
