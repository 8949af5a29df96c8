#pragma once
// The HDR look's mix of a row with its blur.
#include <cstdint>

namespace Filterwerk {

// out = the mix of n 4-byte pixels of in with their blur: for the first
// form (mode other than 2) clamp(v + (v - b) amount / 255), for the second
// 255 - xv^2 / 255 clamped, xv = 255 - b (v + amount (v - b) / 255) / 255,
// every quotient truncated; alpha 255. The blur's alpha is not read; blurred
// may be out, and out may be in.
void hdr_mix(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, int32_t amount, int32_t mode);

}  // namespace Filterwerk
