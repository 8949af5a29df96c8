#pragma once
// The last stage of Seafoam: each channel through its own table, then the
// settle (a lift of each channel around the pixel's lightness, a 1 : 4 mix
// with its clamped shift, and a 3 : 7 mix with the pixel's
// value-and-saturation base colour).
#include <cstdint>

#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

// One row of 4-byte pixels from in to out (which may be the same row):
// alpha kept, red, green and blue through tables[0], [1], [2], then settled,
// in the given build of the settle's pass (both give the same bytes).
void seafoam_settle_row(const uint8_t* const tables[3], const uint8_t* in, uint8_t* out, int32_t n,
                        RowBuild build);

}  // namespace Filterwerk
