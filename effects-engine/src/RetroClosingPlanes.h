#pragma once
// Retro's closing (RetroClosing.h) on 64 pixels' channel planes, for AVX-512
// VBMI row code (VbmiLookup.h): its own pass and the one retro's chain ends
// with share it.
#include <immintrin.h>

#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/ByteQuotients.h"
#include "effects-engine/src/RetroClosing.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::retro_closing {

#define FILTERWERK_CLOSING_STEP __attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline))

// luma_of of 32 pixels whose channels are bytes in 16-bit lanes: the pairs
// (red, green) and (blue, 1) of each 32-bit lane, multiplied by (4899, 9617)
// and (1868, 8192) and added, give the weighted sum with its rounding term
// (at most 2^14 x 255 + 8192), then shifted by 14; unpacking to pairs and
// packing back keep the lanes' order.
FILTERWERK_CLOSING_STEP inline __m512i luma_words(__m512i r, __m512i g, __m512i b)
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

// (7 brown + 43 v) / 50 of two planes: the byte pairs (brown, v), unpacked
// 128-bit lane by lane, times the signed bytes (7, 43) and added in one
// multiply-add (at most 12750: no saturation); the quotient the high half
// of the sum's product with 5243 = ceil(2^18 / 50) shifted by 2 (exact up to
// 43690, ByteQuotients.h); packing puts the bytes back in their order.
FILTERWERK_CLOSING_STEP inline __m512i brown_mix(__m512i v, __m512i brown)
{
    static_assert(quotient_form(50, 18).multiplier == 5243 && quotient_form(50, 18).limit >= 12750,
                  "the form of the quotient by 50");
    const __m512i weights = _mm512_set1_epi16(43 << 8 | 7), multiplier = _mm512_set1_epi16(5243);
    auto half = [&](__m512i pairs) FILTERWERK_VBMI {
        return _mm512_srli_epi16(_mm512_mulhi_epu16(_mm512_maddubs_epi16(pairs, weights), multiplier), 2);
    };
    return _mm512_packus_epi16(half(_mm512_unpacklo_epi8(brown, v)), half(_mm512_unpackhi_epi8(brown, v)));
}

// The closing of the planes r, g and b in place.
FILTERWERK_CLOSING_STEP inline void closing_planes(__m512i& r, __m512i& g, __m512i& b, const RetroClosingTables& t)
{
    using namespace vbmi;
    __m512i* const planes[3] = {&r, &g, &b};
    for (int c = 0; c < 3; ++c) {
        *planes[c] = lookup(load_table(t.balance[c]), *planes[c]);
    }
    const __m512i zero = _mm512_setzero_si512();
    const __m512i luma = _mm512_packus_epi16(
        luma_words(_mm512_unpacklo_epi8(r, zero), _mm512_unpacklo_epi8(g, zero), _mm512_unpacklo_epi8(b, zero)),
        luma_words(_mm512_unpackhi_epi8(r, zero), _mm512_unpackhi_epi8(g, zero), _mm512_unpackhi_epi8(b, zero)));
    for (int c = 0; c < 3; ++c) {
        *planes[c] = brown_mix(*planes[c], lookup(load_table(t.brown[c]), luma));
    }
}

#undef FILTERWERK_CLOSING_STEP

}  // namespace Filterwerk::retro_closing

#pragma GCC diagnostic pop
