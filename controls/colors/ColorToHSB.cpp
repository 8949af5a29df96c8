/*
 * Splits an RGB colour into darkness, saturation and a pure hue. The constructor must fill SB.Y
 * and then SB.X before it undoes black and white on the channels, since ReSetBlack and ReSetWhite
 * read them.
 */
#include "controls/colors/ColorToHSB.h"

#include <algorithm>

namespace Quorbel::ColorPicker {

ColorToHSB::ColorToHSB(Color color)
{
    const double max = std::max({color.R, color.G, color.B});
    const double min = std::min({color.R, color.G, color.B});
    SB.Y = float((255 - max) / 255);
    if (max == 0) {
        // Black has no saturation to speak of: record none, and the blue
        // position that the wheel would reach from the undefined fraction.
        SB.X = 0;
        Pure = Color::FromArgb(255, 0, 0, 0);
        Position = 4;
        return;
    }
    // This comes to 1 - min / max. For (200, 100, 50) Y is 55 / 255 and X is 0.75, so green 100
    // goes to 127.5 without black and to about 85 without white: Pure is about (255, 85, 0) and
    // Position about 0.33.
    SB.X = float(1 - (min / (1 - double(SB.Y))) / 255);
    const std::uint8_t r = ReSetWhiteAndBack(color.R);
    const std::uint8_t g = ReSetWhiteAndBack(color.G);
    const std::uint8_t b = ReSetWhiteAndBack(color.B);
    Pure = Color::FromArgb(255, r, g, b);
    if (r == 255)
        Position = g == 0 ? 6 - b / 255.0 : g / 255.0;
    else if (g == 255)
        Position = r == 0 ? 2 + b / 255.0 : 2 - r / 255.0;
    else
        Position = r == 0 ? 4 - g / 255.0 : 4 + r / 255.0;
}

double ColorToHSB::ReSetBlack(double b) const
{
    return SB.Y == 1 ? 0 : b / (1 - double(SB.Y));
}

double ColorToHSB::ReSetWhite(double b) const
{
    return SB.X == 0 ? 255 : 255 - (255 - b) / double(SB.X);
}

std::uint8_t ColorToHSB::ReSetWhiteAndBack(double b) const
{
    return ToChannelByte(ReSetWhite(ReSetBlack(b)));
}

} // namespace Quorbel::ColorPicker
