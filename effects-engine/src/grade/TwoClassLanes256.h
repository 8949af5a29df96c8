#pragma once
// The two-class adjustment (ColourGradeStages.h's TwoClassAdjustment) with
// AVX2 on 16 pixels' 16-bit lanes (HalfWordLanes256.h): the steps of
// WideTwoClass.h one for one, on 256-bit registers, so the same integers
// and the same limits (WideTwoClass.h says why each value is exact).
#include <array>
#include <cstdint>

#include "effects-engine/src/lanes/HalfWordLanes256.h"

namespace Filterwerk::lanes256 {

namespace two_class_detail {

template <int32_t A>
FILTERWERK_LANES256 __m256i with_class(__m256i sum, __m256i v, __m256i weight)
{
    static_assert(A >= -171 && A <= 171, "beyond the quotient's domain");
    if constexpr (A == 0) {
        return sum;
    } else {
        const __m256i rest = _mm256_sub_epi16(set(255), v);
        constexpr int32_t size = A < 0 ? -A : A;
        __m256i lift;
        if constexpr (size < 100) {
            lift = byte_fraction<size, 100>(rest);  // rest is a byte
        } else {
            lift = quotient<100, 22, 43605>(times(rest, size));
        }
        if constexpr (A > 0) {
            return _mm256_sub_epi16(sum, _mm256_mullo_epi16(weight, _mm256_min_epu16(v, lift)));
        } else if constexpr (A >= -100) {
            return _mm256_add_epi16(sum, _mm256_mullo_epi16(weight, lift));
        } else {
            return _mm256_add_epi16(sum, _mm256_mullo_epi16(weight, _mm256_min_epu16(rest, lift)));
        }
    }
}

template <int32_t Red, int32_t Yellow>
FILTERWERK_LANES256 __m256i mixed(__m256i v, __m256i reds, __m256i yellows)
{
    const __m256i plain = _mm256_sub_epi16(_mm256_slli_epi16(v, 8), v);
    return by255(with_class<Yellow>(with_class<Red>(plain, v, reds), v, yellows));
}

}  // namespace two_class_detail

// The two-class adjustment with weights a of 16 pixels' red, green and blue
// bytes in 16-bit lanes, in place.
template <std::array<int32_t, 6> a>
FILTERWERK_LANES256 void two_class_lanes(__m256i& r, __m256i& g, __m256i& b)
{
    using two_class_detail::mixed;
    const __m256i reds = _mm256_subs_epu16(r, _mm256_max_epu16(g, b));
    const __m256i yellows = _mm256_subs_epu16(_mm256_min_epu16(g, r), b);
    const __m256i r2 = mixed<a[0], a[3]>(r, reds, yellows), g2 = mixed<a[1], a[4]>(g, reds, yellows);
    b = mixed<a[2], a[5]>(b, reds, yellows);
    r = r2, g = g2;
}

}  // namespace Filterwerk::lanes256
