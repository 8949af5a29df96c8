#pragma once
// Building blocks of per-pixel passes in 16-bit lanes, 32 pixels a step, for
// functions compiled for x86-64-v4 (AVX-512 BW; call them only in that row
// build). Where every value of a pixel's formula is a non-negative integer
// below 2^16, the lanes hold them exactly, twice as many a register as
// 32-bit lanes, and a quotient by a constant is one 16-bit high multiply and
// a shift. The channels of two blocks of 16 pixels are packed into one
// register and unpacked again in the same order, 128-bit lane by lane.
#include <immintrin.h>

#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/lanes/RowBuild.h"
#include "effects-engine/src/lanes/WideRows.h"

#define FILTERWERK_HALF_WORDS __attribute__((target("arch=x86-64-v4")))

// GCC 12's headers leave the pass-through operand of the 512-bit intrinsics'
// masked forms undefined on purpose, which -Wmaybe-uninitialized reports at
// every use (the callers' row functions say the same around themselves).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::half_words {

FILTERWERK_HALF_WORDS inline __m512i set(int16_t k) { return _mm512_set1_epi16(k); }
// x k in every lane. The empty asm hides the factor's value from GCC, which
// would otherwise expand most constant products into chains of shifts, adds
// and subtractions (up to five operations for one multiply, measured slower
// in these long passes); the product is the same.
FILTERWERK_HALF_WORDS inline __m512i times(__m512i x, int16_t k)
{
    __m512i factor = set(k);
    asm("" : "+v"(factor));
    return _mm512_mullo_epi16(x, factor);
}

// x / D for 0 <= x <= Limit: (x M) >> Shift of ByteQuotients.h as the high
// half of x M (M below 2^16) shifted by Shift - 16; the static_assert keeps
// every use within the form's domain.
template <int32_t D, int32_t Shift, int32_t Limit>
FILTERWERK_HALF_WORDS inline __m512i quotient(__m512i x)
{
    constexpr QuotientForm form = quotient_form(D, Shift);
    static_assert(Shift >= 16 && form.multiplier < 65536 && form.limit >= Limit && Limit < 65536,
                  "the form's domain does not cover the caller's sums");
    const __m512i high = _mm512_mulhi_epu16(x, set(static_cast<int16_t>(form.multiplier)));
    if constexpr (Shift == 16) {
        return high;
    } else {
        return _mm512_srli_epi16(high, Shift - 16);
    }
}

// The largest and the smallest of three channels, lane by lane.
FILTERWERK_HALF_WORDS inline __m512i max_of(__m512i r, __m512i g, __m512i b)
{
    return _mm512_max_epu16(r, _mm512_max_epu16(g, b));
}
FILTERWERK_HALF_WORDS inline __m512i min_of(__m512i r, __m512i g, __m512i b)
{
    return _mm512_min_epu16(r, _mm512_min_epu16(g, b));
}

// The two quotients of byte mixes: by 5 up to 1275 (a 1 : 4 mix of bytes;
// the high half of the product alone, without a shift), by 255 up to 65025
// (a product of bytes).
FILTERWERK_HALF_WORDS inline __m512i by5(__m512i x) { return quotient<5, 16, 1275>(x); }
FILTERWERK_HALF_WORDS inline __m512i by255(__m512i x) { return quotient<255, 23, 65025>(x); }

// floor(p m / 65025) for p <= 16256 (the size of (255 - v) v for a byte v)
// and m <= 255, the soft lights' quotient, whose product does not fit 16
// bits. With p m = 65536 hi + lo (its high and low halves, hi <= 63),
// p m = 65025 hi + (511 hi + lo) and 511 hi + lo < 2 x 65025, so the floor
// is hi, plus one where lo >= 65025 - 511 hi (at least 32832: an unsigned
// 16-bit compare; 65025 is -511 modulo 2^16).
FILTERWERK_HALF_WORDS inline __m512i by65025_of_product(__m512i p, __m512i m)
{
    const __m512i hi = _mm512_mulhi_epu16(p, m), lo = _mm512_mullo_epi16(p, m);
    const __mmask32 carry = _mm512_cmpge_epu16_mask(lo, _mm512_sub_epi16(set(-511), times(hi, 511)));
    return _mm512_mask_add_epi16(hi, carry, hi, set(1));
}

