#pragma once
// Retro's closing (RetroClosing.h) on 32 pixels' channel planes with AVX2
// (primitives/Avx2Lookup.h): the steps of RetroClosingPlanes.h on 256-bit
// registers. Their multiply-adds, unpacks and packs work within 128-bit
// lanes, so each byte keeps its place and the same integers come out (the
// ranges are given there).
#include <immintrin.h>

#include "effects-engine/primitives/Avx2Lookup.h"
#include "effects-engine/src/retro/RetroClosing.h"

namespace Filterwerk::retro_closing {

#define FILTERWERK_CLOSING256 __attribute__((target("avx2"), always_inline))

// luma_of on bytes: 128 H + L with H = 38 r + 75 g + 14 b + 64 and L = 35 r
// + 17 g + 76 b, each two multiply-adds of the byte pairs (r, g) and (b, 1);
// the floor by 2^14 is that of H + floor(L / 128) by 128.
FILTERWERK_CLOSING256 inline __m256i luma_of_planes256(__m256i r, __m256i g, __m256i b)
{
    const __m256i high_rg = _mm256_set1_epi16(75 << 8 | 38), high_b1 = _mm256_set1_epi16(64 << 8 | 14);
    const __m256i low_rg = _mm256_set1_epi16(17 << 8 | 35), low_b1 = _mm256_set1_epi16(76);
    const __m256i one = _mm256_set1_epi8(1);
    auto half = [&](__m256i rg, __m256i b1) FILTERWERK_CLOSING256 {
        const __m256i high = _mm256_add_epi16(_mm256_maddubs_epi16(rg, high_rg), _mm256_maddubs_epi16(b1, high_b1));
        const __m256i low = _mm256_add_epi16(_mm256_maddubs_epi16(rg, low_rg), _mm256_maddubs_epi16(b1, low_b1));
        return _mm256_srli_epi16(_mm256_add_epi16(high, _mm256_srli_epi16(low, 7)), 7);
    };
    return _mm256_packus_epi16(half(_mm256_unpacklo_epi8(r, g), _mm256_unpacklo_epi8(b, one)),
                               half(_mm256_unpackhi_epi8(r, g), _mm256_unpackhi_epi8(b, one)));
}

// (7 brown + 43 v) / 50 of two planes: one multiply-add of the byte pairs
// (brown, v), the quotient the high half of the sum's product with 5243
// shifted by 2.
FILTERWERK_CLOSING256 inline __m256i brown_mix256(__m256i v, __m256i brown)
{
    const __m256i weights = _mm256_set1_epi16(43 << 8 | 7), multiplier = _mm256_set1_epi16(5243);
    auto half = [&](__m256i pairs) FILTERWERK_CLOSING256 {
        return _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_maddubs_epi16(pairs, weights), multiplier), 2);
    };
    return _mm256_packus_epi16(half(_mm256_unpacklo_epi8(brown, v)), half(_mm256_unpackhi_epi8(brown, v)));
}

// The closing of the planes r, g and b in place.
FILTERWERK_CLOSING256 inline void closing_planes256(__m256i& r, __m256i& g, __m256i& b, const RetroClosingTables& t)
{
    __m256i* const planes[3] = {&r, &g, &b};
    for (int c = 0; c < 3; ++c) {
        *planes[c] = avx2::lookup(avx2::load_table(t.balance[c]), *planes[c]);
    }
    const __m256i luma = luma_of_planes256(r, g, b);
    for (int c = 0; c < 3; ++c) {
        *planes[c] = brown_mix256(*planes[c], avx2::lookup(avx2::load_table(t.brown[c]), luma));
    }
}

#undef FILTERWERK_CLOSING256

}  // namespace Filterwerk::retro_closing
