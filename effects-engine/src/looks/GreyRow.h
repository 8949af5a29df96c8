#pragma once
// Black and white's grey of each pixel, alpha made opaque: one channel for
// modes 1 (red), 2 (green) and 3 (blue), else b / 10 + r / 3 + g / 2 in
// integers; in either byte order (PixelOrder.h), the output in the input's.
#include <cstdint>

#include "effects-engine/src/lanes/PixelOrder.h"

namespace Filterwerk {

// The plain loop (vectorised by the compiler); in and out do not overlap.
void grey_row(const uint8_t* in, uint8_t* out, int32_t n, int32_t mode, PixelOrder order);

// The same bytes on 32-bit lanes (eight where the cap allows AVX2, else the
// baseline's four), written with streaming stores (StreamingStores.h: the
// caller fences once after its last row) wherever out allows aligned ones;
// in and out do not overlap.
void grey_row_streamed(const uint8_t* in, uint8_t* out, int32_t n, int32_t mode, PixelOrder order);

}  // namespace Filterwerk
