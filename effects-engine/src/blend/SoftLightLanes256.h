#pragma once
// The radial gradient's soft light in 16-bit lanes with AVX2, 16 pixels a
// step: the steps of SoftLightLanes.h on 256-bit registers, each within
// 128-bit lanes, with the masks as all-ones lanes. Every value is the same
// integer as there (the ranges are given with those steps), so the bytes are
// the plain row's. For functions compiled for AVX2 (call them only where
// isa_available(InstructionSet::avx2)).
#include <immintrin.h>

#include "effects-engine/src/lanes/HalfWordLanes256.h"

// The lambdas' target (FILTERWERK_LANES256 holds an inline they cannot take).
#define FILTERWERK_SOFT_LIGHT_LAMBDA __attribute__((target("avx2"), always_inline))

namespace Filterwerk::lanes256 {

// 16 bytes of a per-pixel row (weights, gradient bytes) in 16-bit lanes in channel<K>'s order: pixels
// 0..3 and 8..11 in the low half, 4..7 and 12..15 in the high one.
FILTERWERK_LANES256 __m256i bytes_in_channel_order(const uint8_t* p)
{
    const __m256i words = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    return _mm256_permute4x64_epi64(words, 0xD8);
}

// All ones in the lanes where x > y, as signed 16-bit values.
FILTERWERK_LANES256 __m256i above_of(__m256i x, __m256i y) { return _mm256_cmpgt_epi16(x, y); }

// floor(n1 / d) and floor(n2 / d) for 16-bit n and 1 <= d <= 255 in 32-bit
// float lanes, by the rounded reciprocal of d raised one unit in its last
// place (soft_light_words::reciprocal_quotients).
FILTERWERK_LANES256 void reciprocal_quotients(__m256i d, __m256i& n1, __m256i& n2)
{
    const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi32(1);
    auto above = [&](__m256i d32) FILTERWERK_SOFT_LIGHT_LAMBDA {
        const __m256 rounded = _mm256_div_ps(_mm256_set1_ps(1.0f), _mm256_cvtepi32_ps(d32));
        return _mm256_castsi256_ps(_mm256_add_epi32(_mm256_castps_si256(rounded), one));
    };
    const __m256 low = above(_mm256_unpacklo_epi16(d, zero)), high = above(_mm256_unpackhi_epi16(d, zero));
    auto quotients = [&](__m256i n) FILTERWERK_SOFT_LIGHT_LAMBDA {
        const __m256i q_low =
            _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_unpacklo_epi16(n, zero)), low));
        const __m256i q_high =
            _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_unpackhi_epi16(n, zero)), high));
        return _mm256_packus_epi32(q_low, q_high);
    };
    n1 = quotients(n1);
    n2 = quotients(n2);
}

// soft_light_words::soft_light_hue_lanes: the hue of SoftLightHue.h at
// chroma c and luma l.
struct Hue256 {
    __m256i red, green, blue;
};

