/*
 * Converts a colour from RGB bytes to hue, lightness and saturation and back. On the way in, the
 * bytes are scaled to 0..1 and getMax supplies the extremes from which all three values follow. On
 * the way back, Color_HueToRgb is evaluated once per channel, a third of a turn apart, and
 * ChannelByte makes the bytes.
 */
#include "effects-core/ColorConversions.h"

#include <algorithm>
#include <stdexcept>

namespace Quorbel::Editor::Effects {

namespace {

constexpr float OneThird = 1.0f / 3.0f;
constexpr float TwoThirds = 2.0f / 3.0f;

uint8_t ChannelByte(float channel)
{
    // Clamping comes before the cast because converting an out-of-range float to uint8_t is
    // undefined. A channel of 0.5 gives 127.5 and so 127.
    return static_cast<uint8_t>(std::clamp(channel * 255.0f, 0.0f, 255.0f));
}

}  // namespace

void ColorConversions::getMax(float a, float b, float c, std::span<float> out)
{
    if (out.size() < 2) {
        throw std::out_of_range("getMax needs room for two values");
    }
    float min = a;
    float max = b;
    if (b < a) {
        min = b;
        max = a;
    }
    if (max < c) {
        max = c;
    }
    if (c < min) {
        min = c;
    }
    out[0] = max;
    out[1] = min;
}

void ColorConversions::Color_RgbToHls(uint8_t r, uint8_t g, uint8_t b, float& h, float& l, float& s)
{
    const float red = r / 255.0f;
    const float green = g / 255.0f;
    const float blue = b / 255.0f;
    float extremes[2];
    getMax(red, green, blue, extremes);
    const float max = extremes[0];
    const float min = extremes[1];

    h = 0.0f;
    s = 0.0f;
    l = (max + min) * 0.5f;
    // Greys leave here with hue and saturation 0; going on would divide by d = 0.
    if (max == min) {
        return;
    }
    const float d = max - min;
    s = l >= 0.5f ? d / (2.0f - max - min) : d / (max + min);
    if (red == max) {
        h = (green - blue) / d;
    } else if (green == max) {
        h = (blue - red) / d + 2.0f;
    } else {
        h = (red - green) / d + 4.0f;
    }
    h /= 6.0f;
    // Only the red branch can go negative: magenta (255, 0, 255) gives -1, then -1/6, and wraps to
    // 5/6.
    if (h < 0.0f) {
        h += 1.0f;
    }
}

float ColorConversions::Color_HueToRgb(float p, float q, float t)
{
    // A single wrap is enough for t within -1..2, which covers a hue of 0..1 shifted by a third.
    if (t < 0.0f) {
        t += 1.0f;
    } else if (t > 1.0f) {
        t -= 1.0f;
    }
    if (6.0f * t < 1.0f) {
        return p + (q - p) * t * 6.0f;
    }
    if (2.0f * t < 1.0f) {
        return q;
    }
    if (3.0f * t < 2.0f) {
        return p + (q - p) * (TwoThirds - t) * 6.0f;
    }
    return p;
}

void ColorConversions::Color_HlsToRgb(float h, float l, float s, uint8_t& r, uint8_t& g, uint8_t& b)
{
    float red = l;
    float green = l;
    float blue = l;
    if (s != 0.0f) {
        // q is the highest channel level and p the lowest: l = 0.75 and s = 1 give q = 1 and p =
        // 0.5.
        const float q = l > 0.5f ? l + s - l * s : l * (1.0f + s);
        const float p = 2.0f * l - q;
        red = Color_HueToRgb(p, q, h + OneThird);
        green = Color_HueToRgb(p, q, h);
        blue = Color_HueToRgb(p, q, h - OneThird);
    }
    r = ChannelByte(red);
    g = ChannelByte(green);
    b = ChannelByte(blue);
}

}  // namespace Quorbel::Editor::Effects
