#pragma once

#include "controls/colors/Color.h"

namespace Quorbel::ColorPicker {

// A colour as hue, saturation and brightness on a 0..255 scale (hue 255 is
// 360 degrees, brightness the largest channel), in single precision, with
// shifts of one component at a time. A shift clamps, it never wraps the hue.
class HSBColorStr {
public:
    HSBColorStr(float h, float s, float b);
    HSBColorStr(int a, float h, float s, float b);
    explicit HSBColorStr(Color color);

    static HSBColorStr FromColor(Color color);
    static Color FromHSB(const HSBColorStr& hsbColor);
    static Color ShiftHue(Color c, float hueDelta);
    static Color ShiftSaturation(Color c, float saturationDelta);
    static Color ShiftBrighness(Color c, float brightnessDelta);

    float H() const { return h; }
    float S() const { return s; }
    float B() const { return b; }
    int A() const { return a; }
    Color ToColor() const { return FromHSB(*this); }

private:
    float h;
    float s;
    float b;
    int a;
};

} // namespace Quorbel::ColorPicker
