#pragma once
// The grey of each pixel's HSL lightness in integer lanes: the film look's
// desaturation.
#include <cstdint>

namespace Filterwerk {

// Red, green and blue of each pixel replaced by (max + min) / 2 of them,
// alpha kept; in and out are the same row or do not overlap. The float steps
// of the HSL conversion at saturation 0, trunc((max / 255 + min / 255) / 2 x
// 255), give this quotient for every pair of bytes (a test checks all of
// them).
void lightness_grey_row(const uint8_t* in, uint8_t* out, int32_t n);

}  // namespace Filterwerk
