/*
 * Blends soft light into a row of four-byte pixels in place, 16 a step, and returns how far it
 * got. Each step splits two registers into channels, derives one hue per pixel from its chroma and
 * luma, and mixes each channel with its part of that hue. The exported function tests for AVX2
 * first, as the steps' instructions fault without it.
 */
#include "effects-engine/src/blend/SoftLightRow256.h"

#include <immintrin.h>

#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/lanes/HalfWordLanes256.h"
#include "effects-engine/src/lanes/PixelWords.h"
#include "effects-engine/src/blend/SoftLightLanes256.h"

namespace Filterwerk {

namespace {

using namespace lanes256;

// The luma (4899 r + 9617 g + 1868 b + 8192) >> 14 of 8 pixel words in
// 32-bit lanes: the words' halves hold red and blue, then alpha and green.
FILTERWERK_LANES256 __m256i luma_of_words(__m256i p)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "the words below are red-blue, alpha-green");
    const __m256i low_bytes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i red_blue = _mm256_and_si256(_mm256_srli_epi32(p, 8), low_bytes);
    const __m256i alpha_green = _mm256_and_si256(p, low_bytes);
    // Alpha meets the zero low half of its weight and drops out. The weights sum to 2^14, so white
    // gives (255 x 16384 + 8192) >> 14 = 255.
    const __m256i sum = _mm256_add_epi32(_mm256_madd_epi16(red_blue, _mm256_set1_epi32(1868 << 16 | 4899)),
                                         _mm256_madd_epi16(alpha_green, _mm256_set1_epi32(9617 << 16)));
    return _mm256_srli_epi32(_mm256_add_epi32(sum, _mm256_set1_epi32(8192)), 14);
}

__attribute__((target("avx2"))) int32_t soft_light_steps(uint8_t* row, const uint8_t* weight, int32_t n,
                                                         const uint8_t* red, const uint8_t* green,
                                                         const uint8_t* blue)
{
    int32_t x = 0;
    // With n = 40 the steps start at 0 and 16, and 32 is returned.
    for (; x + 16 <= n; x += 16) {
        uint8_t* const at = row + 4 * x;
        const __m256i a = load(at), b = load(at + 32);
        const __m256i r = channel<kRed>(a, b), g = channel<kGreen>(a, b), bl = channel<kBlue>(a, b);
        // The pack works within 128-bit halves, so the lumas land in the channels' order without
        // the permute that the weight and gradient bytes need.
        const __m256i l = _mm256_packus_epi32(luma_of_words(a), luma_of_words(b));
        const Hue256 hue = soft_light_hue(_mm256_sub_epi16(max_of(r, g, bl), min_of(r, g, bl)), l);
        const __m256i k = bytes_in_channel_order(weight + x);
        store_pixels(at, a, b, soft_light(r, hue.red, k, bytes_in_channel_order(red + x)),
                     soft_light(g, hue.green, k, bytes_in_channel_order(green + x)),
                     soft_light(bl, hue.blue, k, bytes_in_channel_order(blue + x)));
    }
    return x;
}

}  // namespace

int32_t soft_light_steps_avx2(uint8_t* row, const uint8_t* weight, int32_t n, const uint8_t* red,
                              const uint8_t* green, const uint8_t* blue)
{
    return isa_available(InstructionSet::avx2) ? soft_light_steps(row, weight, n, red, green, blue) : 0;
}

}  // namespace Filterwerk
