#pragma once
// The grading looks' per-pixel stages on 32 pixels in 16-bit lanes
// (HalfWordLanes.h's order), for functions compiled for x86-64-v4: the
// channel mix, the grain's generator lanes and factors (the luma and the
// luminance replacement are LumaWords.h's and ColourLanes.h's). Each gives
// the formula's integers; GradedPixels.cpp and GrainedRow.cpp say why.
#include <immintrin.h>

#include <cstdint>

#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/colour/ColourLanes.h"
#include "effects-engine/src/grade/GradedPixels.h"
#include "effects-engine/src/lanes/HalfWordLanes.h"
#include "effects-engine/src/noise/GrainNoise.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::grade_lanes {

// One output of the mix: its sum below 2^16 (fits_bytes) over 255.
FILTERWERK_HALF_WORDS inline __m512i mixed(const uint16_t* w, __m512i red, __m512i green, __m512i blue)
{
    using namespace half_words;
    const __m512i sum = _mm512_add_epi16(
        _mm512_add_epi16(times(red, static_cast<int16_t>(w[0])), times(green, static_cast<int16_t>(w[1]))),
        times(blue, static_cast<int16_t>(w[2])));
    return by255(sum);
}

FILTERWERK_HALF_WORDS inline void mix_lanes(const ChannelMix& mix, __m512i& red, __m512i& green, __m512i& blue)
{
    const __m512i r = mixed(mix.weight[0], red, green, blue), g = mixed(mix.weight[1], red, green, blue);
    blue = mixed(mix.weight[2], red, green, blue);
    red = r;
    green = g;
}

// grain_mix (GrainNoise.h) in sixteen 32-bit lanes.
FILTERWERK_HALF_WORDS inline __m512i grain_mixed(__m512i v)
{
    v = _mm512_xor_si512(v, _mm512_srli_epi32(v, 16));
    v = _mm512_mullo_epi32(v, _mm512_set1_epi32(static_cast<int32_t>(kGrainMix1)));
    v = _mm512_xor_si512(v, _mm512_srli_epi32(v, 15));
    v = _mm512_mullo_epi32(v, _mm512_set1_epi32(static_cast<int32_t>(kGrainMix2)));
    return _mm512_xor_si512(v, _mm512_srli_epi32(v, 16));
}

// The grain values of 32 pixels a step (GrainNoise.h): first and second hold
// the indices of the next pixels 0 .. 15 and 16 .. 31, and move on 32 a step.
class GrainLanes {
public:
    FILTERWERK_HALF_WORDS explicit GrainLanes(uint32_t start)
    {
        const __m512i from = _mm512_set1_epi32(static_cast<int32_t>(start));
        const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        first_ = _mm512_add_epi32(from, lanes);
        second_ = _mm512_add_epi32(first_, _mm512_set1_epi32(16));
    }
    // The 32 values (0 .. 32767) in channel's order - packus keeps each
    // 128-bit lane's four values of first, then of second - and the lanes
    // moved on to the next block.
    FILTERWERK_HALF_WORDS __m512i next()
    {
        const __m512i value = _mm512_packus_epi32(_mm512_srli_epi32(grain_mixed(first_), 17),
                                                  _mm512_srli_epi32(grain_mixed(second_), 17));
        const __m512i step = _mm512_set1_epi32(32);
        first_ = _mm512_add_epi32(first_, step);
        second_ = _mm512_add_epi32(second_, step);
        return value;
    }

private:
    __m512i first_, second_;
};

// The largest shift whose form of x / d has a 16-bit multiplier.
constexpr int32_t short_shift(int32_t d)
{
    int32_t shift = 16;
    while (shift < 31 && quotient_form(d, shift + 1).multiplier < 65536) {
        ++shift;
    }
    return shift;
}

// The lanes times Low + value % (High - Low + 1), / 255: the factor is at
// most 255, so each product at most 255 x 255.
template <int32_t Low, int32_t High>
FILTERWERK_HALF_WORDS inline void grain_lanes(__m512i value, __m512i& red, __m512i& green, __m512i& blue)
{
    using namespace half_words;
    static_assert(0 <= Low && Low <= High && High <= 255);
    constexpr int32_t kSpan = High - Low + 1;
    const __m512i quotient = half_words::quotient<kSpan, short_shift(kSpan), 32767>(value);
    const __m512i factor = _mm512_add_epi16(_mm512_sub_epi16(value, times(quotient, kSpan)), set(Low));
    red = by255(_mm512_mullo_epi16(red, factor));
    green = by255(_mm512_mullo_epi16(green, factor));
    blue = by255(_mm512_mullo_epi16(blue, factor));
}

}  // namespace Filterwerk::grade_lanes

#pragma GCC diagnostic pop
