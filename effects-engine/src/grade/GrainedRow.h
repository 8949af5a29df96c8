#pragma once
// The film grain of the grading looks as a row stage.
#include <cstdint>

#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

// n pixels from in to out (which do not overlap): red, green and blue times
// Low + value % (High - Low + 1), / 255, where value (0 .. 32767) is pixel
// x's grain_value(start + x) (GrainNoise.h: start is the seed plus the
// index of in's first pixel); alpha is kept. Built for the grades' ranges,
// 225 .. 245 and 235 .. 255; both builds give the same bytes.
template <int32_t Low, int32_t High>
void grained_row(const uint8_t* in, uint8_t* out, int32_t n, uint32_t start, RowBuild build = best_row_build());

}  // namespace Filterwerk
