#pragma once

#include "controls/colors/Color.h"

namespace Quorbel::ColorPicker {

// Hue in degrees, saturation in percent and a brightness that RGBtoHSb gives
// as 200 x HSL lightness (200 = white) and HSBtoRGB takes as 100 x lightness.
class HSBColor {
public:
    HSBColor(double h, double s, double b) : H(h), S(s), B(b) {}

    static HSBColor RGBtoHSb(double r, double g, double b);
    // h in degrees (outside 0..360 gives the grey of the lightness), s and b
    // in 0..100; alpha 255.
    static Color HSBtoRGB(double h, double s, double b);

    double H;
    double S;
    double B;
};

} // namespace Quorbel::ColorPicker
