#include "effects-engine/src/TintSoftLightRow.h"

#include <immintrin.h>

#include "effects-engine/src/BlendArithmetic.h"
#include "effects-engine/src/HalfWordLanes.h"
#include "effects-engine/src/PixelWords.h"
#include "effects-engine/src/TintSoftLightWords.h"

namespace Filterwerk {

namespace {

// Pixels from x on to n, one by one; in and out may be the same row.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void plain_tint(const uint8_t* in,
                                                                                    const uint8_t* colour,
                                                                                    uint8_t* out, int32_t x,
                                                                                    int32_t n)
{
    for (; x < n; ++x) {
        const uint32_t p = load_pixel(in + 4 * x);
        uint32_t word = p & 0xFFu;
        for (int c = 0; c < 3; ++c) {
            word |= tint_soft_light(channel(p, kRed + c), colour[(1 + c) * n + x]) << (8 * (kRed + c));
        }
        store_pixel(out + 4 * x, word);
    }
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// 32 bytes of a plane in 16-bit lanes, in the order given.
FILTERWERK_HALF_WORDS inline __m512i plane_words(const uint8_t* bytes, __m512i order)
{
    return _mm512_permutexvar_epi16(order, _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes))));
}

// 32 pixels a step; the rest one by one.
FILTERWERK_HALF_WORDS void wide_tint(const uint8_t* in, const uint8_t* colour, uint8_t* out, int32_t n)
{
    using namespace half_words;
    // half_words::channel's order: in 128-bit lane l, words 0..3 are pixels
    // 4 l .. 4 l + 3 and words 4..7 pixels 16 + 4 l .. 19 + 4 l.
    alignas(64) int16_t lanes[32];
    for (int32_t i = 0; i < 32; ++i) {
        const int32_t lane = i / 8, j = i % 8;
        lanes[i] = static_cast<int16_t>(j < 4 ? 4 * lane + j : 12 + 4 * lane + j);
    }
    const __m512i order = _mm512_load_si512(lanes);
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(in + 4 * x + 64);
        const __m512i red = tint_soft_light_words(channel<kRed>(a, b), plane_words(colour + n + x, order));
        const __m512i green = tint_soft_light_words(channel<kGreen>(a, b), plane_words(colour + 2 * n + x, order));
        const __m512i blue = tint_soft_light_words(channel<kBlue>(a, b), plane_words(colour + 3 * n + x, order));
        store_pixels(out + 4 * x, a, b, red, green, blue);
    }
    plain_tint(in, colour, out, x, n);
}

#pragma GCC diagnostic pop

}  // namespace

void tint_soft_light_row(const uint8_t* in, const uint8_t* colour, uint8_t* out, int32_t n, RowBuild build)
{
    if (build == RowBuild::wide) {
        wide_tint(in, colour, out, n);
    } else {
        plain_tint(in, colour, out, 0, n);
    }
}

}  // namespace Filterwerk
