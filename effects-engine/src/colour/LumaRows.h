#pragma once
// Luma rows straight from the pixels: the luma alone, the rows of the grey
// and YCrCb planes, and the first half of the measuring pass's resampling
// (four source rows' luma weighted down the columns) with no luma row in
// between.
#include <cstdint>

#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

// out[x] = luma_of(pixel x of in) for n pixels, as gray_plane gives it.
void luma_row(const uint8_t* in, uint8_t* out, int32_t n, RowBuild build = best_row_build());

// luma_row of n pixels in the caller's order (each pixel's bytes reversed,
// PixelOrder.h).
void caller_luma_row(const uint8_t* in, uint8_t* out, int32_t n);

// How a pass that writes whole planes once stores them: through the caches,
// or, for planes too large to stay in them until the next pass, streamed
// past them to memory, which saves reading each line in before it is
// written. Streamed rows end with a store fence, so their bytes are in place
// for whatever reads them next.
enum class PlaneStores { cached, streamed };

// luma_row for a row of gray_plane: 64 pixels a step, the source fetched
// ahead of the reads; stores as given (the plain build ignores it).
void luma_plane_row(const uint8_t* in, uint8_t* out, int32_t n, PlaneStores stores,
                    RowBuild build = best_row_build());

// A row of ycrcb_planes: luma[x] = luma_of(pixel x), cr[x] and cb[x] its
// chroma, clamp_byte(((red - luma) 11682 + 2105344) >> 14) and the same of
// blue with 9241. Streamed only where the three rows lie alike against
// 64-byte lines; the rows do not overlap.
void ycrcb_plane_row(const uint8_t* in, uint8_t* luma, uint8_t* cr, uint8_t* cb, int32_t n, PlaneStores stores,
                     RowBuild build = best_row_build());

// sums[x] = sum over k of weight[k] x luma_of(pixel x of rows[k]) for n
// pixels (the rows may repeat); weights within int16. Both builds give the
// same integers.
void luma_tap_sums(const uint8_t* const rows[4], const int32_t weight[4], int32_t* sums, int32_t n,
                   RowBuild build = best_row_build());

// luma_tap_sums of rows in the caller's order (each pixel's bytes reversed).
void caller_luma_tap_sums(const uint8_t* const rows[4], const int32_t weight[4], int32_t* sums, int32_t n);

}  // namespace Filterwerk
