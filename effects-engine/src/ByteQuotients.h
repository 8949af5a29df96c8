#pragma once
// Exact quotients of byte products in a form that vectorises with 32-bit
// multiplies (an unsigned division by a constant needs 64-bit products).
#include <cstdint>

namespace Filterwerk {

// x / 255 truncated, for 0 <= x < 65536 (every product of two bytes).
// 32897 / 2^23 exceeds 1 / 255 by 127 / (255 2^23), so the product's whole
// part can only pass the quotient's when x 127 / 2^23 reaches 1 - 254 / 255
// or more, that is x >= 66052; the test checks every x below 65536.
inline uint32_t quotient_by_255(uint32_t x) { return (x * 32897u) >> 23; }

}  // namespace Filterwerk
