#pragma once
// 32 pixels of a row in 16-bit lanes, one register per channel, for the
// hand-written AVX-512BW row passes: red, green and blue as 0..255 in lanes
// 0..31 in the pixels' order, alpha carried along with red.
#include <immintrin.h>

#include <cstdint>

#include "effects-engine/src/HalfWordLanes.h"
#include "effects-engine/src/LumaWords.h"

namespace Filterwerk {

#define FILTERWERK_COLOUR_LANES __attribute__((target("arch=x86-64-v4"), always_inline)) inline

struct ColourLanes {
    __m512i alpha_red;  // alpha | red << 8, as the row holds them
    __m512i r, g, b;
};

// Each signed 16-bit lane clamped to 0..255.
FILTERWERK_COLOUR_LANES __m512i lane_byte(__m512i v)
{
    return _mm512_min_epi16(_mm512_max_epi16(v, _mm512_setzero_si512()), _mm512_set1_epi16(255));
}

// short_quotient<D, Shift, Limit> of each 16-bit lane: the same multiplier's
// high half and shift (half_words::quotient counts the shift from the full
// product, 16 more).
template <int32_t D, int32_t Shift, int32_t Limit>
FILTERWERK_COLOUR_LANES __m512i lane_quotient(__m512i x)
{
    return half_words::quotient<D, 16 + Shift, Limit>(x);
}

// Of a pixel p, word 2 p of the row is alpha | red << 8 and word 2 p + 1
// green | blue << 8: two word permutes part them.
FILTERWERK_COLOUR_LANES ColourLanes load_colour_lanes(const uint8_t* in)
{
    alignas(64) static constexpr uint16_t kEven[32] = {0,  2,  4,  6,  8,  10, 12, 14, 16, 18, 20,
                                                        22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42,
                                                        44, 46, 48, 50, 52, 54, 56, 58, 60, 62};
    const __m512i even = _mm512_load_si512(kEven), odd = _mm512_add_epi16(even, _mm512_set1_epi16(1));
    const __m512i p0 = _mm512_loadu_si512(in), p1 = _mm512_loadu_si512(in + 64);
    const __m512i alpha_red = _mm512_permutex2var_epi16(p0, even, p1);
    const __m512i green_blue = _mm512_permutex2var_epi16(p0, odd, p1);
    return {alpha_red, _mm512_srli_epi16(alpha_red, 8), _mm512_and_si512(green_blue, _mm512_set1_epi16(0xFF)),
            _mm512_srli_epi16(green_blue, 8)};
}

// The 32 pixels with the alpha of alpha_red and the channels r, g, b (each
// 0..255).
FILTERWERK_COLOUR_LANES void store_colour_lanes(uint8_t* out, __m512i alpha_red, __m512i r, __m512i g, __m512i b)
{
    alignas(64) static constexpr uint16_t kFirst[32] = {0,  32, 1,  33, 2,  34, 3,  35, 4,  36, 5,
                                                         37, 6,  38, 7,  39, 8,  40, 9,  41, 10, 42,
                                                         11, 43, 12, 44, 13, 45, 14, 46, 15, 47};
    const __m512i first = _mm512_load_si512(kFirst), second = _mm512_add_epi16(first, _mm512_set1_epi16(16));
    const __m512i low = _mm512_set1_epi16(0xFF);
    const __m512i new_alpha_red = _mm512_or_si512(_mm512_and_si512(alpha_red, low), _mm512_slli_epi16(r, 8));
    const __m512i green_blue = _mm512_or_si512(g, _mm512_slli_epi16(b, 8));
    _mm512_storeu_si512(out, _mm512_permutex2var_epi16(new_alpha_red, first, green_blue));
    _mm512_storeu_si512(out + 64, _mm512_permutex2var_epi16(new_alpha_red, second, green_blue));
}

// colour_at_luma of the channel lanes r, g, b (each 0..255) whose own luma
// is y0, put around the luma l, each clamped to a byte. Its steps are
// rewritten around its offsets, each of which is 128 times its weight plus
// 8192 (so the constants fold into the shifted differences u = cr - 128 and
// w = cb - 128):
//   u = ((r - y0) 11682 + 8192) >> 14 = vpmulhrsw(r - y0, 2 x 11682),
//   w = ((b - y0) 9241 + 8192) >> 14 = vpmulhrsw(b - y0, 2 x 9241)
// (vpmulhrsw(a, m) is (a m + 2^14) >> 15, the same floor), then
//   red = l + u + ((u 6603 + 8192) >> 14)          (22987 = 16384 + 6603),
//   green = l + ((8192 - 5636 w - 11698 u) >> 14)  (one vpmaddwd pair),
//   blue = l + w + ((w 12665 + 8192) >> 14)        (29049 = 16384 + 12665).
// |r - y0|, |b - y0| <= 255, |u| <= 182 and |w| <= 144, so every 16-bit
// value stays within its lanes.
FILTERWERK_COLOUR_LANES void colour_at_luma_lanes(__m512i& r, __m512i& g, __m512i& b, __m512i y0, __m512i l)
{
    using namespace half_words;
    const Pairs half{_mm512_set1_epi32(8192), _mm512_set1_epi32(8192)};
    const __m512i u = _mm512_mulhrs_epi16(_mm512_sub_epi16(r, y0), _mm512_set1_epi16(2 * 11682));
    const __m512i w = _mm512_mulhrs_epi16(_mm512_sub_epi16(b, y0), _mm512_set1_epi16(2 * 9241));
    r = lane_byte(_mm512_add_epi16(_mm512_add_epi16(l, u), _mm512_mulhrs_epi16(u, _mm512_set1_epi16(2 * 6603))));
    g = lane_byte(_mm512_add_epi16(l, pack(shift_right(add(pair_sum(w, u, -5636, -11698), half), 14))));
    b = lane_byte(_mm512_add_epi16(_mm512_add_epi16(l, w), _mm512_mulhrs_epi16(w, _mm512_set1_epi16(2 * 12665))));
}

}  // namespace Filterwerk
