/*
 * Tints a row with a colour given per pixel, in 32-pixel vector steps or one pixel at a time. The
 * build argument alone decides which, so the caller must ask for the wide one only where the
 * processor has its instructions. The wide path leaves its last pixels to the plain one.
 */
#include "effects-engine/src/blend/TintSoftLightRow.h"

#include <immintrin.h>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/src/blend/BlendArithmetic.h"
#include "effects-engine/src/lanes/HalfWordLanes.h"
#include "effects-engine/src/colour/MixRows.h"
#include "effects-engine/src/blend/TintSoftLightWords.h"

namespace Filterwerk {

namespace {

// Pixels from x on to n; in and out may be the same row.
FILTERWERK_FORM_BODY void plain_tint_body(const uint8_t* in, const uint8_t* colour, uint8_t* out, int32_t x, int32_t n)
{
    mix_rows(in, colour, out, x, n, [](int32_t v, int32_t g) { return tint_soft_light(v, g); });
}

FILTERWERK_FORMS_ENTRY
void plain_tint(const uint8_t* in, const uint8_t* colour, uint8_t* out, int32_t x, int32_t n)
{
    FILTERWERK_IN_FORMS(plain_tint_body(in, colour, out, x, n));
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// 32 pixels a step; the rest one by one.
FILTERWERK_HALF_WORDS void wide_tint(const uint8_t* in, const uint8_t* colour, uint8_t* out, int32_t n)
{
    using namespace half_words;
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        // Both halves of the step are loaded before anything is stored, which lets out be the same
        // row as in.
        const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(in + 4 * x + 64);
        const uint8_t* const planes = colour + x;
        // The planes are n bytes apart, n being the whole row: with n = 100, pixel 32 takes red
        // from colour[132] and green from colour[232].
        const __m512i red = tint_soft_light_words(channel<kRed>(a, b), bytes_in_channel_order(planes + n));
        const __m512i green = tint_soft_light_words(channel<kGreen>(a, b), bytes_in_channel_order(planes + 2 * n));
        const __m512i blue = tint_soft_light_words(channel<kBlue>(a, b), bytes_in_channel_order(planes + 3 * n));
        store_pixels(out + 4 * x, a, b, red, green, blue);
    }
    // The tail passes x with the row's own pointers and n, since a shortened n would move the
    // plane offsets. For n = 70 it does pixels 64 to 69.
    plain_tint(in, colour, out, x, n);
}

#pragma GCC diagnostic pop

}  // namespace

void tint_soft_light_row(const uint8_t* in, const uint8_t* colour, uint8_t* out, int32_t n, RowBuild build)
{
    if (build == RowBuild::wide) {
        wide_tint(in, colour, out, n);
    } else {
        plain_tint(in, colour, out, 0, n);
    }
}

}  // namespace Filterwerk
