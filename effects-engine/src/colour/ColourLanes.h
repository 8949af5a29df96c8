#pragma once
// Steps on 32 pixels' channels in 16-bit lanes, one register per channel
// (half_words::channel's), for the hand-written AVX-512BW row passes.
#include <immintrin.h>

#include <cstdint>

#include "effects-engine/src/lanes/HalfWordLanes.h"
#include "effects-engine/src/colour/LumaWords.h"

namespace Filterwerk {

#define FILTERWERK_COLOUR_LANES __attribute__((target("arch=x86-64-v4"), always_inline)) inline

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
