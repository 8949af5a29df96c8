/*
 * Runs retro's closing over a row in place with the widest vector form the processor offers. Each
 * step splits a block of pixels into channel planes, hands them to the shared closing and writes
 * them back. The tables must be filled before find_brown_offsets reads them; if it is not run,
 * brown_offsets_hold stays false and the AVX2 form looks up every luma instead.
 */
#include "effects-engine/src/retro/RetroClosing.h"

#include "effects-engine/primitives/Avx2Lookup.h"
#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/lanes/ChannelPlanes.h"
#include "effects-engine/src/retro/RetroClosingPlanes.h"
#include "effects-engine/src/retro/RetroClosingPlanes256.h"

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

// Whole steps of 32 pixels (Avx2Lookup.h's planes).
__attribute__((target("avx2"))) int32_t avx2_closing(uint8_t* pixels, int32_t n, const RetroClosingTables& t)
{
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        uint8_t* const at = pixels + 4 * x;
        avx2::Planes p = avx2::planes_of(at);
        retro_closing::closing_planes256(p.p[kRed], p.p[kGreen], p.p[kBlue], t);
        // Must precede the stores: until here p holds channel planes, not pixels.
        avx2::back(p);
        for (int k = 0; k < 4; ++k) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + 32 * k), p.p[k]);
        }
    }
    return x;
}

}  // namespace

void find_brown_offsets(RetroClosingTables& tables)
{
    tables.brown_offsets_hold = true;
    for (int c = 0; c < 3; ++c) {
        // The subtraction may wrap: a brown of 20 at luma 32 gives 244, and luma 40 then expects
        // 40 + 244 = 284, which is 28 modulo 256.
        const uint8_t offset = static_cast<uint8_t>(tables.brown[c][kBrownOffsetFrom] - kBrownOffsetFrom);
        tables.brown_offset[c] = offset;
        for (int32_t l = kBrownOffsetFrom; l <= kBrownOffsetTo; ++l) {
            // One mismatch in one channel clears the flag for all three, as closing_planes256
            // tests it once for the whole step.
            tables.brown_offsets_hold &= tables.brown[c][l] == static_cast<uint8_t>(l + offset);
        }
    }
}

int32_t retro_closing_planes(uint8_t* pixels, int32_t n, const RetroClosingTables& tables)
{
    if (byte_lookup_detail::fast_path_available()) {
        return vbmi_closing(pixels, n, tables);
    }
    // For n = 100 this form does 96 pixels, the VBMI one 64.
    return isa_available(InstructionSet::avx2) ? avx2_closing(pixels, n, tables) : 0;
}

}  // namespace Filterwerk
