// The soft light of a picture and its high pass: plain loops, and an AVX-512
// form in 16-bit lanes (x86-64-v4).
#include "effects-engine/src/HighPassSoftLight.h"

#include <immintrin.h>

#include "effects-engine/src/BlendArithmetic.h"
#include "effects-engine/src/HalfWordLanes.h"
#include "effects-engine/src/HighPassRow.h"
#include "effects-engine/src/PixelWords.h"
#include "effects-engine/src/RowBuild.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

namespace {

static_assert(kAlpha == 0, "the alpha masks below take byte 0 of every pixel");

// Each output byte reads the input bytes of its own index only, so out may
// be either input (ivdep); integer arithmetic and the exact quotient of
// BlendArithmetic.h, so every clone gives the same bytes.
template <bool Detail>
__attribute__((target_clones("avx2", "default"))) void plain_row(const uint8_t* in, const uint8_t* blurred,
                                                                 uint8_t* out, int32_t n)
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

// |t| = floor(|255 - 2 h| (255 - v) v / 65025), (255 - v) v <= 16256.
FILTERWERK_HALF_WORDS inline __m512i shift_half(__m512i v, __m512i h)
{
    using namespace half_words;
    const __m512i p = _mm512_mullo_epi16(_mm512_sub_epi16(set(255), v), v);
    return by65025_of_product(p, _mm512_abs_epi16(_mm512_sub_epi16(_mm512_add_epi16(h, h), set(255))));
}

// |t| of 64 bytes (at most 63 each): the bytes widened to 16-bit lanes
// 128-bit lane by lane and packed back in the same order.
FILTERWERK_HALF_WORDS inline __m512i soft_light_shifts(__m512i v, __m512i h)
{
    const __m512i zero = _mm512_setzero_si512();
    return _mm512_packus_epi16(shift_half(_mm512_unpacklo_epi8(v, zero), _mm512_unpacklo_epi8(h, zero)),
                               shift_half(_mm512_unpackhi_epi8(v, zero), _mm512_unpackhi_epi8(h, zero)));
}

// t = |t| where h < 128 (255 - 2 h > 0), -|t| where h >= 128 (its top bit
// set). Soft light: clamp(v - t), a saturating subtraction or addition of
// |t|. Detail: for t = q >= 0, (2 v - q) / 2 truncated and clamped is
// v - ceil(q / 2) clamped at 0 (a negative 2 v - q gives a negative
// v - ceil(q / 2) too); for t = -q it is v + floor(q / 2) clamped at 255;
// ceil(q / 2) is the byte average of q and 0, floor(q / 2) q less it.
template <bool Detail>
FILTERWERK_HALF_WORDS void avx512_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n)
{
    constexpr __mmask64 kAlphaBytes = 0x1111111111111111ull;
    const __m512i zero = _mm512_setzero_si512();
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m512i v = _mm512_loadu_si512(in + 4 * x);
        const __m512i h = high_pass_bytes(v, _mm512_loadu_si512(blurred + 4 * x));
        const __mmask64 lightens = _mm512_movepi8_mask(h);
        const __m512i q = soft_light_shifts(v, h);
        __m512i result;
        if constexpr (Detail) {
            const __m512i up = _mm512_avg_epu8(q, zero);
            result = _mm512_mask_blend_epi8(lightens, _mm512_subs_epu8(v, up),
                                            _mm512_adds_epu8(v, _mm512_sub_epi8(q, up)));
            result = _mm512_mask_blend_epi8(kAlphaBytes, result, v);
        } else {
            result = _mm512_mask_blend_epi8(lightens, _mm512_subs_epu8(v, q), _mm512_adds_epu8(v, q));
            result = _mm512_mask_blend_epi8(kAlphaBytes, result, _mm512_set1_epi8(static_cast<char>(255)));
        }
        _mm512_storeu_si512(out + 4 * x, result);
    }
    plain_row<Detail>(in + 4 * x, blurred + 4 * x, out + 4 * x, n - x);
}

}  // namespace

void high_pass_soft_light_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, bool vector)
{
    if (vector && best_row_build() == RowBuild::wide) {
        avx512_row<false>(in, blurred, out, n);
        return;
    }
    plain_row<false>(in, blurred, out, n);
}

void high_pass_detail_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, bool vector)
{
    if (vector && best_row_build() == RowBuild::wide) {
        avx512_row<true>(in, blurred, out, n);
        return;
    }
    plain_row<true>(in, blurred, out, n);
}

}  // namespace Filterwerk
