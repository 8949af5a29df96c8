#pragma once

#include "controls/colors/Color.h"

namespace Quorbel::ColorPicker {

// A colour taken apart for the hue wheel: its saturation and darkness
// fractions (SB, kept in single precision as the wheel stores them), the pure
// hue colour behind it and that colour's hue position.
class ColorToHSB {
public:
    struct Fractions {
        float X = 0; // saturation: 0 white, 1 full colour
        float Y = 0; // darkness: 0 none, 1 black
    };

    explicit ColorToHSB(Color color);

    double ReSetBlack(double b) const;
    double ReSetWhite(double b) const;
    std::uint8_t ReSetWhiteAndBack(double b) const;

    Fractions SB;
    Color Pure;      // one channel 255 and one 0 (black gives black)
    double Position; // hue position in sextants
    // The wheel angle, saturation and darkness that show the colour again.
    double Angle() const { return 60 * (Position + 2); }
    double Saturation() const { return 100.0 * SB.X; }
    double Darkness() const { return 100.0 * SB.Y; }
};

} // namespace Quorbel::ColorPicker
