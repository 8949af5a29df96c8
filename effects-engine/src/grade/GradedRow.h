#pragma once
// A whole row of a grading look: the tone step's luminance replacement, the
// channel mix, the channel tables and the grain, in one pass.
#include <cstdint>

#include "effects-engine/src/grade/GradedPixels.h"

namespace Filterwerk {

struct GradeStages {
    const uint8_t* tone = nullptr;        // the toned luma of each luma; null: no tone step
    const ChannelMix* mix = nullptr;      // null: no mix
    const uint8_t* tables[3] = {};        // red, green, blue: 256 entries each
};

// True where graded_row has a one-loop build: x86-64-v4 with AVX-512 VBMI,
// else AVX2 (also beside AVX-512 without VBMI).
bool fused_grading_available();

// n pixels from in to out (the same row, or rows that do not overlap): the
// stages in turn, each pixel alone, alpha kept, and the grain of
// GrainedRow.h from start (the seed plus the index of in's first pixel). fused chooses the one-loop build over the chain
// of row stages over pieces; both give the same bytes.
template <int32_t Low, int32_t High>
void graded_row(const uint8_t* in, uint8_t* out, int32_t n, const GradeStages& stages, uint32_t start,
                bool fused = fused_grading_available());

// True where graded_row's one-loop build is the AVX2 one, which takes the
// caller's byte order as well.
bool caller_order_grading_available();

// graded_row's one-loop build on pixels in the caller's order (each pixel's
// bytes reversed, PixelOrder.h), the same bytes in that order; only where
// caller_order_grading_available().
template <int32_t Low, int32_t High>
void caller_graded_row(const uint8_t* in, uint8_t* out, int32_t n, const GradeStages& stages, uint32_t start);

}  // namespace Filterwerk
