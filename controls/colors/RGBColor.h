#pragma once

namespace Quorbel::ColorPicker {

// Three channel values on the 0..255 scale, as the RGB sliders report them.
class RGBColor {
public:
    RGBColor(double r, double g, double b) : R(r), G(g), B(b) {}

    double R;
    double G;
    double B;
};

} // namespace Quorbel::ColorPicker
