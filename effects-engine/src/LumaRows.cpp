// The plain builds are vectorised loops of the formula. The x86-64-v4 build
// works 16 pixels a step with vpmaddwd, which multiplies 16-bit halves and
// adds each pair into a 32-bit lane: a pixel word masked with 0x00FF00FF
// holds (alpha, green) in its halves, shifted down by a byte (red, blue), so
// two of them give r 4899 + b 1868 and 0 a + g 9617, the luma sum whole, in
// place of three 32-bit multiplies. Lumas (0 .. 255) of two rows packed as
// halves then take their two weights with one more vpmaddwd. Every product
// and sum is the same integer as the formula's (bytes and weights fit int16,
// the sums 32 bits), so the bytes do not change.
#include "effects-engine/src/LumaRows.h"

#include <immintrin.h>

#include "effects-engine/src/LumaWords.h"

#include "effects-engine/src/PixelWords.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

namespace {

__attribute__((target_clones("avx2", "default"))) void plain_luma(const uint8_t* __restrict in,
                                                                   uint8_t* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t v = load_pixel(in + 4 * x);
        out[x] = static_cast<uint8_t>(luma_of(channel(v, kRed), channel(v, kGreen), channel(v, kBlue)));
    }
}

__attribute__((target_clones("avx2", "default"))) void plain_sums(const uint8_t* __restrict r0,
                                                                   const uint8_t* __restrict r1,
                                                                   const uint8_t* __restrict r2,
                                                                   const uint8_t* __restrict r3, const int32_t* weight,
                                                                   int32_t* __restrict sums, int32_t n)
{
    const int32_t w0 = weight[0], w1 = weight[1], w2 = weight[2], w3 = weight[3];
    const auto luma = [](const uint8_t* p) {
        const uint32_t v = load_pixel(p);
        return luma_of(channel(v, kRed), channel(v, kGreen), channel(v, kBlue));
    };
    for (int32_t x = 0; x < n; ++x) {
        sums[x] = luma(r0 + 4 * x) * w0 + luma(r1 + 4 * x) * w1 + luma(r2 + 4 * x) * w2 + luma(r3 + 4 * x) * w3;
    }
}

#define FILTERWERK_LUMA_ROWS __attribute__((target("arch=x86-64-v4")))

// GCC 12's headers leave the pass-through operand of the 512-bit intrinsics'
// masked forms undefined on purpose, which -Wmaybe-uninitialized reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

FILTERWERK_LUMA_ROWS inline __m512i luma16(const uint8_t* p) { return half_words::luma_of_pixel_words(_mm512_loadu_si512(p)); }

FILTERWERK_LUMA_ROWS void wide_luma(const uint8_t* in, uint8_t* out, int32_t n)
{
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm512_cvtepi32_epi8(luma16(in + 4 * x)));
    }
    plain_luma(in + 4 * x, out + x, n - x);
}

__attribute__((target_clones("avx2", "default"))) void plain_single(const uint8_t* __restrict in, int32_t weight,
                                                                     int32_t* __restrict sums, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t v = load_pixel(in + 4 * x);
        sums[x] = luma_of(channel(v, kRed), channel(v, kGreen), channel(v, kBlue)) * weight;
    }
}

// One row's luma (its high halves zero) times its weight.
FILTERWERK_LUMA_ROWS void wide_single(const uint8_t* in, int32_t weight, int32_t* sums, int32_t n)
{
    const __m512i factor = half_words::word_pair(static_cast<int16_t>(weight), 0);
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        _mm512_storeu_si512(sums + x, _mm512_madd_epi16(luma16(in + 4 * x), factor));
    }
    plain_single(in + 4 * x, weight, sums + x, n - x);
}

FILTERWERK_LUMA_ROWS void wide_sums(const uint8_t* r0, const uint8_t* r1, const uint8_t* r2, const uint8_t* r3,
                                   const int32_t* weight, int32_t* sums, int32_t n)
{
    const __m512i first = half_words::word_pair(static_cast<int16_t>(weight[0]), static_cast<int16_t>(weight[1]));
    const __m512i second = half_words::word_pair(static_cast<int16_t>(weight[2]), static_cast<int16_t>(weight[3]));
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m512i y01 = _mm512_or_si512(luma16(r0 + 4 * x), _mm512_slli_epi32(luma16(r1 + 4 * x), 16));
        const __m512i y23 = _mm512_or_si512(luma16(r2 + 4 * x), _mm512_slli_epi32(luma16(r3 + 4 * x), 16));
        _mm512_storeu_si512(sums + x,
                            _mm512_add_epi32(_mm512_madd_epi16(y01, first), _mm512_madd_epi16(y23, second)));
    }
    plain_sums(r0 + 4 * x, r1 + 4 * x, r2 + 4 * x, r3 + 4 * x, weight, sums + x, n - x);
}

#pragma GCC diagnostic pop

}  // namespace

void luma_row(const uint8_t* in, uint8_t* out, int32_t n, RowBuild build)
{
    if (build == RowBuild::wide) {
        wide_luma(in, out, n);
    } else {
        plain_luma(in, out, n);
    }
}

void luma_tap_sums(const uint8_t* const rows[4], const int32_t weight[4], int32_t* sums, int32_t n, RowBuild build)
{
    // Where the row axis keeps its length every position has one tap of
    // weight 2048 and three of 0, whose rows add nothing: one row is read.
    int32_t taps = 0, only = 0;
    for (int k = 0; k < 4; ++k) {
        if (weight[k] != 0) {
            ++taps;
            only = k;
        }
    }
    if (taps == 1) {
        if (build == RowBuild::wide) {
            wide_single(rows[only], weight[only], sums, n);
        } else {
            plain_single(rows[only], weight[only], sums, n);
        }
    } else if (build == RowBuild::wide) {
        wide_sums(rows[0], rows[1], rows[2], rows[3], weight, sums, n);
    } else {
        plain_sums(rows[0], rows[1], rows[2], rows[3], weight, sums, n);
    }
}

}  // namespace Filterwerk
