#pragma once
// Rows of a picture of every colour: pixel i of the picture (row y, column x
// of a picture width wide) has colour i (red its bits 16..23, green 8..15,
// blue 0..7), its alpha varying too; 4,100 rows of an odd width of 4,093
// hold all 2^24 colours.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk::Test {

inline void every_colour_row(uint8_t* row, int32_t width, int32_t y)
{
    for (int32_t x = 0; x < width; ++x) {
        const uint32_t i = static_cast<uint32_t>(y) * static_cast<uint32_t>(width) + static_cast<uint32_t>(x);
        row[4 * x + kAlpha] = static_cast<uint8_t>(i * 7);
        row[4 * x + kRed] = static_cast<uint8_t>(i >> 16);
        row[4 * x + kGreen] = static_cast<uint8_t>(i >> 8);
        row[4 * x + kBlue] = static_cast<uint8_t>(i);
    }
}

}  // namespace Filterwerk::Test
