#pragma once
// The resampler's row passes for 4-byte pixels (Resampler.cpp), in a plain
// build (with an AVX2 form where the processor has it) and an AVX-512 one
// chosen by RowBuild; all give the same values.
#include <cstdint>

#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

// The horizontal pass over the columns [begin, end) whose four taps all lie
// inside the row: out[4 dx + c] = sum over j of in[first_tap[dx] + 4 j + c]
// times weights[4 dx + j] (first_tap in bytes, weights in 11-bit fixed point).
void cubic_pixels_row(const uint8_t* in, const int32_t* first_tap, const int16_t* weights, int32_t* out,
                      int32_t begin, int32_t end, RowBuild build);
// The plain loop, whatever the processor (tests compare the forms).
void cubic_pixels_row_plain(const uint8_t* in, const int32_t* first_tap, const int16_t* weights, int32_t* out,
                            int32_t begin, int32_t end);

}  // namespace Filterwerk
