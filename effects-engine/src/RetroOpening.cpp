#include "effects-engine/src/RetroOpening.h"

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/ChannelPlanes.h"
#include "effects-engine/src/ByteQuotients.h"
#include "effects-engine/src/PixelWords.h"

namespace Filterwerk {

namespace {

// The warm matrix's blue row over curved pixels (red, green and alpha kept).
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void retro_warm_row(uint8_t* __restrict row, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t p = load_pixel(row + 4 * x);
        // The sum lies in 0..25500: its quotient needs no clamp.
        const uint32_t blue = static_cast<uint32_t>(
            quotient<100>(14 * channel(p, kRed) + 14 * channel(p, kGreen) + 72 * channel(p, kBlue)));
        store_pixel(row + 4 * x, (p & 0x00FFFFFFu) | blue << 24);
    }
}

void plain_opening(const uint8_t* in, uint8_t* out, int32_t n, const RetroOpeningTables& t)
{
    lookup_row4(in, out, n, nullptr, t.curve[0], t.curve[1], t.curve[2]);
    retro_warm_row(out, n);
    lookup_row4(out, out, n, nullptr, t.hard[0], t.hard[1], t.hard[2]);
}

// (14 r + 14 g + 72 b) / 100 of 32 byte values in 16-bit lanes: the sum is
// at most 25500, and its quotient is the high half of its product with
// 41944 = ceil(2^22 / 100) shifted by 6 (exact up to 43690, ByteQuotients.h).
FILTERWERK_VBMI inline __m512i warm_blue_words(__m512i r, __m512i g, __m512i b)
{
    const __m512i sum = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_add_epi16(r, g), _mm512_set1_epi16(14)),
                                         _mm512_mullo_epi16(b, _mm512_set1_epi16(72)));
    static_assert(quotient_form(100, 22).multiplier == 41944 && quotient_form(100, 22).limit >= 25500,
                  "the form of the quotient by 100");
    return _mm512_srli_epi16(_mm512_mulhi_epu16(sum, _mm512_set1_epi16(static_cast<int16_t>(41944))), 6);
}

// Whole steps of 64 pixels; returns how many were done.
FILTERWERK_VBMI int32_t vbmi_opening(const uint8_t* in, uint8_t* out, int32_t n, const RetroOpeningTables& t)
{
    using namespace vbmi;
    const Table curve[3] = {load_table(t.curve[0]), load_table(t.curve[1]), load_table(t.curve[2])};
    const Table hard[3] = {load_table(t.hard[0]), load_table(t.hard[1]), load_table(t.hard[2])};
    int32_t x = 0;
    for (; x + 64 <= n; x += 64) {
        const Pixels64 p = load_pixels64(in + 4 * x);
        const __m512i r = lookup(curve[0], plane(p, 0)), g = lookup(curve[1], plane(p, 1));
        const __m512i b = lookup(curve[2], plane(p, 2));
        const __m512i blue = join_bytes(warm_blue_words(even_bytes(r), even_bytes(g), even_bytes(b)),
                                        warm_blue_words(odd_bytes(r), odd_bytes(g), odd_bytes(b)));
        store_planes(out + 4 * x, p, lookup(hard[0], r), lookup(hard[1], g), lookup(hard[2], blue));
    }
    return x;
}

}  // namespace

void retro_opening_row(const uint8_t* in, uint8_t* out, int32_t n, const RetroOpeningTables& tables, bool plain)
{
    const int32_t done = !plain && byte_lookup_detail::fast_path_available() ? vbmi_opening(in, out, n, tables) : 0;
    plain_opening(in + 4 * done, out + 4 * done, n - done, tables);
}

}  // namespace Filterwerk
