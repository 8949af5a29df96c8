#pragma once
// Building blocks of per-pixel passes in 16-bit lanes with AVX2, 16 pixels a
// step: HalfWordLanes.h's steps on 256-bit registers. Every one of them
// works within 128-bit lanes, so each 128-bit half here holds what a 128-bit
// lane of the AVX-512 forms holds (four pixels of the first block of eight,
// then four of the second), and the same steps give the same integers. For
// functions compiled for AVX2 (call them only where
// isa_available(InstructionSet::avx2)).
#include <immintrin.h>

#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/lanes/ByteFractionLanes.h"
#include "effects-engine/src/lanes/ByteQuotients.h"

#define FILTERWERK_LANES256 __attribute__((target("avx2"), always_inline)) inline

namespace Filterwerk::lanes256 {

FILTERWERK_LANES256 __m256i set(int16_t k) { return _mm256_set1_epi16(k); }

template <int32_t D, int32_t Shift, int32_t Limit>
FILTERWERK_LANES256 __m256i quotient(__m256i x)
{
    constexpr QuotientForm form = quotient_form(D, Shift);
    static_assert(Shift >= 16 && form.multiplier < 65536 && form.limit >= Limit && Limit < 65536,
                  "the form's domain does not cover the caller's sums");
    const __m256i high = _mm256_mulhi_epu16(x, set(static_cast<int16_t>(form.multiplier)));
    if constexpr (Shift == 16) {
        return high;
    } else {
        return _mm256_srli_epi16(high, Shift - 16);
    }
}

FILTERWERK_LANES256 __m256i times(__m256i x, int16_t k) { return _mm256_mullo_epi16(x, set(k)); }
FILTERWERK_LANES256 __m256i by255(__m256i x) { return quotient<255, 23, 65025>(x); }

FILTERWERK_LANES256 __m256i max_of(__m256i r, __m256i g, __m256i b)
{
    return _mm256_max_epu16(r, _mm256_max_epu16(g, b));
}
FILTERWERK_LANES256 __m256i min_of(__m256i r, __m256i g, __m256i b)
{
    return _mm256_min_epu16(r, _mm256_min_epu16(g, b));
}

// All ones in the lanes where x >= y, as unsigned 16-bit values.
FILTERWERK_LANES256 __m256i at_least(__m256i x, __m256i y) { return _mm256_cmpeq_epi16(_mm256_max_epu16(x, y), x); }

template <int32_t A, int32_t D>
FILTERWERK_LANES256 __m256i byte_fraction(__m256i x)
{
    constexpr int32_t m = half_words::byte_fraction_multiplier(A, D);
    static_assert(m >= 0, "a / d is not one high multiply on bytes");
    return _mm256_mulhi_epu16(x, set(static_cast<int16_t>(m)));
}

// Byte K of the pixels of block a and then block b (8 pixels each) in
// 16-bit lanes.
template <int K>
FILTERWERK_LANES256 __m256i channel(__m256i a, __m256i b)
{
    const __m256i in_lane = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(0x80808000u | K)),
                                             _mm256_setr_epi32(0, 4, 8, 12, 0, 4, 8, 12));
    return _mm256_packus_epi32(_mm256_shuffle_epi8(a, in_lane), _mm256_shuffle_epi8(b, in_lane));
}

// hsv_saturation(u, v) with the same float quotient in 32-bit lanes.
FILTERWERK_LANES256 __m256i saturation_of_half(__m256i u, __m256i v)
{
    const __m256 at = _mm256_cvtepi32_ps(_mm256_max_epi32(u, _mm256_set1_epi32(1)));
    const __m256i reciprocal = _mm256_cvttps_epi32(_mm256_div_ps(_mm256_set1_ps(1044480.0f), at));
    const __m256i product = _mm256_mullo_epi32(_mm256_sub_epi32(u, v), reciprocal);
    return _mm256_srli_epi32(_mm256_add_epi32(product, _mm256_set1_epi32(2048)), 12);
}
FILTERWERK_LANES256 __m256i saturation(__m256i max, __m256i min)
{
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi32(
        saturation_of_half(_mm256_unpacklo_epi16(max, zero), _mm256_unpacklo_epi16(min, zero)),
        saturation_of_half(_mm256_unpackhi_epi16(max, zero), _mm256_unpackhi_epi16(min, zero)));
}

// Stores the 16 pixels of blocks a and b with red, green and blue (bytes in
// 16-bit lanes, in the pairs' order) and alpha from a and b.
FILTERWERK_LANES256 void store_pixels(uint8_t* out, __m256i a, __m256i b, __m256i red, __m256i green, __m256i blue)
{
    const __m256i first = _mm256_slli_epi16(red, 8), second = _mm256_or_si256(green, _mm256_slli_epi16(blue, 8));
    const __m256i alpha = _mm256_set1_epi32(0xFF);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_or_si256(_mm256_unpacklo_epi16(first, second), _mm256_and_si256(a, alpha)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32),
                        _mm256_or_si256(_mm256_unpackhi_epi16(first, second), _mm256_and_si256(b, alpha)));
}

FILTERWERK_LANES256 __m256i load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

}  // namespace Filterwerk::lanes256
