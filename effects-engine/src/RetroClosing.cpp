#include "effects-engine/src/RetroClosing.h"

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/ChannelPlanes.h"
#include "effects-engine/src/RetroClosingPlanes.h"

namespace Filterwerk {

namespace {

// GCC 12's headers leave the pass-through operand of the 512-bit intrinsics'
// masked forms undefined on purpose, which -Wmaybe-uninitialized reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

FILTERWERK_VBMI int32_t vbmi_closing(uint8_t* pixels, int32_t n, const RetroClosingTables& t)
{
    using namespace vbmi;
    int32_t x = 0;
    for (; x + 64 <= n; x += 64) {
        uint8_t* const at = pixels + 4 * x;
        const Pixels64 p = load_pixels64(at);
        __m512i r = plane(p, 0), g = plane(p, 1), b = plane(p, 2);
        retro_closing::closing_planes(r, g, b, t);
        store_planes(at, p, r, g, b);
    }
    return x;
}

#pragma GCC diagnostic pop

}  // namespace

int32_t retro_closing_planes(uint8_t* pixels, int32_t n, const RetroClosingTables& tables)
{
    return byte_lookup_detail::fast_path_available() ? vbmi_closing(pixels, n, tables) : 0;
}

}  // namespace Filterwerk
