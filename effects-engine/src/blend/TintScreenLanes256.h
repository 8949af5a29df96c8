#pragma once
// tint_soft_light (TintSoftLightWords.h) and screen_gradient
// (ScreenGradientWords.h) with AVX2 on 16-bit lanes (HalfWordLanes256.h):
// the steps of the AVX-512 forms one for one, their masks as all-ones lanes,
// so the same integers (those headers say why each step is exact).
#include <immintrin.h>

#include "effects-engine/src/lanes/HalfWordLanes256.h"

namespace Filterwerk::lanes256 {

// floor(p m / 65025) for p m < 65025 x 2^16 (HalfWordLanes.h's form): the
// all-ones lanes of the carry's test subtract -1.
FILTERWERK_LANES256 __m256i by65025_of_product(__m256i p, __m256i m)
{
    const __m256i hi = _mm256_mulhi_epu16(p, m), lo = _mm256_mullo_epi16(p, m);
    return _mm256_sub_epi16(hi, at_least(lo, _mm256_sub_epi16(set(-511), times(hi, 511))));
}

FILTERWERK_LANES256 __m256i two_fifths(__m256i x) { return _mm256_mulhi_epu16(x, set(26215)); }

FILTERWERK_LANES256 __m256i tint_product(__m256i v) { return _mm256_mullo_epi16(_mm256_sub_epi16(set(255), v), v); }

FILTERWERK_LANES256 __m256i tint_soft_light_words(__m256i v, __m256i g)
{
    const __m256i s = _mm256_sub_epi16(set(255), _mm256_add_epi16(g, g));
    const __m256i q = by65025_of_product(tint_product(v), _mm256_abs_epi16(s));
    const __m256i positive = _mm256_cmpgt_epi16(s, _mm256_setzero_si256());
    const __m256i d = two_fifths(_mm256_add_epi16(q, _mm256_and_si256(positive, set(2))));
    return _mm256_blendv_epi8(_mm256_add_epi16(v, d), _mm256_sub_epi16(v, d), positive);
}

// Given the size |255 - 2 g| where every g is at least 128, or at most 127.
FILTERWERK_LANES256 __m256i tint_soft_light_lighter(__m256i v, __m256i size)
{
    return _mm256_add_epi16(v, two_fifths(by65025_of_product(tint_product(v), size)));
}
FILTERWERK_LANES256 __m256i tint_soft_light_darker(__m256i v, __m256i size)
{
    const __m256i q = by65025_of_product(tint_product(v), size);
    return _mm256_sub_epi16(v, two_fifths(_mm256_add_epi16(q, set(2))));
}

FILTERWERK_LANES256 __m256i screen_gradient_words(__m256i v, __m256i k, __m256i gc)
{
    const __m256i screen = _mm256_sub_epi16(_mm256_add_epi16(v, gc), by255(_mm256_mullo_epi16(gc, v)));
    const __m256i mixed =
        _mm256_add_epi16(_mm256_mullo_epi16(k, v), _mm256_mullo_epi16(_mm256_sub_epi16(set(255), k), screen));
    return _mm256_srli_epi16(_mm256_add_epi16(v, by255(mixed)), 1);
}

// Where every gradient byte is 255.
FILTERWERK_LANES256 __m256i screen_white_words(__m256i v, __m256i k)
{
    const __m256i mixed = _mm256_add_epi16(_mm256_sub_epi16(set(255), k), by255(_mm256_mullo_epi16(k, v)));
    return _mm256_srli_epi16(_mm256_add_epi16(v, mixed), 1);
}

// 16 bytes of a per-pixel row (weights, a plane) as 16-bit lanes in
// channel<K>'s order: pixels 0 .. 3 and 8 .. 11 in the low half, 4 .. 7 and
// 12 .. 15 in the high one.
FILTERWERK_LANES256 __m256i bytes_in_channel_order(const uint8_t* p)
{
    const __m256i words = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    return _mm256_permute4x64_epi64(words, 0xD8);
}

}  // namespace Filterwerk::lanes256
