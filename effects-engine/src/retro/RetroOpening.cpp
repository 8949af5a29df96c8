/*
 * Runs retro's opening from one row to another, or in place, with vector steps first and
 * scalar-style passes for what they leave. The vector forms take a block through all three stages
 * before the next block, while the plain form takes the whole remaining row through one stage at a
 * time. Both return or use a pixel count, so the plain form picks up exactly where the steps
 * stopped.
 */
#include "effects-engine/src/retro/RetroOpening.h"

#include "effects-engine/primitives/Avx2Lookup.h"
#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/lanes/ChannelPlanes.h"
#include "effects-engine/src/retro/RetroOpeningPlanes.h"
#include "effects-engine/src/retro/RetroOpeningPlanes256.h"
#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/lanes/PixelWords.h"

namespace Filterwerk {

namespace {

// The warm matrix's blue row over curved pixels (red, green and alpha kept).
FILTERWERK_FORM_BODY void retro_warm_row_body(uint8_t* __restrict row, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t p = load_pixel(row + 4 * x);
        // The sum lies in 0..25500: its quotient needs no clamp.
        const uint32_t blue = static_cast<uint32_t>(
            quotient<100>(14 * channel(p, kRed) + 14 * channel(p, kGreen) + 72 * channel(p, kBlue)));
        // Blue sits in the word's top byte, so the mask keeps the other three. Curved bytes of red
        // 200, green 100 and blue 50 sum to 2800 + 1400 + 3600 = 7800, giving blue 78.
        store_pixel(row + 4 * x, (p & 0x00FFFFFFu) | blue << 24);
    }
}

FILTERWERK_FORMS_ENTRY
void retro_warm_row(uint8_t* __restrict row, int32_t n)
{
    FILTERWERK_IN_FORMS(retro_warm_row_body(row, n));
}

// The order matters: the blue mix needs curved bytes of all three channels, and the hard light's
// table needs the mixed blue. Only the first pass reads in; the later two work on out in place.
void plain_opening(const uint8_t* in, uint8_t* out, int32_t n, const RetroOpeningTables& t)
{
    lookup_row4(in, out, n, nullptr, t.curve[0], t.curve[1], t.curve[2]);
    retro_warm_row(out, n);
    lookup_row4(out, out, n, nullptr, t.hard[0], t.hard[1], t.hard[2]);
}

// Whole steps of 64 pixels; returns how many were done.
FILTERWERK_VBMI int32_t vbmi_opening(const uint8_t* in, uint8_t* out, int32_t n, const RetroOpeningTables& t)
{
    using namespace vbmi;
    int32_t x = 0;
    for (; x + 64 <= n; x += 64) {
        const Pixels64 p = load_pixels64(in + 4 * x);
        __m512i r = plane(p, 0), g = plane(p, 1), b = plane(p, 2);
        retro_opening::opening_planes(r, g, b, t);
        store_planes(out + 4 * x, p, r, g, b);
    }
    return x;
}

// Whole steps of 32 pixels (Avx2Lookup.h's planes); returns how many were
// done.
__attribute__((target("avx2"))) int32_t avx2_opening(const uint8_t* in, uint8_t* out, int32_t n,
                                                     const RetroOpeningTables& t)
{
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        // The whole block is read before any of it is written, which lets in and out be the same
        // row.
        avx2::Planes p = avx2::planes_of(in + 4 * x);
        retro_opening::opening_planes256(p.p[kRed], p.p[kGreen], p.p[kBlue], t);
        avx2::back(p);
        for (int k = 0; k < 4; ++k) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x + 32 * k), p.p[k]);
        }
    }
    return x;
}

}  // namespace

void retro_opening_row(const uint8_t* in, uint8_t* out, int32_t n, const RetroOpeningTables& tables, bool plain)
{
    // Stays 0 when plain is set or neither instruction set is there, so the plain passes then take
    // the full row.
    int32_t done = 0;
    if (!plain && byte_lookup_detail::fast_path_available()) {
        done = vbmi_opening(in, out, n, tables);
    } else if (!plain && isa_available(InstructionSet::avx2)) {
        done = avx2_opening(in, out, n, tables);
    }
    // Pixels are four bytes, hence the factor. For n = 100 the VBMI steps leave 36 pixels starting
    // at byte 256, the AVX2 steps 4 starting at byte 384.
    plain_opening(in + 4 * done, out + 4 * done, n - done, tables);
}

}  // namespace Filterwerk
