#pragma once
// The first half of the measuring pass's resampling: four source rows'
// luma weighted down the columns, straight from the pixels, with no luma
// row in between.
#include <cstdint>

#include "effects-engine/src/RowBuild.h"

namespace Filterwerk {

// sums[x] = sum over k of weight[k] x luma_of(pixel x of rows[k]) for n
// pixels (the rows may repeat); weights within int16. Both builds give the
// same integers.
void luma_tap_sums(const uint8_t* const rows[4], const int32_t weight[4], int32_t* sums, int32_t n,
                   RowBuild build = best_row_build());

}  // namespace Filterwerk
