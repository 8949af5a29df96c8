#pragma once
// luma_of (SharedFilters.h) of bytes in 16-bit lanes, for the x86-64-v4 row
// functions of HalfWordLanes.h: the weighted sums need 32 bits, which
// vpmaddwd gives from pairs of 16-bit words at once.
#include <immintrin.h>

#include <cstdint>

#include "effects-engine/src/HalfWordLanes.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::half_words {

// Each 32-bit lane the 16-bit words low and high, for vpmaddwd.
FILTERWERK_HALF_WORDS inline __m512i word_pair(int32_t low, int32_t high)
{
    return _mm512_set1_epi32(static_cast<int32_t>((static_cast<uint32_t>(low) & 0xFFFFu) |
                                                  static_cast<uint32_t>(high) << 16));
}

// A sum of the pairs of 16-bit words rg and b1 with their weights, to 32
// bits (vpmaddwd of each, added), shifted right by shift. The unpacks of
// 16-bit lanes into such pairs and the signed pack back keep the lanes'
// order.
FILTERWERK_HALF_WORDS inline __m512i pair_sum(__m512i rg, __m512i b1, __m512i rg_weights, __m512i b1_weights,
                                              int shift)
{
    return _mm512_srai_epi32(_mm512_add_epi32(_mm512_madd_epi16(rg, rg_weights), _mm512_madd_epi16(b1, b1_weights)),
                             shift);
}

// luma_of: (4899 r + 9617 g + 1868 b + 8192) >> 14, the lanes' halves
// widened in pairs (r, g) and (b, 1).
FILTERWERK_HALF_WORDS inline __m512i luma_of_words(__m512i r, __m512i g, __m512i b)
{
    const __m512i one = set(1), red_green = word_pair(4899, 9617), blue_one = word_pair(1868, 8192);
    return _mm512_packs_epi32(
        pair_sum(_mm512_unpacklo_epi16(r, g), _mm512_unpacklo_epi16(b, one), red_green, blue_one, 14),
        pair_sum(_mm512_unpackhi_epi16(r, g), _mm512_unpackhi_epi16(b, one), red_green, blue_one, 14));
}

}  // namespace Filterwerk::half_words

#pragma GCC diagnostic pop