// The lane order channel<K> packs 32 pixels in: 128-bit lane i holds pixels
// 4i .. 4i + 3, then 16 + 4i .. 16 + 4i + 3.
FILTERWERK_HALF_WORDS inline __m512i channel_order()
{
    return _mm512_set_epi16(31, 30, 29, 28, 15, 14, 13, 12, 27, 26, 25, 24, 11, 10, 9, 8, 23, 22, 21, 20, 7, 6, 5, 4,
                            19, 18, 17, 16, 3, 2, 1, 0);
}

// 32 bytes of a per-pixel row (a plane, weights) as 16-bit lanes in
// channel_order.
FILTERWERK_HALF_WORDS inline __m512i bytes_in_channel_order(const uint8_t* p)
{
    const __m512i words = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
    return _mm512_permutexvar_epi16(channel_order(), words);
}

// Byte k of the pixels of block a and then block b: each pixel's byte k
// moved to its word's low byte (an index with bit 7 set gives 0), packed.
template <int K>
FILTERWERK_HALF_WORDS inline __m512i channel(__m512i a, __m512i b)
{
    const __m512i byte_k = _mm512_set1_epi32(static_cast<int32_t>(0x80808000u | K));
    const __m512i in_lane =
        _mm512_add_epi32(byte_k, _mm512_set_epi32(12, 8, 4, 0, 12, 8, 4, 0, 12, 8, 4, 0, 12, 8, 4, 0));
    return _mm512_packus_epi32(_mm512_shuffle_epi8(a, in_lane), _mm512_shuffle_epi8(b, in_lane));
}

// hsv_saturation(u, v) of ToneCurves.h for bytes u >= v, with the same float
// quotient in 32-bit lanes: ((u - v) trunc(1044480 / max(u, 1)) + 2048) >>
// 12 (at u = 0, v = 0 and the sum is 2048 >> 12 = 0).
FILTERWERK_HALF_WORDS inline __m512i saturation_of_half(__m512i u, __m512i v)
{
    const __m512 at = _mm512_cvtepi32_ps(_mm512_max_epi32(u, _mm512_set1_epi32(1)));
    const __m512i reciprocal = _mm512_cvttps_epi32(_mm512_div_ps(_mm512_set1_ps(1044480.0f), at));
    const __m512i product = _mm512_mullo_epi32(_mm512_sub_epi32(u, v), reciprocal);
    return _mm512_srli_epi32(_mm512_add_epi32(product, _mm512_set1_epi32(2048)), 12);
}
FILTERWERK_HALF_WORDS inline __m512i saturation(__m512i max, __m512i min)
{
    const __m512i zero = _mm512_setzero_si512();
    return _mm512_packus_epi32(
        saturation_of_half(_mm512_unpacklo_epi16(max, zero), _mm512_unpacklo_epi16(min, zero)),
        saturation_of_half(_mm512_unpackhi_epi16(max, zero), _mm512_unpackhi_epi16(min, zero)));
}

// Stores the 32 pixels of blocks a and b with red, green and blue (bytes in
// 16-bit lanes, in channel's order) and alpha from a and b.
FILTERWERK_HALF_WORDS inline void store_pixels(uint8_t* out, __m512i a, __m512i b, __m512i red, __m512i green,
                                               __m512i blue)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "the words below are alpha-red, green-blue");
    const __m512i first = _mm512_slli_epi16(red, 8), second = _mm512_or_si512(green, _mm512_slli_epi16(blue, 8));
    const __m512i alpha = _mm512_set1_epi32(0xFF);
    // 0xF8: the first operand or (the second and the third).
    _mm512_storeu_si512(out, _mm512_ternarylogic_epi32(_mm512_unpacklo_epi16(first, second), a, alpha, 0xF8));
    _mm512_storeu_si512(out + 64, _mm512_ternarylogic_epi32(_mm512_unpackhi_epi16(first, second), b, alpha, 0xF8));
}

// n pixels from in to out (which do not overlap), alpha kept: step(r, g, b)
// edits the red, green and blue bytes of 32 pixels in 16-bit lanes in place
// (each staying a byte); the last n % 32 pixels go through change_row's
// x86-64-v4 build of tail, which must be the same formula on one pixel.
template <class Step, class Tail>
FILTERWERK_HALF_WORDS void change_half_words(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n,
                                             const Step& step, const Tail& tail)
{
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(in + 4 * x + 64);
        __m512i red = channel<kRed>(a, b), green = channel<kGreen>(a, b), blue = channel<kBlue>(a, b);
        step(red, green, blue);
        store_pixels(out + 4 * x, a, b, red, green, blue);
    }
    change_row(RowBuild::wide, in + 4 * x, out + 4 * x, n - x, tail);
}

}  // namespace Filterwerk::half_words

#pragma GCC diagnostic pop
