#pragma once
// The lighter of a row and a second row of pixels, channel by channel, the
// row's alpha kept.
#include <cstdint>

namespace Filterwerk {

// row = max(row, other) in each colour byte of n pixels; other's alpha is
// not read into the result. row and other do not overlap.
void lighter_row(uint8_t* row, const uint8_t* other, int32_t n);

// The plain loop, whatever the processor (tests compare both).
void plain_lighter_row(uint8_t* row, const uint8_t* other, int32_t n);

}  // namespace Filterwerk
