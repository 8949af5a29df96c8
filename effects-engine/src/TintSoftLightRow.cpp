#include "effects-engine/src/TintSoftLightRow.h"

#include <immintrin.h>

#include "effects-engine/src/BlendArithmetic.h"
#include "effects-engine/src/HalfWordLanes.h"
#include "effects-engine/src/PixelWords.h"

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

// tint_soft_light of the bytes v over the bytes g in 16-bit lanes. With s =
// 255 - 2 g and P = (255 - v) v <= 16256, the quotient trunc(s P / 65025)
// is sign(s) floor(|s| P / 65025). |s| P < 2^22 is hi 2^16 + lo (its high
// and low 16-bit halves, hi <= 63) = hi 65025 + (511 hi + lo), and 511 hi +
// lo < 2 x 65025, so the floor is hi, plus one where lo >= 65025 - 511 hi
// (at least 32832: an unsigned 16-bit compare). 10 v -+ 4 q lies in
// 0..2806, within the 16-bit form of the division by 10.
FILTERWERK_HALF_WORDS inline __m512i tinted(__m512i v, __m512i g)
{
    using namespace half_words;
    const __m512i s = _mm512_sub_epi16(set(255), _mm512_add_epi16(g, g));
    const __m512i product = _mm512_mullo_epi16(_mm512_sub_epi16(set(255), v), v), size = _mm512_abs_epi16(s);
    const __m512i lo = _mm512_mullo_epi16(size, product), hi = _mm512_mulhi_epu16(size, product);
    // -511 is 65025 modulo 2^16.
    const __mmask32 carry = _mm512_cmpge_epu16_mask(lo, _mm512_sub_epi16(set(-511), times(hi, 511)));
    const __m512i four_q = _mm512_slli_epi16(_mm512_mask_add_epi16(hi, carry, hi, set(1)), 2);
    const __m512i ten_v = times(v, 10);
    const __mmask32 negative = _mm512_cmplt_epi16_mask(s, _mm512_setzero_si512());
    const __m512i dividend = _mm512_mask_add_epi16(_mm512_sub_epi16(ten_v, four_q), negative, ten_v, four_q);
    return _mm512_min_epu16(quotient<10, 19, 2806>(dividend), set(255));
}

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
    alignas(64) int16_t order[32];
    for (int32_t i = 0; i < 32; ++i) {
        const int32_t lane = i / 8, j = i % 8;
        order[i] = static_cast<int16_t>(j < 4 ? 4 * lane + j : 12 + 4 * lane + j);
    }
    const __m512i to_channel_order = _mm512_load_si512(order);
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(in + 4 * x + 64);
        const __m512i red = tinted(channel<kRed>(a, b), plane_words(colour + n + x, to_channel_order));
        const __m512i green = tinted(channel<kGreen>(a, b), plane_words(colour + 2 * n + x, to_channel_order));
        const __m512i blue = tinted(channel<kBlue>(a, b), plane_words(colour + 3 * n + x, to_channel_order));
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
