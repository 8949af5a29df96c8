#pragma once
// The exact median of small square windows over a one-byte plane, built bit
// by bit on 32 columns at a time held in registers.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

// The largest window side plane_median takes: every count of a window
// fits in a byte.
inline constexpr int32_t kPlaneMedianMaxWindow = 15;

// The median of the (2r + 1)^2 window (r = (window - 1) / 2) around every
// byte of the plane, edges repeated, in place: the bytes median_filter gives
// with one byte a pixel. False, with the plane untouched, for a window above
// kPlaneMedianMaxWindow.
bool plane_median(const ImageView& plane, int32_t window);

}  // namespace Filterwerk
