// The soft light of a picture and its high pass: plain loops, and an AVX-512
// form in 16-bit lanes (x86-64-v4).
#include "effects-engine/src/HighPassSoftLight.h"

#include <immintrin.h>

#include "effects-engine/src/BlendArithmetic.h"
#include "effects-engine/src/HighPassSoftLightBytes.h"
#include "effects-engine/src/PixelWords.h"
#include "effects-engine/src/RowBuild.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

namespace {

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