FILTERWERK_LANES256 Hue256 soft_light_hue(__m256i c, __m256i l)
{
    const __m256i mid = _mm256_mulhi_epu16(c, set(9 * 1425));
    const __m256i weights = _mm256_set1_epi32(9617 << 16 | 4899), half = _mm256_set1_epi32(8192);
    auto own_of = [&](__m256i pairs) FILTERWERK_SOFT_LIGHT_LAMBDA {
        return _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(pairs, weights), half), 14);
    };
    const __m256i own =
        _mm256_packus_epi32(own_of(_mm256_unpacklo_epi16(c, mid)), own_of(_mm256_unpackhi_epi16(c, mid)));
    const __m256i shift = _mm256_sub_epi16(l, own);  // signed
    const __m256i top = _mm256_add_epi16(c, shift);
    // l and own are bytes: a signed compare orders them.
    const __m256i below = above_of(own, l), above = above_of(top, set(255));
    const __m256i d = _mm256_sub_epi16(c, own), rest = _mm256_sub_epi16(set(255), l);
    const __m256i d_less_one = _mm256_sub_epi16(d, set(1));
    // The quotients only where a lane clips; the others take neither.
    __m256i q1 = _mm256_setzero_si256(), q2 = q1;
    if (!_mm256_testz_si256(_mm256_or_si256(below, above), _mm256_or_si256(below, above))) {
        const __m256i divisor = _mm256_blendv_epi8(_mm256_blendv_epi8(set(1), d, above), own, below);
        q1 = _mm256_blendv_epi8(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(own, mid), rest), d_less_one),
                                _mm256_mullo_epi16(l, c), below);
        q2 = _mm256_blendv_epi8(_mm256_add_epi16(_mm256_mullo_epi16(own, rest), d_less_one),
                                _mm256_mullo_epi16(l, mid), below);
        reciprocal_quotients(divisor, q1, q2);
    }
    Hue256 hue;
    hue.red = _mm256_blendv_epi8(_mm256_blendv_epi8(top, set(255), above), q1, below);
    hue.green = _mm256_blendv_epi8(
        _mm256_blendv_epi8(_mm256_add_epi16(mid, shift), _mm256_sub_epi16(l, q1), above), q2, below);
    hue.blue = _mm256_andnot_si256(below, _mm256_blendv_epi8(shift, _mm256_sub_epi16(l, q2), above));
    return hue;
}

// half_words::by65025_of_product: floor(p m / 65025) for p <= 16256 and m
// <= 255, the high half plus one where the low half is at least 65025 - 511
// times it (modulo 2^16).
FILTERWERK_LANES256 __m256i by65025_of_product(__m256i p, __m256i m)
{
    const __m256i hi = _mm256_mulhi_epu16(p, m), lo = _mm256_mullo_epi16(p, m);
    // 511 hi as a shift and a subtraction (modulo 2^16 alike), sparing the
    // multiplier.
    const __m256i hi511 = _mm256_sub_epi16(_mm256_slli_epi16(hi, 9), hi);
    const __m256i carry = at_least(lo, _mm256_sub_epi16(set(-511), hi511));
    return _mm256_sub_epi16(hi, carry);
}

// soft_light_words::soft_light_lanes: the byte v mixed 49 : 51 with the
// hue's byte h, then soft_light_gradient at weight k for the gradient
// colour's byte gc. s = 2 gc - 255 is odd, never 0, so vpsignw gives t, q
// with the sign of s. The mix's sum 49 h + 51 v is one multiply-add of the
// byte pairs (h, v) (bytes in 16-bit lanes, the weights signed bytes; at
// most 25500, no saturation).
FILTERWERK_LANES256 __m256i soft_light(__m256i v, __m256i h, __m256i k, __m256i gc)
{
    const __m256i pairs = _mm256_or_si256(h, _mm256_slli_epi16(v, 8));
    const __m256i m = quotient<100, 22, 25500>(_mm256_maddubs_epi16(pairs, set(51 << 8 | 49)));
    const __m256i p = _mm256_mullo_epi16(_mm256_sub_epi16(set(255), m), m);
    const __m256i s = _mm256_sub_epi16(_mm256_slli_epi16(gc, 1), set(255));
    const __m256i t = _mm256_sign_epi16(by65025_of_product(p, _mm256_abs_epi16(s)), s);
    // k t + 64 x 255 + 1 lies in 256..32386: its high multiply by 257 is the
    // quotient by 255 of the sum without the 1 (SuccessorBy255.h).
    const __m256i lifted = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(k, t), set(64 * 255 + 1)), set(257));
    const __m256i tail = quotient<5, 16, 1275>(_mm256_sub_epi16(_mm256_slli_epi16(lifted, 2), set(1)));
    return _mm256_add_epi16(_mm256_sub_epi16(m, set(51)), tail);
}

}  // namespace Filterwerk::lanes256

#undef FILTERWERK_SOFT_LIGHT_LAMBDA
