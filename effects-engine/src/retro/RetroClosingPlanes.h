#pragma once
// Retro's closing (RetroClosing.h) on 64 pixels' channel planes, for AVX-512
// VBMI row code (VbmiLookup.h): its own pass and the one retro's chain ends
// with share it.
#include <immintrin.h>

#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/retro/RetroClosing.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::retro_closing {

#define FILTERWERK_CLOSING_STEP __attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline))

// luma_of of 64 pixels' planes on bytes: each weight is 128 times a high
// part plus a low part, both signed bytes (4899 = 128 x 38 + 35, 9617 = 128
// x 75 + 17, 1868 = 128 x 14 + 76), so the weighted sum with its rounding
// term is 128 H + L, with H = 38 r + 75 g + 14 b + 64 (at most 32449) and L
// = 35 r + 17 g + 76 b (at most 32640), each two multiply-adds of the byte
// pairs (r, g) and (b, 1) without saturating. Its floor by 2^14 is that of
// H + floor(L / 128) (at most 32704) by 128; unpacking to pairs and packing
// back keep the lanes' order.
FILTERWERK_CLOSING_STEP inline __m512i luma_of_planes(__m512i r, __m512i g, __m512i b)
{
    const __m512i high_rg = _mm512_set1_epi16(75 << 8 | 38), high_b1 = _mm512_set1_epi16(64 << 8 | 14);
    const __m512i low_rg = _mm512_set1_epi16(17 << 8 | 35), low_b1 = _mm512_set1_epi16(76);
    const __m512i one = _mm512_set1_epi8(1);
    auto half = [&](__m512i rg, __m512i b1) FILTERWERK_VBMI {
        const __m512i high = _mm512_add_epi16(_mm512_maddubs_epi16(rg, high_rg), _mm512_maddubs_epi16(b1, high_b1));
        const __m512i low = _mm512_add_epi16(_mm512_maddubs_epi16(rg, low_rg), _mm512_maddubs_epi16(b1, low_b1));
        return _mm512_srli_epi16(_mm512_add_epi16(high, _mm512_srli_epi16(low, 7)), 7);
    };
    return _mm512_packus_epi16(half(_mm512_unpacklo_epi8(r, g), _mm512_unpacklo_epi8(b, one)),
                               half(_mm512_unpackhi_epi8(r, g), _mm512_unpackhi_epi8(b, one)));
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
    const __m512i luma = luma_of_planes(r, g, b);
    for (int c = 0; c < 3; ++c) {
        *planes[c] = brown_mix(*planes[c], lookup(load_table(t.brown[c]), luma));
    }
}

#undef FILTERWERK_CLOSING_STEP

}  // namespace Filterwerk::retro_closing

#pragma GCC diagnostic pop
