#pragma once

#include <optional>

namespace LumetraC {

// How a layer is combined with what the layers below it have drawn. The
// numbering is the one the pages store and pass around.
enum class BlendModes : int {
    NonSeted = -2,
    Normal = -1,
    Multiply = 0,
    Screen = 1,
    Darken = 2,
    Lighten = 3,
    Dissolve = 4,
    ColorBurn = 5,
    LinearBurn = 6,
    DarkenColor = 7,
    LighterColor = 8,
    ColorDodge = 9,
    LinearDodge = 10,
    Overlay = 11,
    SoftLight = 12,
    HardLight = 13,
    VivifLight = 14,
    LinearLight = 15,
    PinLight = 16,
    HardMix = 17,
    Difference = 18,
    Exclusion = 19,
    Hue = 20,
    Saturation = 21,
    Color = 22,
    Luminosity = 23,
    Subtract = 24,
    Division = 25,
    CutImage = 26,
};

// The member for a stored number, or nothing for a number that names none.
std::optional<BlendModes> ToBlendMode(int value);

// The member's name as it is written in the enumeration ("Normal", "Screen").
const char* BlendModeName(BlendModes mode);

} // namespace LumetraC
