#pragma once
// holgaart4's two exposures of a shifted row over the row already in out,
// red, green and blue; out keeps its alpha. In each build (RowBuild.h) the
// same bytes, for pixels in either byte order (PixelOrder.h); the x86-64-v4
// build fetches the next row's lines as it goes (NextRow.h).
#include <cstdint>

#include "effects-engine/src/lanes/NextRow.h"
#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

// Hard light of blend value a over base b (bytes; a b >= 0, so its quotient
// by 128 is the shift). Of two bytes it lies in 0..253 below a = 128 and in
// 1..255 from it, so it is a byte as it stands.
inline int32_t hard_light(int32_t a, int32_t b)
{
    return a < 128 ? (a * b) >> 7 : 255 - (((511 - 2 * a) * (255 - b)) >> 8);
}

// Each channel of out times that of shifted with its lower half doubled,
// min(255 s >> 7, 255) o / 255. shifted and out are different rows.
void multiply_doubled_row(const uint8_t* shifted, uint8_t* out, int32_t n, RowBuild build,
                          PixelOrder order = PixelOrder::engine, NextRow next = {});

// Each channel of out becomes hard_light(blend, base); out is neither input.
void hard_light_over_row(const uint8_t* blend, const uint8_t* base, uint8_t* out, int32_t n, RowBuild build,
                         PixelOrder order = PixelOrder::engine, NextRow next = {});

}  // namespace Filterwerk
