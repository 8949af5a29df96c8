#pragma once
// Bilinear samples of all four bytes of a picture at a row of points, as the
// circle warps and the ripple take them: one point at a time, or eight at a
// time with AVX2, the same float steps in the same order, so the bytes are
// equal.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

// The sample at (x, y); neighbours outside the picture repeat the edge, and
// coordinates far outside are first brought next to it (NaN to 0).
void sample_bilinear_point(const ImageView& src, float x, float y, uint8_t* out);

// out[4 i ..] = the sample at (xs[i], ys[i]) for n points.
void sample_bilinear_row_plain(const ImageView& src, const float* xs, const float* ys, int32_t n, uint8_t* out);
// The same, eight points a step where all four neighbours of each lie inside
// the picture; only where the processor has AVX2.
void sample_bilinear_row_avx2(const ImageView& src, const float* xs, const float* ys, int32_t n, uint8_t* out);
// The fastest of the two the processor runs and the cap allows.
void sample_bilinear_row(const ImageView& src, const float* xs, const float* ys, int32_t n, uint8_t* out);

}  // namespace Filterwerk
