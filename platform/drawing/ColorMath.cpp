/*
 * Converts between RGB and HSV and builds 3 × 3 matrices that Apply runs on a colour. Matrices can
 * be joined with Multiply first, so several adjustments cost one Apply per pixel. Results of Apply
 * are not clamped: Saturation(2) turns pure red into about (1.79, −0.21, −0.21).
 */
#include "platform/drawing/ColorMath.h"

#include <algorithm>
#include <cmath>

namespace LumetraC::ColorMath {

Hsv ToHsv(Rgb c)
{
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    Hsv out;
    out.v = max;
    out.s = max > 0 ? delta / max : 0;
    // Greys have no hue; returning here keeps h at 0 and avoids dividing by zero.
    if (delta <= 0)
        return out;
    float h;
    if (max == c.r)
        h = (c.g - c.b) / delta;
    else if (max == c.g)
        h = 2.f + (c.b - c.r) / delta;
    else
        h = 4.f + (c.r - c.g) / delta;
    h /= 6.f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives −0.5 / 6 ≈ −0.083, which wraps to
    // 0.917.
    if (h < 0)
        h += 1.f;
    out.h = h;
    return out;
}

Rgb FromHsv(Hsv c)
{
    const float h = (c.h - std::floor(c.h)) * 6.f;
    // A tiny negative hue can round up to a full turn, making h exactly 6; the remainder brings it
    // back to sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = c.v * (1 - c.s);
    const float q = c.v * (1 - c.s * f);
    const float t = c.v * (1 - c.s * (1 - f));
    switch (sector) {
    case 0: return {c.v, t, p};
    case 1: return {q, c.v, p};
    case 2: return {p, c.v, t};
    case 3: return {p, q, c.v};
    case 4: return {t, p, c.v};
    default: return {c.v, p, q};
    }
}

ColorMatrix Identity()
{
    return {1, 0, 0, 0, 1, 0, 0, 0, 1};
}

ColorMatrix Multiply(const ColorMatrix& a, const ColorMatrix& b)
{
    // For column vectors, so applying the product equals applying b and then a.
    ColorMatrix m{};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += a[static_cast<std::size_t>(row * 3 + k)] * b[static_cast<std::size_t>(k * 3 + col)];
            m[static_cast<std::size_t>(row * 3 + col)] = sum;
        }
    }
    return m;
}

Rgb Apply(const ColorMatrix& m, Rgb c)
{
    return {m[0] * c.r + m[1] * c.g + m[2] * c.b, m[3] * c.r + m[4] * c.g + m[5] * c.b,
            m[6] * c.r + m[7] * c.g + m[8] * c.b};
}

ColorMatrix HueRotation(float degrees)
{
    const float a = degrees * 3.14159265f / 180.f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    // Each row sums to 1 at any angle, which leaves greys unchanged; at 0 degrees this is the
    // identity up to rounding.
    return {0.213f + c * 0.787f - s * 0.213f, 0.715f - c * 0.715f - s * 0.715f, 0.072f - c * 0.072f + s * 0.928f,
            0.213f - c * 0.213f + s * 0.143f, 0.715f + c * 0.285f + s * 0.140f, 0.072f - c * 0.072f - s * 0.283f,
            0.213f - c * 0.213f - s * 0.787f, 0.715f - c * 0.715f + s * 0.715f, 0.072f + c * 0.928f + s * 0.072f};
}

ColorMatrix Saturation(float amount)
{
    const float s = amount;
    // At 0 the three rows are equal, so the channels all get the same luma; at 1 the matrix is the
    // identity.
    return {0.213f + 0.787f * s, 0.715f - 0.715f * s, 0.072f - 0.072f * s,
            0.213f - 0.213f * s, 0.715f + 0.285f * s, 0.072f - 0.072f * s,
            0.213f - 0.213f * s, 0.715f - 0.715f * s, 0.072f + 0.928f * s};
}

} // namespace LumetraC::ColorMath
