#pragma once
// The grading looks' per-pixel stages with AVX2 on 16 pixels in 16-bit
// lanes (HalfWordLanes256.h's order): GradeLanes.h's channel mix and grain
// on 256-bit registers, the same integers (GradedPixels.cpp and
// GrainedRow.cpp say why each is exact). Call only where
// isa_available(InstructionSet::avx2).
#include <immintrin.h>

#include <cstdint>

#include "effects-engine/src/grade/GradeLanes.h"
#include "effects-engine/src/grade/GradedPixels.h"
#include "effects-engine/src/lanes/HalfWordLanes256.h"
#include "effects-engine/src/noise/GrainNoise.h"

namespace Filterwerk::grade_lanes256 {

using namespace lanes256;

// One output of the mix: its sum below 2^16 (fits_bytes) over 255.
FILTERWERK_LANES256 __m256i mixed(const uint16_t* w, __m256i red, __m256i green, __m256i blue)
{
    const __m256i sum = _mm256_add_epi16(
        _mm256_add_epi16(times(red, static_cast<int16_t>(w[0])), times(green, static_cast<int16_t>(w[1]))),
        times(blue, static_cast<int16_t>(w[2])));
    return by255(sum);
}

FILTERWERK_LANES256 void mix_lanes(const ChannelMix& mix, __m256i& red, __m256i& green, __m256i& blue)
{
    const __m256i r = mixed(mix.weight[0], red, green, blue), g = mixed(mix.weight[1], red, green, blue);
    blue = mixed(mix.weight[2], red, green, blue);
    red = r;
    green = g;
}

// grain_mix (GrainNoise.h) in eight 32-bit lanes.
FILTERWERK_LANES256 __m256i grain_mixed(__m256i v)
{
    v = _mm256_xor_si256(v, _mm256_srli_epi32(v, 16));
    v = _mm256_mullo_epi32(v, _mm256_set1_epi32(static_cast<int32_t>(kGrainMix1)));
    v = _mm256_xor_si256(v, _mm256_srli_epi32(v, 15));
    v = _mm256_mullo_epi32(v, _mm256_set1_epi32(static_cast<int32_t>(kGrainMix2)));
    return _mm256_xor_si256(v, _mm256_srli_epi32(v, 16));
}

// The grain values of 16 pixels a step (GrainNoise.h): first and second hold
// the indices of the next pixels 0 .. 7 and 8 .. 15, and move on 16 a step.
class GrainLanes256 {
public:
    FILTERWERK_LANES256 explicit GrainLanes256(uint32_t start)
    {
        first_ = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(start)),
                                  _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        second_ = _mm256_add_epi32(first_, _mm256_set1_epi32(8));
    }
    // The 16 values (0 .. 32767) in channel's order - packus keeps each
    // 128-bit half's four values of first, then of second - and the lanes
    // moved on to the next block.
    FILTERWERK_LANES256 __m256i next()
    {
        const __m256i value = _mm256_packus_epi32(_mm256_srli_epi32(grain_mixed(first_), 17),
                                                  _mm256_srli_epi32(grain_mixed(second_), 17));
        const __m256i step = _mm256_set1_epi32(16);
        first_ = _mm256_add_epi32(first_, step);
        second_ = _mm256_add_epi32(second_, step);
        return value;
    }

private:
    __m256i first_, second_;
};

// The lanes times Low + value % (High - Low + 1), / 255: the factor is at
// most 255, so each product at most 255 x 255.
template <int32_t Low, int32_t High>
FILTERWERK_LANES256 void grain_lanes(__m256i value, __m256i& red, __m256i& green, __m256i& blue)
{
    static_assert(0 <= Low && Low <= High && High <= 255);
    constexpr int32_t kSpan = High - Low + 1;
    const __m256i quotient = lanes256::quotient<kSpan, grade_lanes::short_shift(kSpan), 32767>(value);
    const __m256i factor = _mm256_add_epi16(_mm256_sub_epi16(value, times(quotient, kSpan)), set(Low));
    red = by255(_mm256_mullo_epi16(red, factor));
    green = by255(_mm256_mullo_epi16(green, factor));
    blue = by255(_mm256_mullo_epi16(blue, factor));
}

}  // namespace Filterwerk::grade_lanes256
