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
#include "effects-engine/src/noise/LcgBlocks.h"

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

// The generator's lanes for 16 pixels a step: first and second hold the
// states of the next pixels 0 .. 7 and 8 .. 15, each moved on by its own
// map of 1 .. 16 steps, and every lane then jumps 16 steps a block.
class GrainLanes256 {
public:
    FILTERWERK_LANES256 explicit GrainLanes256(uint32_t state)
    {
        const __m256i from = _mm256_set1_epi32(static_cast<int32_t>(state));
        auto moved = [&](int k) __attribute__((target("avx2"))) {
            const auto* a = reinterpret_cast<const __m256i*>(grade_lanes::kStepMaps.a + k);
            const auto* c = reinterpret_cast<const __m256i*>(grade_lanes::kStepMaps.c + k);
            return _mm256_add_epi32(_mm256_mullo_epi32(from, _mm256_loadu_si256(a)), _mm256_loadu_si256(c));
        };
        first_ = moved(0);
        second_ = moved(8);
    }
    // The 16 values (0 .. 32767) in channel's order - packus keeps each
    // 128-bit half's four values of first, then of second - and the lanes
    // moved on to the next block.
    FILTERWERK_LANES256 __m256i next()
    {
        const __m256i mask = _mm256_set1_epi32(0x7FFF);
        const __m256i value = _mm256_packus_epi32(_mm256_and_si256(_mm256_srli_epi32(first_, 16), mask),
                                                  _mm256_and_si256(_mm256_srli_epi32(second_, 16), mask));
        constexpr LcgJump jump = lcg_jump(16);
        const __m256i a = _mm256_set1_epi32(static_cast<int32_t>(jump.a));
        const __m256i c = _mm256_set1_epi32(static_cast<int32_t>(jump.c));
        first_ = _mm256_add_epi32(_mm256_mullo_epi32(first_, a), c);
        second_ = _mm256_add_epi32(_mm256_mullo_epi32(second_, a), c);
        return value;
    }
    // The state of the last pixel a value was given for (lane 0 of first is
    // one step past it).
    FILTERWERK_LANES256 uint32_t state() const
    {
        return lcg_step_back(static_cast<uint32_t>(_mm_cvtsi128_si32(_mm256_castsi256_si128(first_))));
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
