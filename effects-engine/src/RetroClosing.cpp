#include "effects-engine/src/RetroClosing.h"

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/ByteQuotients.h"
#include "effects-engine/src/ChannelPlanes.h"

namespace Filterwerk {

namespace {

// GCC 12's headers leave the pass-through operand of the 512-bit intrinsics'
// masked forms undefined on purpose, which -Wmaybe-uninitialized reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// luma_of of 32 pixels whose channels are bytes in 16-bit lanes: the pairs
// (red, green) and (blue, 1) of each 32-bit lane, multiplied by (4899, 9617)
// and (1868, 8192) and added, give the weighted sum with its rounding term
// (at most 2^14 x 255 + 8192), then shifted by 14; unpacking to pairs and
// packing back keep the lanes' order.
FILTERWERK_VBMI inline __m512i luma_words(__m512i r, __m512i g, __m512i b)
{
    const __m512i red_green = _mm512_set1_epi32(9617 << 16 | 4899), blue_one = _mm512_set1_epi32(8192 << 16 | 1868);
    const __m512i one = _mm512_set1_epi16(1);
    auto half = [&](__m512i rg, __m512i b1) FILTERWERK_VBMI {
        const __m512i sum = _mm512_add_epi32(_mm512_madd_epi16(rg, red_green), _mm512_madd_epi16(b1, blue_one));
        return _mm512_srli_epi32(sum, 14);
    };
    return _mm512_packus_epi32(half(_mm512_unpacklo_epi16(r, g), _mm512_unpacklo_epi16(b, one)),
                               half(_mm512_unpackhi_epi16(r, g), _mm512_unpackhi_epi16(b, one)));
}

// (7 brown + 43 v) / 50 in 16-bit lanes: the sum is at most 12750, and its
// quotient the high half of its product with 5243 = ceil(2^18 / 50) shifted
// by 2 (exact up to 43690, ByteQuotients.h).
FILTERWERK_VBMI inline __m512i brown_mix_words(__m512i v, __m512i brown)
{
    static_assert(quotient_form(50, 18).multiplier == 5243 && quotient_form(50, 18).limit >= 12750,
                  "the form of the quotient by 50");
    const __m512i sum = _mm512_add_epi16(_mm512_mullo_epi16(brown, _mm512_set1_epi16(7)),
                                         _mm512_mullo_epi16(v, _mm512_set1_epi16(43)));
    return _mm512_srli_epi16(_mm512_mulhi_epu16(sum, _mm512_set1_epi16(5243)), 2);
}

FILTERWERK_VBMI int32_t vbmi_closing(uint8_t* pixels, int32_t n, const RetroClosingTables& t)
{
    using namespace vbmi;
    const Table balance[3] = {load_table(t.balance[0]), load_table(t.balance[1]), load_table(t.balance[2])};
    const Table brown[3] = {load_table(t.brown[0]), load_table(t.brown[1]), load_table(t.brown[2])};
    int32_t x = 0;
    for (; x + 64 <= n; x += 64) {
        uint8_t* const at = pixels + 4 * x;
        const Pixels64 p = load_pixels64(at);
        __m512i v[3];
        for (int c = 0; c < 3; ++c) {
            v[c] = lookup(balance[c], plane(p, c));
        }
        const __m512i luma = join_bytes(luma_words(even_bytes(v[0]), even_bytes(v[1]), even_bytes(v[2])),
                                        luma_words(odd_bytes(v[0]), odd_bytes(v[1]), odd_bytes(v[2])));
        __m512i mixed[3];
        for (int c = 0; c < 3; ++c) {
            const __m512i b = lookup(brown[c], luma);
            mixed[c] = join_bytes(brown_mix_words(even_bytes(v[c]), even_bytes(b)),
                                  brown_mix_words(odd_bytes(v[c]), odd_bytes(b)));
        }
        store_planes(at, p, mixed[0], mixed[1], mixed[2]);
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
