#pragma once
// Bicubic resampling (cubic convolution, a = -0.75) of 4-byte images, 1-byte
// planes and float planes to any other size. The byte variants use 11-bit
// fixed-point weights; the float variant neither rounds nor clamps.
//
// Each checks the source, then the destination: ERR_NULL_IMAGE for a missing
// record, ERR_BAD_IMAGE for null data, a stride smaller than the row or a
// zero width or height; 0 after writing every destination element.
#include <cstdint>
#include <functional>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

int32_t resize_image(const ImageView* source, const ImageView* destination);
// resize_image writing the destination from the top, row by row: after each
// row, after_row(y) may work on the row while it is in the cache, and stops
// the resampling by returning false (the code is then still 0).
int32_t resize_image_rows(const ImageView* source, const ImageView* destination,
                          const std::function<bool(int32_t)>& after_row);
// resize_image_rows to width x height without a destination picture: each
// destination row in turn is written into row (4 width bytes, overwritten
// by the next) and after_row(y) works on it there; false stops. Codes as
// resize_image's, row standing for the destination's data.
int32_t resize_image_through_row(const ImageView* source, int32_t width, int32_t height, uint8_t* row,
                                 const std::function<bool(int32_t)>& after_row);
int32_t resize_plane(const ImageView* source, const ImageView* destination);
int32_t resize_plane_float(const ImageView* source, const ImageView* destination);

class StaticCall;
// The static resizeImage_8888: the source array resampled into the destination
// array's size.
int32_t run_resizeImage_8888(StaticCall& call);
// Its row form: a band of the destination's rows (EffectsWrapper.h).
int32_t run_resizeImage_8888_rows(StaticCall& call);

// The four cubic weights for the fraction t (taps at -1, 0, +1, +2).
void cubic_weights(float t, float* weights);
// A weight in the byte variants' 11-bit fixed point (rounded, clamped).
int16_t fixed_weight(float w);
// Where position d of an axis of destination_size elements resampled from
// source_size reads: taps at first - 1 .. first + 2 (edges repeated) with the
// cubic weights of fraction. Centres are aligned; with clamp_edges (the
// column axis) a centre before the first or beyond the last element is
// pulled onto it with fraction 0.
struct CubicPosition {
    int32_t first;
    float fraction;
};
CubicPosition cubic_position(int32_t source_size, int32_t destination_size, int32_t d, bool clamp_edges);
// The float vertical pass of one destination row: out[x] = r0[x] * b0 +
// r1[x] * b1 + r2[x] * b2 + r3[x] * b3, summed in that order without
// contraction, so every instruction level gives the scalar formula's floats.
void cubic_float_row_sum(const float* r0, const float* r1, const float* r2, const float* r3, float b0, float b1,
                         float b2, float b3, float* out, int32_t n);

}  // namespace Filterwerk
