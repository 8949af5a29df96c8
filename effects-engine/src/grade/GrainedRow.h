#pragma once
// The film grain of the grading looks as a row stage.
#include <cstdint>

#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

// n pixels from in to out (which do not overlap): red, green and blue times
// Low + value % (High - Low + 1), / 255, where value (0 .. 32767) is the
// generator's next step from state, one a pixel in order - the grain of
// add_noise; alpha is kept, and state is left as n calls of lcg_next would
// leave it. Built for the grades' ranges, 225 .. 245 and 235 .. 255; both
// builds give the same bytes.
template <int32_t Low, int32_t High>
void grained_row(const uint8_t* in, uint8_t* out, int32_t n, uint32_t& state, RowBuild build = best_row_build());

}  // namespace Filterwerk
