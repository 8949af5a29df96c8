#pragma once
// Seafoam's settle (SeafoamSettle.h) of 32 pixels a step in 16-bit lanes
// (HalfWordLanes.h), for x86-64-v4 code: every value of the settle's formula
// is a non-negative integer below 2^16 (the largest sum below 4600), so the
// lanes hold it exactly and the quotient forms give the formula's
// quotients.
#include "effects-engine/src/lanes/ByteFractionLanes.h"
#include "effects-engine/src/lanes/HalfWordLanes.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::half_words {

FILTERWERK_HALF_WORDS inline __m512i by10(__m512i x) { return quotient<10, 16, 4600>(x); }

// The settle's first part, in place: each channel lifted around the
// pixel's lightness and mixed 1 : 4 with its clamped shift (e2, f2, m2), in
// fewer operations than the formula's (the test checks every colour). The
// lifted lightness is gl = l 324 / 255 = l + q below 128 and l - q + 69 from
// 128, with q = 69 l / 255 (324 = 255 + 69), so w = gl - l is q or 69 - q;
// then 6 l - 3 gl = 3 (l - w) and 2 l + (gl - l) 48 / 30 - gl = l + 3 w / 5
// (48 w / 30 = w + 3 w / 5 for an integer w). The clamped mixes read one
// byte each: (min(e + 107, 255) + 4 e) / 5 = e + min(21, (255 - e) / 5),
// (min(f + 37, 255) + 4 f) / 5 = f + min(7, (255 - f) / 5), and
// (max(m - 7, 0) + 4 m) / 5 is m less one from m = 1 and less two from 6.
// The fractions of bytes are single high multiplies (ByteFractionLanes.h).
FILTERWERK_HALF_WORDS inline void settle_shift_lanes(__m512i& r, __m512i& g, __m512i& b)
{
    const __m512i l = _mm512_srli_epi16(_mm512_add_epi16(max_of(r, g, b), min_of(r, g, b)), 1);
    const __m512i q = byte_fraction<69, 255>(l);
    const __m512i w = _mm512_mask_blend_epi16(_mm512_cmpge_epu16_mask(l, set(128)), q, _mm512_sub_epi16(set(69), q));
    const __m512i e = by10(_mm512_add_epi16(times(_mm512_sub_epi16(l, w), 3), times(r, 7)));
    const __m512i f = by10(_mm512_add_epi16(times(_mm512_add_epi16(l, byte_fraction<3, 5>(w)), 3), times(g, 7)));
    const __m512i m = by10(_mm512_add_epi16(times(_mm512_add_epi16(l, w), 3), times(b, 7)));
    r = _mm512_add_epi16(e, _mm512_min_epu16(byte_fraction<1, 5>(_mm512_sub_epi16(set(255), e)), set(21)));
    g = _mm512_add_epi16(f, _mm512_min_epu16(byte_fraction<1, 5>(_mm512_sub_epi16(set(255), f)), set(7)));
    const __m512i lowered = _mm512_subs_epu16(m, set(1));
    b = _mm512_mask_sub_epi16(lowered, _mm512_cmpge_epu16_mask(m, set(6)), lowered, set(1));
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
