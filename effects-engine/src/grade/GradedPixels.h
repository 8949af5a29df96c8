#pragma once
// The first stages of the grading looks' rows: the tone step's luminance
// replacement and a channel mix, one pixel at a time, in the two builds
// RowBuild names (both give the same bytes).
#include <cstdint>

#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

// A colour matrix with divisor 255 whose weights (never negative) add up to
// at most 255 for each output: every sum lies in 0 .. 255 x 255, so its
// truncated quotient is already a byte.
struct ChannelMix {
    uint16_t weight[3][3];  // [output][input]: red, green, blue
};
constexpr bool fits_bytes(const ChannelMix& mix)
{
    for (const auto& row : mix.weight) {
        if (row[0] + row[1] + row[2] > 255) {
            return false;
        }
    }
    return true;
}

// n pixels from in to out (which do not overlap), alpha the source's: the
// luminance replacement (replace_luma's colour_at_luma: the chroma of the
// pixel around its own luma luma[x], put around the luma toned[x]), unless
// luma or toned is null; then the mix (fits_bytes) unless it is null.
void graded_pixels(const uint8_t* in, const uint8_t* luma, const uint8_t* toned, const ChannelMix* mix,
                   uint8_t* out, int32_t n, RowBuild build = best_row_build());

}  // namespace Filterwerk
