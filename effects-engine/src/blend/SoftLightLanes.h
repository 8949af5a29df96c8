#pragma once
// The radial gradient's soft light (soft_light_row of RadialGradient.cpp:
// the hue of SoftLightHue.h mixed 49 : 51 with the pixel, then
// soft_light_gradient of BlendArithmetic.h) in 16-bit lanes, for functions
// compiled for x86-64-v4: the gradient's 32-pixel pass and retro's byte
// planes share it. Every value below is an integer that fits its lane (the
// ranges are given with each), and every quotient equals its scalar form,
// so all give the same bytes (tests compare them on every colour).
#include <immintrin.h>

#include "effects-engine/src/lanes/HalfWordLanes.h"
#include "effects-engine/src/lanes/SuccessorBy255.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::soft_light_words {

// floor(n1 / d) and floor(n2 / d) for 16-bit n and 1 <= d <= 255, as
// reciprocal_quotient with reciprocal_above(d), in 32-bit float lanes.
FILTERWERK_HALF_WORDS inline void reciprocal_quotients(__m512i d, __m512i& n1, __m512i& n2)
{
    const __m512i zero = _mm512_setzero_si512(), one = _mm512_set1_epi32(1);
    auto above = [&](__m512i d32) FILTERWERK_HALF_WORDS {
        const __m512 rounded = _mm512_div_ps(_mm512_set1_ps(1.0f), _mm512_cvtepi32_ps(d32));
        return _mm512_castsi512_ps(_mm512_add_epi32(_mm512_castps_si512(rounded), one));
    };
    const __m512 low = above(_mm512_unpacklo_epi16(d, zero)), high = above(_mm512_unpackhi_epi16(d, zero));
    auto quotients = [&](__m512i n) FILTERWERK_HALF_WORDS {
        const __m512i q_low = _mm512_cvttps_epi32(_mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_unpacklo_epi16(n, zero)), low));
        const __m512i q_high =
            _mm512_cvttps_epi32(_mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_unpackhi_epi16(n, zero)), high));
        return _mm512_packus_epi32(q_low, q_high);
    };
    n1 = quotients(n1);
    n2 = quotients(n2);
}

// soft_light_hue in 16-bit lanes, the chroma c and luma l given. mid and own
// are its own; own lies between mid and c (BlendArithmeticTest's check of
// every pair rests on the same ranges). Where the shifted colour is below
// 0, the hue is (l c / own, l mid / own, 0) (products of bytes). Where it is
// above 255, with d = c - own (at least 256 - l there): the dividend
// l d + (ch - l) (255 - l) of each other channel ch = mid + l - own and
// l - own, whose quotient by d is l less the ceiling of (l - ch) (255 - l) /
// d, as ch <= l; those are the floors of (own - mid) (255 - l) + d - 1 and
// own (255 - l) + d - 1 by d, at most 65025 + 254.
struct WideHue {
    __m512i red, green, blue;
};

FILTERWERK_HALF_WORDS inline WideHue soft_light_hue_lanes(__m512i c, __m512i l)
{
    using namespace half_words;
    const __m512i mid = _mm512_mulhi_epu16(c, set(9 * 1425));
    const __m512i weights = _mm512_set1_epi32(9617 << 16 | 4899), half = _mm512_set1_epi32(8192);
    auto own_of = [&](__m512i pairs) FILTERWERK_HALF_WORDS {
        return _mm512_srli_epi32(_mm512_add_epi32(_mm512_madd_epi16(pairs, weights), half), 14);
    };
    const __m512i own =
        _mm512_packus_epi32(own_of(_mm512_unpacklo_epi16(c, mid)), own_of(_mm512_unpackhi_epi16(c, mid)));
    const __m512i shift = _mm512_sub_epi16(l, own);  // signed
    const __m512i top = _mm512_add_epi16(c, shift);
    const __mmask32 below = _mm512_cmplt_epu16_mask(l, own);
    const __mmask32 above = _mm512_cmpgt_epi16_mask(top, set(255));
    const __m512i d = _mm512_sub_epi16(c, own), rest = _mm512_sub_epi16(set(255), l);
    const __m512i d_less_one = _mm512_sub_epi16(d, set(1));
    // The quotients only where a lane clips (often none in a step of a
    // photograph); the others take neither.
    __m512i q1 = _mm512_setzero_si512(), q2 = q1;
    if ((below | above) != 0) {
        const __m512i divisor = _mm512_mask_blend_epi16(below, _mm512_mask_blend_epi16(above, set(1), d), own);
        q1 = _mm512_mask_blend_epi16(
            below, _mm512_add_epi16(_mm512_mullo_epi16(_mm512_sub_epi16(own, mid), rest), d_less_one),
            _mm512_mullo_epi16(l, c));
        q2 = _mm512_mask_blend_epi16(below, _mm512_add_epi16(_mm512_mullo_epi16(own, rest), d_less_one),
                                     _mm512_mullo_epi16(l, mid));
        reciprocal_quotients(divisor, q1, q2);
    }
    WideHue hue;
    hue.red = _mm512_mask_blend_epi16(below, _mm512_mask_blend_epi16(above, top, set(255)), q1);
    hue.green = _mm512_mask_blend_epi16(
        below, _mm512_mask_blend_epi16(above, _mm512_add_epi16(mid, shift), _mm512_sub_epi16(l, q1)), q2);
    hue.blue = _mm512_maskz_mov_epi16(~below, _mm512_mask_blend_epi16(above, shift, _mm512_sub_epi16(l, q2)));
    return hue;
}

