/*
 * Takes colours apart into single-precision hue, saturation and brightness and puts them back
 * together. The shifts call FromColor, add to one component, clamp it and hand the result to
 * FromHSB, so alpha passes through unchanged. Greys and black carry a hue of 0, which shows once
 * saturation is added to them.
 */
#include "controls/colors/HSBColorStr.h"

#include <algorithm>
#include <cmath>

namespace Quorbel::ColorPicker {
namespace {

float Clamp255(float v)
{
    return std::min(std::max(v, 0.f), 255.f);
}

std::uint8_t RoundedByte(float v)
{
    // Halves go to the even neighbour under the default rounding mode.
    return std::uint8_t(std::nearbyint(Clamp255(v)));
}

} // namespace

HSBColorStr::HSBColorStr(float h, float s, float b) : HSBColorStr(255, h, s, b) {}

HSBColorStr::HSBColorStr(int a, float h, float s, float b)
    : h(Clamp255(h)), s(Clamp255(s)), b(Clamp255(b)), a(a)
{
}

HSBColorStr::HSBColorStr(Color color) : HSBColorStr(FromColor(color)) {}

HSBColorStr HSBColorStr::FromColor(Color color)
{
    HSBColorStr result(0, 0, 0);
    result.a = color.A;
    const float r = color.R, g = color.G, bl = color.B;
    const float max = std::max({r, g, bl});
    // Black has no hue or saturation, and d / max would divide by zero; its alpha is already
    // copied.
    if (!(max > 0))
        return result;
    const float min = std::min({r, g, bl});
    const float d = max - min;
    float hue = 0;
    if (max > min) {
        // In the last two branches red is the largest; with blue above green, 360 is added so that
        // the hue lands in 300..360 instead of below 0.
        if (g == max)
            hue = 60 * (bl - r) / d + 120;
        else if (bl == max)
            hue = 60 * (r - g) / d + 240;
        else if (bl > g)
            hue = 360 + 60 * (g - bl) / d;
        else
            hue = 60 * (g - bl) / d;
        if (hue < 0)
            hue += 360;
    }
    // The factor is 255 / 360: 180 degrees is stored as about 127.5.
    result.h = hue * 0.7083333f;
    result.s = d / max * 255;
    result.b = max;
    return result;
}

Color HSBColorStr::FromHSB(const HSBColorStr& c)
{
    float r = c.b, g = c.b, bl = c.b;
    if (c.s != 0) {
        const float dif = c.s * c.b / 255;
        const float min = c.b - dif;
        // h = 255 gives 360 degrees, which is why the last sextant below includes its upper end.
        const float hue = c.h * 360 / 255;
        if (hue < 60) {
            // In each sextant one channel holds b, one min, and the third ramps between them: hue
            // 30 gives green min + dif / 2.
            r = c.b, g = min + hue * dif / 60, bl = min;
        } else if (hue < 120) {
            r = min - (hue - 120) * dif / 60, g = c.b, bl = min;
        } else if (hue < 180) {
            r = min, g = c.b, bl = min + (hue - 120) * dif / 60;
        } else if (hue < 240) {
            r = min, g = min - (hue - 240) * dif / 60, bl = c.b;
        } else if (hue < 300) {
            r = min + (hue - 240) * dif / 60, g = min, bl = c.b;
        } else if (hue <= 360) {
            r = c.b, g = min, bl = min - (hue - 360) * dif / 60;
        } else {
            r = g = bl = 0;
        }
    }
    return Color::FromArgb(std::uint8_t(c.a), RoundedByte(r), RoundedByte(g), RoundedByte(bl));
}

// The delta is on the 0..255 scale, so 10 turns the hue by about 14 degrees. A grey comes back
// unchanged, since FromHSB ignores the hue when s is 0.
Color HSBColorStr::ShiftHue(Color c, float hueDelta)
{
    HSBColorStr v = FromColor(c);
    v.h = Clamp255(v.h + hueDelta);
    return FromHSB(v);
}

// A grey has hue 0, so raising its saturation tints it red.
Color HSBColorStr::ShiftSaturation(Color c, float saturationDelta)
{
    HSBColorStr v = FromColor(c);
    v.s = Clamp255(v.s + saturationDelta);
    return FromHSB(v);
}

Color HSBColorStr::ShiftBrighness(Color c, float brightnessDelta)
{
    HSBColorStr v = FromColor(c);
    v.b = Clamp255(v.b + brightnessDelta);
    return FromHSB(v);
}

} // namespace Quorbel::ColorPicker
