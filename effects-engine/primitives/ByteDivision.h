#pragma once
// Quotients of products of two bytes (0 .. 65025) by 255 and by 127 with a
// 16-bit multiply-high and shifts, the form 16-bit vector lanes can take;
// both equal the truncated integer quotient over that whole range (a test
// checks every input).
#include <cstdint>

namespace Filterwerk {

inline constexpr uint32_t kMaxByteProduct = 255u * 255u;

// x / 255 for x <= 65025: 32897 / 2^23 lies just above 1 / 255.
constexpr uint32_t div255_of_product(uint32_t x) { return (x * 32897u >> 16) >> 7; }

// x / 127 for x <= 65025: the multiplier 2^23 / 127 needs 17 bits, so its
// low 16 bits (517) are used and the missing x is added back halved (the
// usual form of an unsigned division by a constant in 16 bits).
constexpr uint32_t div127_of_product(uint32_t x)
{
    const uint32_t t = x * 517u >> 16;
    return (t + ((x - t) >> 1)) >> 6;
}

}  // namespace Filterwerk
