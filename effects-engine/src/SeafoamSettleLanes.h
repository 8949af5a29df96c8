#pragma once
// Seafoam's settle (SeafoamSettle.h) of 32 pixels a step in 16-bit lanes
// (HalfWordLanes.h), for x86-64-v4 code: every value of the settle's formula
// is a non-negative integer below 2^16 (the largest product is 127 x 324 =
// 41148, the largest sum below 4600), so the lanes hold it exactly and the
// quotient forms give the formula's quotients.
#include "effects-engine/src/HalfWordLanes.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::half_words {

FILTERWERK_HALF_WORDS inline __m512i by10(__m512i x) { return quotient<10, 16, 4600>(x); }

// The settle's first part, in place: each channel lifted around the
// pixel's lightness and mixed 1 : 4 with its clamped shift (e2, f2, m2).
FILTERWERK_HALF_WORDS inline void settle_shift_lanes(__m512i& r, __m512i& g, __m512i& b)
{
    const __m512i l = _mm512_srli_epi16(_mm512_add_epi16(max_of(r, g, b), min_of(r, g, b)), 1);
    const __mmask32 upper = _mm512_cmpge_epu16_mask(l, set(128));
    const __m512i lq =
        quotient<255, 23, 127 * 324>(_mm512_mullo_epi16(l, _mm512_mask_blend_epi16(upper, set(324), set(69))));
    const __m512i gl = _mm512_mask_blend_epi16(upper, lq, _mm512_add_epi16(_mm512_sub_epi16(l, lq), set(69)));
    const __m512i e = by10(_mm512_sub_epi16(_mm512_add_epi16(times(l, 6), times(r, 7)), times(gl, 3)));
    const __m512i lifted = quotient<30, 20, 255 * 48>(times(_mm512_sub_epi16(gl, l), 48));
    const __m512i f = by10(_mm512_add_epi16(
        times(_mm512_sub_epi16(_mm512_add_epi16(_mm512_slli_epi16(l, 1), lifted), gl), 3), times(g, 7)));
    const __m512i m = by10(_mm512_add_epi16(times(gl, 3), times(b, 7)));
    r = by5(_mm512_add_epi16(_mm512_min_epu16(_mm512_add_epi16(e, set(107)), set(255)), _mm512_slli_epi16(e, 2)));
    g = by5(_mm512_add_epi16(_mm512_min_epu16(_mm512_add_epi16(f, set(37)), set(255)), _mm512_slli_epi16(f, 2)));
    b = by5(_mm512_add_epi16(_mm512_subs_epu16(m, set(7)), _mm512_slli_epi16(m, 2)));
}

// The settle's last part, in place: the shifted channels mixed 3 : 7 with
// their value-and-saturation base colour, given their value u and its
// saturation s.
FILTERWERK_HALF_WORDS inline void settle_base_lanes(__m512i& r, __m512i& g, __m512i& b, __m512i u, __m512i s)
{
    const __m512i low = by255(_mm512_mullo_epi16(_mm512_sub_epi16(set(255), s), u));
    r = by10(_mm512_add_epi16(times(u, 3), times(r, 7)));
    g = by10(_mm512_add_epi16(times(low, 3), times(g, 7)));
    b = by10(_mm512_add_epi16(times(low, 3), times(b, 7)));
}

// Red, green and blue bytes of 32 pixels settled, in place.
FILTERWERK_HALF_WORDS inline void settle_lanes(__m512i& r, __m512i& g, __m512i& b)
{
    settle_shift_lanes(r, g, b);
    const __m512i u = max_of(r, g, b);
    settle_base_lanes(r, g, b, u, saturation(u, min_of(r, g, b)));
}

}  // namespace Filterwerk::half_words

#pragma GCC diagnostic pop
