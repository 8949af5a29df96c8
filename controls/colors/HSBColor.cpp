/*
 * Converts between byte-scale RGB and hue, saturation and lightness by the usual HSL sextant
 * formulas. The two directions use different brightness scales, so the B that RGBtoHSb gives has
 * to be halved before HSBtoRGB returns roughly the same colour. No state is kept between calls.
 */
#include "controls/colors/HSBColor.h"

#include <algorithm>
#include <cmath>

namespace Quorbel::ColorPicker {

// Truncates, so 127.5 gives 127; the negated test also sends NaN to 0.
std::uint8_t ToChannelByte(double value)
{
    if (!(value > 0))
        return 0;
    return value >= 255 ? 255 : std::uint8_t(value);
}

HSBColor HSBColor::RGBtoHSb(double r, double g, double b)
{
    // The percentage factor is the decimal constant, not 100 / 255: stored
    // colours and the sliders' positions were computed with it.
    constexpr double percent = 0.39215686;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double d = max - min;
    const double l = (max + min) * 0.5;
    double saturation = 0;
    double hue = 0;
    if (d != 0) {
        // d is not 0 here, so l is neither 0 nor 255 and the divisor cannot be 0. Pure red gives
        // 255, which the factor turns into 99.9999993 and ceil into 100.
        saturation = d / (1 - std::abs(2 * l / 255 - 1));
        if (max == r) {
            hue = 60 * ((g - b) / d);
            if (hue < 0)
                hue += 360;
        }
        if (max == g)
            hue = 60 * ((b - r) / d + 2);
        if (max == b)
            hue = 60 * ((r - g) / d + 4);
    }
    return HSBColor(hue, std::ceil(std::abs(saturation * percent)), std::ceil(l * percent * 2));
}

Color HSBColor::HSBtoRGB(double h, double s, double b)
{
    const double l = b / 100;
    const double c = (1 - std::abs(2 * l - 1)) * (s / 100);
    const double x = c * (1 - std::abs(std::fmod(h / 60, 2) - 1));
    // Hue 30, s 100, b 50 gives c = 1, x = 0.5 and m = 0: bytes 255, 127, 0.
    const double m = l - c / 2;
    double r = 0, g = 0, bl = 0;
    if (h >= 0 && h < 60) {
        r = c, g = x;
    } else if (h >= 60 && h < 120) {
        r = x, g = c;
    } else if (h >= 120 && h < 180) {
        g = c, bl = x;
    } else if (h >= 180 && h < 240) {
        g = x, bl = c;
    } else if (h >= 240 && h < 300) {
        r = x, bl = c;
    } else if (h >= 300 && h < 360) {
        r = c, bl = x;
    }
    return Color::FromArgb(255, ToChannelByte((m + r) * 255), ToChannelByte((m + g) * 255), ToChannelByte((m + bl) * 255));
}

} // namespace Quorbel::ColorPicker
