#pragma once
// tint_soft_light (BlendArithmetic.h) in 16-bit lanes, for the x86-64-v4
// row functions of HalfWordLanes.h.
#include <immintrin.h>

#include "effects-engine/src/HalfWordLanes.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::half_words {

// tint_soft_light of the bytes v over the bytes g in 16-bit lanes. With s =
// 255 - 2 g and P = (255 - v) v <= 16256, the quotient trunc(s P / 65025)
// is sign(s) floor(|s| P / 65025) (by65025_of_product). 10 v -+ 4 q lies in
// 0..2806, within the 16-bit form of the division by 10. The clamp to 255
// never acts: q <= 255 P / 65025 = (255 - v) v / 255 <= 255 - v, so the
// quotient is at most v + 4 (255 - v) / 10 <= 255 (TintSoftLightRowTest
// checks every pair of bytes).
FILTERWERK_HALF_WORDS inline __m512i tint_soft_light_words(__m512i v, __m512i g)
{
    const __m512i s = _mm512_sub_epi16(set(255), _mm512_add_epi16(g, g));
    const __m512i product = _mm512_mullo_epi16(_mm512_sub_epi16(set(255), v), v), size = _mm512_abs_epi16(s);
    const __m512i four_q = _mm512_slli_epi16(by65025_of_product(product, size), 2);
    const __m512i ten_v = times(v, 10);
    const __mmask32 negative = _mm512_cmplt_epi16_mask(s, _mm512_setzero_si512());
    const __m512i dividend = _mm512_mask_add_epi16(_mm512_sub_epi16(ten_v, four_q), negative, ten_v, four_q);
    return quotient<10, 19, 2806>(dividend);
}

}  // namespace Filterwerk::half_words

#pragma GCC diagnostic pop
