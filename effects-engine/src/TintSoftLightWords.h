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
// is sign(s) floor(|s| P / 65025). |s| P < 2^22 is hi 2^16 + lo (its high
// and low 16-bit halves, hi <= 63) = hi 65025 + (511 hi + lo), and 511 hi +
// lo < 2 x 65025, so the floor is hi, plus one where lo >= 65025 - 511 hi
// (at least 32832: an unsigned 16-bit compare). 10 v -+ 4 q lies in
// 0..2806, within the 16-bit form of the division by 10.
FILTERWERK_HALF_WORDS inline __m512i tint_soft_light_words(__m512i v, __m512i g)
{
    const __m512i s = _mm512_sub_epi16(set(255), _mm512_add_epi16(g, g));
    const __m512i product = _mm512_mullo_epi16(_mm512_sub_epi16(set(255), v), v), size = _mm512_abs_epi16(s);
    const __m512i lo = _mm512_mullo_epi16(size, product), hi = _mm512_mulhi_epu16(size, product);
    // -511 is 65025 modulo 2^16.
    const __mmask32 carry = _mm512_cmpge_epu16_mask(lo, _mm512_sub_epi16(set(-511), times(hi, 511)));
    const __m512i four_q = _mm512_slli_epi16(_mm512_mask_add_epi16(hi, carry, hi, set(1)), 2);
    const __m512i ten_v = times(v, 10);
    const __mmask32 negative = _mm512_cmplt_epi16_mask(s, _mm512_setzero_si512());
    const __m512i dividend = _mm512_mask_add_epi16(_mm512_sub_epi16(ten_v, four_q), negative, ten_v, four_q);
    return _mm512_min_epu16(quotient<10, 19, 2806>(dividend), set(255));
}

}  // namespace Filterwerk::half_words

#pragma GCC diagnostic pop
