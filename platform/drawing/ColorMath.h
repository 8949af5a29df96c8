#pragma once

#include <array>

// Colour-space helpers on straight colour values in 0..1.
namespace LumetraC::ColorMath {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

struct Hsv {
    float h = 0; // hue as a fraction of a full turn, 0..1
    float s = 0;
    float v = 0;
};

Hsv ToHsv(Rgb c);
Rgb FromHsv(Hsv c);

// A 3 × 3 colour matrix, applied as out = M · (r, g, b).
using ColorMatrix = std::array<float, 9>;

ColorMatrix Identity();
ColorMatrix Multiply(const ColorMatrix& a, const ColorMatrix& b); // a after b
Rgb Apply(const ColorMatrix& m, Rgb c);
// Rotation of the hue by `degrees` about the grey axis, keeping luma (the
// standard luma-preserving hue rotation matrix).
ColorMatrix HueRotation(float degrees);
// Saturation: 0 grey, 1 unchanged, above 1 more colourful (luma kept).
ColorMatrix Saturation(float amount);

} // namespace LumetraC::ColorMath
