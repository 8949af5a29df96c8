#pragma once
// The table half of auto_levels, for looks that apply it row by row together
// with stages of their own.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

// The one table auto_levels applies to red, green and blue (grey may be
// null: the source's own, measured from the source without a plane). ready
// is false when interrupted (code 0) or when a primitive failed (its code).
struct LevelsTable {
    int32_t code = 0;
    bool ready = false;
    uint8_t table[256] = {};
};
LevelsTable auto_levels_table(const ImageView* source, const ImageView* grey, float strength,
                              InterruptFlag interrupt);

}  // namespace Filterwerk
