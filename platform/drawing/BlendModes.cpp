#include "platform/drawing/BlendModes.h"

#include <array>

namespace LumetraC {

namespace {

constexpr std::array<const char*, 29> kNames = {
    "NonSeted", "Normal", "Multiply", "Screen", "Darken", "Lighten", "Dissolve", "ColorBurn",
    "LinearBurn", "DarkenColor", "LighterColor", "ColorDodge", "LinearDodge", "Overlay",
    "SoftLight", "HardLight", "VivifLight", "LinearLight", "PinLight", "HardMix", "Difference",
    "Exclusion", "Hue", "Saturation", "Color", "Luminosity", "Subtract", "Division", "CutImage",
};

} // namespace

std::optional<BlendModes> ToBlendMode(int value)
{
    if (value < static_cast<int>(BlendModes::NonSeted) || value > static_cast<int>(BlendModes::CutImage))
        return std::nullopt;
    return static_cast<BlendModes>(value);
}

const char* BlendModeName(BlendModes mode)
{
    const int index = static_cast<int>(mode) - static_cast<int>(BlendModes::NonSeted);
    if (index < 0 || index >= static_cast<int>(kNames.size()))
        return "";
    return kNames[static_cast<std::size_t>(index)];
}

} // namespace LumetraC
