// The soft light of a picture and its high pass: plain loops, and AVX-512
// (x86-64-v4) and AVX2 forms in 16-bit lanes.
#include "effects-engine/src/blur/HighPassSoftLight.h"

#include <immintrin.h>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/blend/BlendArithmetic.h"
#include "effects-engine/src/blur/HighPassSoftLightBytes.h"
#include "effects-engine/src/lanes/PixelWords.h"
#include "effects-engine/src/lanes/RowBuild.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

namespace {

// Each output byte reads the input bytes of its own index only, so out may
// be either input (ivdep); integer arithmetic and the exact quotient of
// BlendArithmetic.h, so every clone gives the same bytes.
template <bool Detail>
FILTERWERK_FORM_BODY void plain_row_body(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n)
{
#pragma GCC ivdep
    for (int32_t x = 0; x < n; ++x) {
        for (int c = kRed; c <= kBlue; ++c) {
            const int32_t v = in[4 * x + c];
            const int32_t h = clamp_byte(v - blurred[4 * x + c] + 128);
            const int32_t t = quotient_65025((255 - 2 * h) * (255 - v) * v);
            out[4 * x + c] = clamp_byte(Detail ? (2 * v - t) / 2 : v - t);
        }
        out[4 * x + kAlpha] = Detail ? in[4 * x + kAlpha] : 255;
    }
}

template <bool Detail>
FILTERWERK_FORMS_ENTRY
void plain_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(plain_row_body<Detail>(in, blurred, out, n));
}

// 16 pixels at a time (HighPassSoftLightBytes.h), the tail in the plain loop.
template <bool Detail>
FILTERWERK_HALF_WORDS void avx512_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n)
{
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        _mm512_storeu_si512(out + 4 * x, half_words::soft_light_bytes<Detail>(_mm512_loadu_si512(in + 4 * x),
                                                                            _mm512_loadu_si512(blurred + 4 * x)));
    }
    plain_row<Detail>(in + 4 * x, blurred + 4 * x, out + 4 * x, n - x);
}

// soft_light_bytes (HighPassSoftLightBytes.h) on 32 bytes with AVX2, its
// steps one for one: the masks are bytes of all ones (bit 7 of h is the
// lightening, as vpblendvb reads it), the carry of the quotient by 65025 a
// 16-bit lane of all ones, which subtracted adds 1.
#define FILTERWERK_SOFT_LIGHT_AVX2 __attribute__((target("avx2"), always_inline)) inline

FILTERWERK_SOFT_LIGHT_AVX2 __m256i shift_half_avx2(__m256i v, __m256i h)
{
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i p = _mm256_mullo_epi16(_mm256_sub_epi16(full, v), v);
    const __m256i m = _mm256_abs_epi16(_mm256_sub_epi16(_mm256_add_epi16(h, h), full));
    const __m256i hi = _mm256_mulhi_epu16(p, m), lo = _mm256_mullo_epi16(p, m);
    const __m256i bound = _mm256_sub_epi16(_mm256_set1_epi16(-511), _mm256_mullo_epi16(hi, _mm256_set1_epi16(511)));
    const __m256i carry = _mm256_cmpeq_epi16(_mm256_max_epu16(lo, bound), lo);
    return _mm256_sub_epi16(hi, carry);
}

template <bool Detail>
FILTERWERK_SOFT_LIGHT_AVX2 __m256i soft_light_bytes_avx2(__m256i v, __m256i blurred)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i middle = _mm256_set1_epi8(static_cast<char>(128));
    const __m256i h = _mm256_subs_epu8(_mm256_adds_epu8(middle, _mm256_subs_epu8(v, blurred)), _mm256_subs_epu8(blurred, v));
    const __m256i q = _mm256_packus_epi16(shift_half_avx2(_mm256_unpacklo_epi8(v, zero), _mm256_unpacklo_epi8(h, zero)),
                                          shift_half_avx2(_mm256_unpackhi_epi8(v, zero), _mm256_unpackhi_epi8(h, zero)));
    const __m256i alpha = _mm256_set1_epi32(0xFF);
    if constexpr (Detail) {
        const __m256i up = _mm256_avg_epu8(q, zero);
        const __m256i result =
            _mm256_blendv_epi8(_mm256_subs_epu8(v, up), _mm256_adds_epu8(v, _mm256_sub_epi8(q, up)), h);
        return _mm256_blendv_epi8(result, v, alpha);
    } else {
        const __m256i result = _mm256_blendv_epi8(_mm256_subs_epu8(v, q), _mm256_adds_epu8(v, q), h);
        return _mm256_or_si256(result, alpha);
    }
}

// 8 pixels at a time, the tail in the plain loop.
template <bool Detail>
__attribute__((target("avx2"))) void avx2_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n)
{
    int32_t x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(blurred + 4 * x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x), soft_light_bytes_avx2<Detail>(v, b));
    }
    plain_row<Detail>(in + 4 * x, blurred + 4 * x, out + 4 * x, n - x);
}

template <bool Detail>
void soft_light_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, bool vector)
{
    const bool avx2 = isa_available(InstructionSet::avx2);
    if (vector && best_row_build() == RowBuild::wide) {
        avx512_row<Detail>(in, blurred, out, n);
    } else if (vector && avx2) {
        avx2_row<Detail>(in, blurred, out, n);
    } else {
        plain_row<Detail>(in, blurred, out, n);
    }
}

}  // namespace

void high_pass_soft_light_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, bool vector)
{
    soft_light_row<false>(in, blurred, out, n, vector);
}

void high_pass_detail_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, bool vector)
{
    soft_light_row<true>(in, blurred, out, n, vector);
}

}  // namespace Filterwerk
