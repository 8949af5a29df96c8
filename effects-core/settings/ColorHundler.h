#pragma once

#include "controls/colors/Color.h"

#include <cstdint>

namespace Quorbel::Editor::Effects {

// What EffectSettingsControl::ColorChanged carries once the user has picked a
// new colour for a colour button.
struct ColorHundler {
    // The picked colour packed as 0xRRGGBB; its alpha is dropped.
    int32_t colorChanged = 0;
    // The colour button's index in the row (its tag).
    int32_t Index = 0;
    // The picked colour itself, alpha included.
    ColorPicker::Color Color;

    // 0xRRGGBB of a colour, whatever its alpha.
    static int32_t Packed(const ColorPicker::Color& c)
    {
        return (int32_t(c.R) << 16) | (int32_t(c.G) << 8) | int32_t(c.B);
    }
};

}  // namespace Quorbel::Editor::Effects
