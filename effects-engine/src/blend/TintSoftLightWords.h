#pragma once
// tint_soft_light (BlendArithmetic.h) in 16-bit lanes, for the x86-64-v4
// row functions of HalfWordLanes.h.
#include <immintrin.h>

#include "effects-engine/src/lanes/HalfWordLanes.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::half_words {

// tint_soft_light of the bytes v over the bytes g in 16-bit lanes. With s =
// 255 - 2 g and P = (255 - v) v <= 16256, the quotient trunc(s P / 65025)
// is sign(s) q with q = floor(|s| P / 65025) (by65025_of_product), and q <=
// 16256 x 255 / 65025 < 64. The clamp to 255 never acts and 10 v - 4 q is
// never negative: q <= 255 P / 65025 = (255 - v) v / 255 <= 255 - v and <= v
// (TintSoftLightRowTest checks every pair of bytes). So the tint is
//   s > 0: floor((10 v - 4 q) / 10) = v - ceil(2 q / 5) = v - floor(2 (q + 2) / 5),
//   s <= 0: floor((10 v + 4 q) / 10) = v + floor(2 q / 5),
// and floor(2 x / 5) is the high half of x 26215 for 0 <= x < 21845 (26215 /
// 65536 exceeds 2 / 5 by less than x 0.6 / 65536 < 1 / 5, the least gap of 2
// x / 5 below the next whole number).
FILTERWERK_HALF_WORDS inline __m512i two_fifths(__m512i x) { return _mm512_mulhi_epu16(x, set(26215)); }

FILTERWERK_HALF_WORDS inline __m512i tint_product(__m512i v)
{
    return _mm512_mullo_epi16(_mm512_sub_epi16(set(255), v), v);
}

FILTERWERK_HALF_WORDS inline __m512i tint_soft_light_words(__m512i v, __m512i g)
{
    const __m512i s = _mm512_sub_epi16(set(255), _mm512_add_epi16(g, g));
    const __m512i q = by65025_of_product(tint_product(v), _mm512_abs_epi16(s));
    const __mmask32 positive = _mm512_cmpgt_epi16_mask(s, _mm512_setzero_si512());
    const __m512i d = two_fifths(_mm512_mask_add_epi16(q, positive, q, set(2)));
    return _mm512_mask_sub_epi16(_mm512_add_epi16(v, d), positive, v, d);
}

// tint_soft_light_words where every g is at least 128 (so s < 0, |s| = 2 g -
// 255) or at most 127 (so s > 0): the same steps without the sign's mask,
// given g or the size |s| (tint_soft_light_lighter, which g >= 128 gives,
// and tint_soft_light_darker).
FILTERWERK_HALF_WORDS inline __m512i tint_soft_light_lighter(__m512i v, __m512i size)
{
    return _mm512_add_epi16(v, two_fifths(by65025_of_product(tint_product(v), size)));
}
FILTERWERK_HALF_WORDS inline __m512i tint_soft_light_darker(__m512i v, __m512i size)
{
    const __m512i q = by65025_of_product(tint_product(v), size);
    return _mm512_sub_epi16(v, two_fifths(_mm512_add_epi16(q, set(2))));
}

}  // namespace Filterwerk::half_words

#pragma GCC diagnostic pop
