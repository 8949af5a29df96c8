#include "effects-engine/src/tone/FadedLuts.h"

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/src/looks/LookSupport.h"

namespace Filterwerk {

int32_t apply_luts4_faded(const ImageView* source, const ImageView* destination, const uint8_t* alpha,
                          const uint8_t* red, const uint8_t* green, const uint8_t* blue, int32_t fade)
{
    // Written in place, the two passes mixed the changed picture with
    // itself: that stays as it was.
    if (fade <= 0 || fade >= 100 || source->data == destination->data) {
        if (const int32_t code = apply_luts4(source, destination, alpha, red, green, blue); code != OK) {
            return code;
        }
        return fade_tail(source, destination, fade);
    }
    const uint8_t weight = fade_weight(fade);
    const uint8_t* tables[4] = {alpha, red, green, blue};
    uint8_t mixed[4][256];
    for (int c = 0; c < 4; ++c) {
        for (uint32_t v = 0; v < 256; ++v) {
            mixed[c][v] = mixed_byte(tables[c] != nullptr ? tables[c][v] : v, v, weight);
        }
    }
    // The identity mixed with itself stays the identity: (v w + v (255 - w)) / 255 = v.
    const auto table_or_identity = [&](int c) { return tables[c] != nullptr ? mixed[c] : nullptr; };
    return apply_luts4(source, destination, table_or_identity(0), table_or_identity(1), table_or_identity(2),
                       table_or_identity(3));
}

}  // namespace Filterwerk
