#pragma once
// The two-class adjustment of ColourGradeStages.h (TwoClassAdjustment) in
// 16-bit lanes, 32 pixels a step, for the x86-64-v4 build of the layered
// grades' passes (HalfWordLanes.h). Every value is exact there: each class's
// adjusted channel is clamp(v - a (255 - v) / 100) with |a| (255 - v) <=
// 171 x 255 < 43690 (quotient<100>'s domain; for |a| < 100 one high
// multiply of the byte 255 - v, ByteFractionLanes.h); the mix 255 v +
// reds (red - v) + yellows (yellow - v) equals the sum of non-negative
// weights summing to 255 times bytes, so it lies in 0 .. 65025, and 16-bit
// arithmetic modulo 2^16 (the differences negative) gives it exactly.
#include <array>
#include <cstdint>

#include "effects-engine/src/lanes/ByteFractionLanes.h"
#include "effects-engine/src/lanes/HalfWordLanes.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk {

namespace two_class_detail {

// weight (clamp(v - a (255 - v) / 100) - v) added to sum, the division
// truncated toward zero, with lift = |a| (255 - v) / 100 >= 0: for a > 0 the
// adjusted channel less v is -min(v, lift) (the clamp at 0), for a < 0 it is
// min(255 - v, lift), which is lift itself where -a <= 100 (then lift <=
// 255 - v), and for a = 0 it is 0.
template <int32_t A>
FILTERWERK_HALF_WORDS inline __m512i with_class(__m512i sum, __m512i v, __m512i weight)
{
    using namespace half_words;
    static_assert(A >= -171 && A <= 171, "beyond the quotient's domain");
    if constexpr (A == 0) {
        return sum;
    } else {
        const __m512i rest = _mm512_sub_epi16(set(255), v);
        constexpr int32_t size = A < 0 ? -A : A;
        __m512i lift;
        if constexpr (size < 100) {
            lift = byte_fraction<size, 100>(rest);  // rest is a byte
        } else {
            lift = quotient<100, 22, 43605>(times(rest, size));
        }
        if constexpr (A > 0) {
            return _mm512_sub_epi16(sum, _mm512_mullo_epi16(weight, _mm512_min_epu16(v, lift)));
        } else if constexpr (A >= -100) {
            return _mm512_add_epi16(sum, _mm512_mullo_epi16(weight, lift));
        } else {
            return _mm512_add_epi16(sum, _mm512_mullo_epi16(weight, _mm512_min_epu16(rest, lift)));
        }
    }
}

template <int32_t Red, int32_t Yellow>
FILTERWERK_HALF_WORDS inline __m512i mixed(__m512i v, __m512i reds, __m512i yellows)
{
    const __m512i plain = _mm512_sub_epi16(_mm512_slli_epi16(v, 8), v);
    return half_words::by255(with_class<Yellow>(with_class<Red>(plain, v, reds), v, yellows));
}

}  // namespace two_class_detail

// The two-class adjustment with weights a of 32 pixels' red, green and blue
// bytes in 16-bit lanes, in place.
template <std::array<int32_t, 6> a>
FILTERWERK_HALF_WORDS inline void two_class_lanes(__m512i& r, __m512i& g, __m512i& b)
{
    using two_class_detail::mixed;
    // The classes' weights as two_class gives them: differences clamped at 0.
    const __m512i reds = _mm512_subs_epu16(r, _mm512_max_epu16(g, b));
    const __m512i yellows = _mm512_subs_epu16(_mm512_min_epu16(g, r), b);
    const __m512i r2 = mixed<a[0], a[3]>(r, reds, yellows), g2 = mixed<a[1], a[4]>(g, reds, yellows);
    b = mixed<a[2], a[5]>(b, reds, yellows);
    r = r2, g = g2;
}

}  // namespace Filterwerk

#pragma GCC diagnostic pop
