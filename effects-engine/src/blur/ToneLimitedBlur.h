#pragma once
// The blurred copy of the edge-preserving blur: a blur that leaves out what
// lies across an edge from each pixel.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

// Each pixel of the destination takes the light of the mean of the window's
// pixels (taken from a lightly blurred copy, at most 9 x 9 of them spread
// over the window) whose grey is near the pixel's grey in that copy, each
// weighted by how near (tone_reach - distance), and the colour of the copy
// at the pixel; alpha 255. A plain box blur of a wide window mixes hair,
// background and clothes into the skin it covers; this one keeps to the
// pixel's own surface and colour, and smooths a speck of a few pixels with
// the surface round it. Window 1 copies the source. Returns 0 or the box
// blur's code; interrupted, 0 with the rows done so far.
int32_t tone_limited_blur(const ImageView* source, const ImageView* destination, int32_t window,
                          InterruptFlag interrupt);

inline constexpr int32_t tone_reach = 24;

// The window of the light blur the taps of a window read: about their
// spacing, 1 while every pixel of the window is a tap.
int32_t tone_spread_window(int32_t window, const ImageView* image);

}  // namespace Filterwerk
