#pragma once
// A call frame for looks that work on the caller's arrays in the caller's
// byte order (each pixel's four bytes reversed from the engine's: blue,
// green, red, alpha; PixelOrder.h), for looks whose passes treat red, green
// and blue alike or can take their tables in either order. It checks the
// arrays with the usual frame's checks (check_frame_arrays, StaticFrame.h)
// but converts nothing: the look reads the source array and writes the
// destination array directly, which saves the usual frame's two conversions
// of the picture.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/StaticCall.h"

namespace Filterwerk {

// Returned where the destination overlaps another array: the look must run
// in the usual frame (it reads the source or the overlay again after writing
// the destination).
constexpr int32_t kOverlappingArrays = 1;

// Checks the call's source and destination (present, long enough, the same
// size) and, where overlay is given, the overlay whose length is parameter
// overlay_param (pointer, width and height following it), and views them;
// OK, a result code of the usual frame, or kOverlappingArrays.
int32_t open_caller_order(const StaticCall& call, ImageView& source, ImageView& destination,
                          int32_t overlay_param = 0, ImageView* overlay = nullptr);

}  // namespace Filterwerk