// soft_light_gradient of the byte v mixed 49 : 51 with the hue's byte h, at
// weight k, for the gradient colour's byte gc. m (at most 255) and (255 - m)
// m (at most 16256) fit; their product with |s| = |2 gc - 255| does not,
// but its quotient by 65025 (below 64) does (by65025_of_product).
// k t + 64 x 255 lies in 255..32385 (its quotient by 255 the high half of
// its successor's product, SuccessorBy255.h), so lifted lies in 1..127,
// and 4 lifted - 1 in 3..507. The result is m - 51 + (4 lifted - 1) / 5.

// s = 2 gc - 255 (odd, within +-255), and lifted from q = floor((255 - m) m
// |s| / 65025) at weight k: t is q with the sign of s.
FILTERWERK_HALF_WORDS inline __m512i gradient_scale(__m512i gc)
{
    return _mm512_sub_epi16(_mm512_slli_epi16(gc, 1), half_words::set(255));
}
FILTERWERK_HALF_WORDS inline __m512i lifted_of(__m512i q, __m512i s, __m512i k)
{
    using namespace half_words;
    const __m512i t = _mm512_mask_sub_epi16(q, _mm512_movepi16_mask(s), _mm512_setzero_si512(), q);
    return by255_of_successor(_mm512_add_epi16(_mm512_mullo_epi16(k, t), set(64 * 255 + 1)));
}

FILTERWERK_HALF_WORDS inline __m512i soft_light_lanes(__m512i v, __m512i h, __m512i k, __m512i gc)
{
    using namespace half_words;
    // The sum 49 h + 51 v is at most 25500.
    const __m512i m = quotient<100, 22, 25500>(_mm512_add_epi16(times(h, 49), times(v, 51)));
    const __m512i p = _mm512_mullo_epi16(_mm512_sub_epi16(set(255), m), m);
    const __m512i s = gradient_scale(gc);
    const __m512i lifted = lifted_of(by65025_of_product(p, _mm512_abs_epi16(s)), s, k);
    const __m512i tail = by5(_mm512_sub_epi16(_mm512_slli_epi16(lifted, 2), set(1)));
    return _mm512_add_epi16(_mm512_sub_epi16(m, set(51)), tail);
}

// The soft light of channel lanes r, g and b (bytes in 16-bit lanes) whose
// luma is l, at the weights k and the gradient colour's bytes gr, gg, gb.
struct Blended {
    __m512i red, green, blue;
};

FILTERWERK_HALF_WORDS inline Blended soft_light_of_channels(__m512i r, __m512i g, __m512i b, __m512i l, __m512i k,
                                                            __m512i gr, __m512i gg, __m512i gb)
{
    using namespace half_words;
    const __m512i c = _mm512_sub_epi16(max_of(r, g, b), min_of(r, g, b));
    const WideHue hue = soft_light_hue_lanes(c, l);
    return {soft_light_lanes(r, hue.red, k, gr), soft_light_lanes(g, hue.green, k, gg),
            soft_light_lanes(b, hue.blue, k, gb)};
}

}  // namespace Filterwerk::soft_light_words

#pragma GCC diagnostic pop
