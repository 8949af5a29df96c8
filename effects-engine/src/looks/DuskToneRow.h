#pragma once
// The per-pixel steps of the dusk look: the vignette's darkening, the dusk
// colour matrix and its tables in one pass over a row.
#include <cstdint>

#include "effects-engine/src/lanes/PixelOrder.h"

namespace Filterwerk {

// The weights of the dusk matrix over 255: entry 4 j + k is the weight of
// input byte j (alpha, red, green, blue) in output byte k, as
// color_matrix4x4 takes them.
inline constexpr int16_t kDuskMatrix[16] = {255, 0, 0, 0, 0, 193, 20, 23, 0, 55, 193, 44, 0, 7, 5, 193};

// The dusk tone of a row: red, green and blue of each source pixel plus the
// darkening of its column (-255 .. 0), clamped to 0 .. 255, then through
// kDuskMatrix: each output channel the sum of its weights times the clamped
// channels over 255, truncated and limited to 255. Alpha is the source's
// (the matrix keeps it). Pixels in either byte order (PixelOrder.h); the
// rows are different images. The plain loop (vectorised by the compiler),
// whatever the processor:
void dusk_tone_row_plain(const uint8_t* in, uint8_t* out, const int32_t* darkening, int32_t n,
                         PixelOrder order = PixelOrder::engine);
// The dusk tone, then red, green and blue through tables[0], [1] and [2]:
// one pass sixteen pixels a step in AVX-512 (vpmaddwd sums, byte-table
// permutes) where the processor has AVX-512 VBMI, the plain tone and lookup_row4
// otherwise.
void dusk_look_row(const uint8_t* in, uint8_t* out, const int32_t* darkening, const uint8_t* const* tables,
                   int32_t n, PixelOrder order = PixelOrder::engine);

}  // namespace Filterwerk
