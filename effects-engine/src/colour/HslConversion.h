#pragma once
// HSL conversions in 32-bit floats, inline so that the per-pixel passes that
// use them are compiled as one loop.
#include <algorithm>
#include <cstdint>

#include "effects-engine/src/lanes/TruncatedInt.h"

namespace Filterwerk {

struct Hsl {
    float h, s, l;
};
struct Rgb {
    int32_t r, g, b;
};

namespace hsl_detail {
inline constexpr float kThird = 1.0f / 3.0f;      // 0.33333334
inline constexpr float kTwoThirds = 2.0f / 3.0f;  // 0.6666667
}  // namespace hsl_detail

inline Hsl rgb_to_hsl(int32_t red, int32_t green, int32_t blue)
{
    const float r = static_cast<float>(red) / 255.0f;
    const float g = static_cast<float>(green) / 255.0f;
    const float b = static_cast<float>(blue) / 255.0f;
    const float mx = std::max({r, g, b});
    const float mn = std::min({r, g, b});
    const float l = (mx + mn) * 0.5f;
    const float d = mx - mn;
    if (d == 0.0f) {
        return {0.0f, 0.0f, l};
    }
    const float s = d / (l < 0.5f ? mx + mn : 2.0f - mx - mn);
    const float dr = ((mx - r) / 6.0f + d / 2.0f) / d;
    const float dg = ((mx - g) / 6.0f + d / 2.0f) / d;
    const float db = ((mx - b) / 6.0f + d / 2.0f) / d;
    float h;
    if (r == mx) {
        h = db - dg;
    } else if (g == mx) {
        h = hsl_detail::kThird + dr - db;
    } else {
        h = hsl_detail::kTwoThirds + dg - dr;
    }
    if (h < 0.0f) {
        h += 1.0f;
    }
    if (h > 1.0f) {
        h -= 1.0f;
    }
    return {h, s, l};
}

inline Rgb hsl_to_rgb(float hue, float saturation, float lightness)
{
    if (saturation == 0.0f) {
        const int32_t grey = static_cast<int32_t>(lightness * 255.0f);
        return {grey, grey, grey};
    }
    const float q = lightness < 0.5f ? lightness * (1.0f + saturation)
                                     : lightness + saturation - lightness * saturation;
    const float p = 2.0f * lightness - q;
    auto channel = [&](float t) {
        if (t < 0.0f) {
            t += 1.0f;
        }
        if (t > 1.0f) {
            t -= 1.0f;
        }
        float f;
        if (6.0f * t < 1.0f) {
            f = p + (q - p) * 6.0f * t;
        } else if (2.0f * t < 1.0f) {
            f = q;
        } else if (3.0f * t < 2.0f) {
            f = p + (q - p) * (hsl_detail::kTwoThirds - t) * 6.0f;
        } else {
            f = p;
        }
        // A hue far below 0 (after its one turn) drives a channel far below
        // 0 and an infinite one to NaN: the int's lowest value, which every
        // caller's byte takes as 0.
        return truncated_int(255.0f * f);
    };
    return {channel(hue + hsl_detail::kThird), channel(hue), channel(hue - hsl_detail::kThird)};
}

}  // namespace Filterwerk
