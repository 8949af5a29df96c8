#pragma once
// A pixel as one little-endian word (alpha, red, green, blue from the low
// byte): row loops that load and store whole words run on 32-bit lanes when
// vectorised, instead of picking bytes out of the interleaved row one by one.
#include <bit>
#include <cstdint>
#include <cstring>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

static_assert(std::endian::native == std::endian::little && kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3,
              "a pixel word holds alpha, red, green, blue from its low byte");

inline uint32_t load_pixel(const uint8_t* p)
{
    uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

inline void store_pixel(uint8_t* p, uint32_t word) { std::memcpy(p, &word, 4); }

// Byte c of a word from its low byte: of a pixel word, channel c (kAlpha ..
// kBlue).
inline int32_t channel(uint32_t word, int c) { return static_cast<int32_t>(word >> (8 * c) & 0xFFu); }

// A pixel word of four bytes (each 0..255).
inline uint32_t pixel_word(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue)
{
    return alpha | red << 8 | green << 16 | blue << 24;
}

}  // namespace Filterwerk
