#pragma once
// The recolouring of the layered grades as an exact table form: each channel
// mixed 1 : 4 with the pixel's base colour (its value, and that value less
// its saturation, less 28/30 of it), then through its curve.
#include <array>
#include <cstdint>

namespace Filterwerk {

// curves[c][v] for red, green, blue.
using RecolourCurves = std::array<std::array<uint8_t, 256>, 3>;

// One row of 4-byte pixels from in to out (which may be the same row),
// alpha kept.
void hsv_recolour_row(const RecolourCurves& curves, const uint8_t* in, uint8_t* out, int32_t n);

}  // namespace Filterwerk
