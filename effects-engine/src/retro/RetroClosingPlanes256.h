#pragma once
// Retro's closing (RetroClosing.h) on 32 pixels' channel planes with AVX2
// (primitives/Avx2Lookup.h): the steps of RetroClosingPlanes.h on 256-bit
// registers (the luma LumaPlanes256.h's). Their multiply-adds, unpacks and
// packs work within 128-bit lanes, so each byte keeps its place and the
// same integers come out (the ranges are given there).
#include <immintrin.h>

#include "effects-engine/primitives/Avx2Lookup.h"
#include "effects-engine/src/colour/LumaPlanes256.h"
#include "effects-engine/src/retro/RetroClosing.h"

namespace Filterwerk::retro_closing {

#define FILTERWERK_CLOSING256 __attribute__((target("avx2"), always_inline))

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

// Where the brown's offsets hold (RetroClosingTables::brown_offsets_hold):
// the lumas outside kBrownOffsetFrom..kBrownOffsetTo, which lie in the
// tables' first two slices and their last, as masks, and the index's low
// four bits and bit 4 for the look-ups in those slices.
struct BrownEnds {
    __m256i low, bit4, first, last;
};

FILTERWERK_CLOSING256 inline BrownEnds brown_ends(__m256i luma)
{
    static_assert(kBrownOffsetFrom == 32 && kBrownOffsetTo == 239, "the ends are slices 0, 1 and 15");
    BrownEnds ends;
    ends.low = _mm256_and_si256(luma, _mm256_set1_epi8(0x0F));
    ends.bit4 = _mm256_slli_epi16(luma, 3);
    ends.first = _mm256_cmpeq_epi8(_mm256_min_epu8(luma, _mm256_set1_epi8(31)), luma);
    ends.last = _mm256_cmpeq_epi8(_mm256_max_epu8(luma, _mm256_set1_epi8(static_cast<char>(240))), luma);
    return ends;
}

// The brown table's byte at each luma: the luma plus the offset, or the
// byte of the slice at the ends.
FILTERWERK_CLOSING256 inline __m256i brown_of(const uint8_t* table, uint8_t offset, __m256i luma,
                                              const BrownEnds& ends)
{
    auto slice = [&](int k) FILTERWERK_CLOSING256 {
        return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table + 16 * k)));
    };
    const __m256i first = _mm256_blendv_epi8(_mm256_shuffle_epi8(slice(0), ends.low),
                                             _mm256_shuffle_epi8(slice(1), ends.low), ends.bit4);
    const __m256i moved = _mm256_add_epi8(luma, _mm256_set1_epi8(static_cast<char>(offset)));
    return _mm256_blendv_epi8(_mm256_blendv_epi8(moved, first, ends.first), _mm256_shuffle_epi8(slice(15), ends.low),
                              ends.last);
}

// The closing of the planes r, g and b in place.
FILTERWERK_CLOSING256 inline void closing_planes256(__m256i& r, __m256i& g, __m256i& b, const RetroClosingTables& t)
{
    __m256i* const planes[3] = {&r, &g, &b};
    for (int c = 0; c < 3; ++c) {
        *planes[c] = avx2::lookup(avx2::load_table(t.balance[c]), *planes[c]);
    }
    const __m256i luma = avx2::luma_of_planes(r, g, b);
    if (t.brown_offsets_hold) {
        const BrownEnds ends = brown_ends(luma);
        for (int c = 0; c < 3; ++c) {
            *planes[c] = brown_mix256(*planes[c], brown_of(t.brown[c], t.brown_offset[c], luma, ends));
        }
        return;
    }
    for (int c = 0; c < 3; ++c) {
        *planes[c] = brown_mix256(*planes[c], avx2::lookup(avx2::load_table(t.brown[c]), luma));
    }
}

#undef FILTERWERK_CLOSING256

}  // namespace Filterwerk::retro_closing
