#include "effects-engine/src/colour/LightnessGreyRow.h"

#include <algorithm>
#include <cstring>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

// A pixel is read and written as one word, each its own, so the loop
// vectorises on 32-bit lanes even where out is in.
FILTERWERK_FORM_BODY void lightness_grey_row_body(const uint8_t* in, uint8_t* out, int32_t n)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "a pixel word is alpha, red, green, blue");
#pragma GCC ivdep
    for (int32_t x = 0; x < n; ++x) {
        uint32_t word;
        std::memcpy(&word, in + 4 * x, 4);
        const uint32_t r = word >> 8 & 0xFFu, g = word >> 16 & 0xFFu, b = word >> 24;
        const uint32_t grey = (std::max(r, std::max(g, b)) + std::min(r, std::min(g, b))) >> 1;
        const uint32_t result = (word & 0xFFu) | grey * 0x01010100u;
        std::memcpy(out + 4 * x, &result, 4);
    }
}

FILTERWERK_FORMS_ENTRY
void lightness_grey_row(const uint8_t* in, uint8_t* out, int32_t n)
{
    FILTERWERK_IN_FORMS(lightness_grey_row_body(in, out, n));
}

}  // namespace Filterwerk
