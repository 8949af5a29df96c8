/*
 * Computes one channel of a wheel colour from a trapezoid over the six sextants, and mixes a
 * channel linearly towards white or black.
 */
#include "controls/colors/HueMix.h"

#include "controls/colors/Color.h"

#include <cmath>

namespace Quorbel::ColorPicker::HueMix {

std::uint8_t GetColor(double pos, int color)
{
    // The code shifts the curve by two sextants: at pos 0 red (1) has t = 2 and gives 255, green
    // (3) has t = 0 and gives 0.
    const double t = std::fmod(pos + 2 * color, 6);
    const double d = std::abs(t - 2);
    const double v = d <= 1 ? 1 : (d < 2 ? 2 - d : 0);
    return ToChannelByte(v * 255);
}

std::uint8_t SetWhite(std::uint8_t b, double saturation)
{
    return ToChannelByte(255 - (255 - b) * saturation / 100);
}

std::uint8_t SetBlack(std::uint8_t b, double darkness)
{
    return ToChannelByte((1 - darkness / 100) * b);
}

} // namespace Quorbel::ColorPicker::HueMix
