#pragma once
// A relative selective colour with adjustments known when compiling, in
// 16-bit lanes with AVX2, 16 pixels a step (HalfWordLanes256.h): retro's
// x86-64-v4 lane steps on 256-bit registers, the class masks as all-ones
// lanes. The adjustments A hold class k's channel c at 3 k + c
// (selective_adjustments of ToneCurves.h), each within +-99.
#include <immintrin.h>

#include <array>
#include <cstdint>

#include "effects-engine/src/lanes/HalfWordLanes256.h"

namespace Filterwerk::lanes256 {

// The size of a class's shift of a channel byte v (its adjusted byte less
// v), with rest = 255 - v: the adjusted byte is clamp(v - a rest / 100), the
// quotient truncated toward zero. For |a| < 100 and rest <= 255, floor(|a|
// rest / 100) is the high half of rest M with M = ceil(|a| 2^16 / 100): rest
// M / 2^16 exceeds |a| rest / 100 by less than 255 / 2^16, below the least
// distance 1 / 100 of a quotient by 100 that is not whole from the next
// integer. A positive a lowers v by that quotient, at most to 0; a negative
// one raises it by the quotient, at most 99 rest / 100, never past 255.
template <int32_t A>
FILTERWERK_LANES256 __m256i class_change(__m256i v, __m256i rest)
{
    constexpr int32_t magnitude = A < 0 ? -A : A;
    static_assert(magnitude < 100, "the high-half quotient needs |a| < 100");
    if constexpr (A == 0) {
        return _mm256_setzero_si256();
    } else {
        const __m256i q = _mm256_mulhi_epu16(rest, set(static_cast<int16_t>((magnitude * 65536 + 99) / 100)));
        return A > 0 ? _mm256_min_epu16(v, q) : q;
    }
}

// The shift itself where Signed, else its size.
template <int32_t A, bool Signed>
FILTERWERK_LANES256 __m256i class_shift(__m256i v, __m256i rest)
{
    const __m256i change = class_change<A>(v, rest);
    return Signed && A > 0 ? _mm256_sub_epi16(_mm256_setzero_si256(), change) : change;
}

// The shift (or its size) of the class whose mask holds a lane: First's in
// first, else Second's in second, else Other's (the masks do not meet).
template <int32_t First, int32_t Second, int32_t Other, bool Signed>
FILTERWERK_LANES256 __m256i chosen_shift(__m256i first, __m256i second, __m256i v, __m256i rest)
{
    __m256i shift = class_shift<Other, Signed>(v, rest);
    if constexpr (Second != Other) {
        shift = _mm256_blendv_epi8(shift, class_shift<Second, Signed>(v, rest), second);
    }
    if constexpr (First != Other) {
        shift = _mm256_blendv_epi8(shift, class_shift<First, Signed>(v, rest), first);
    }
    return shift;
}

// sum plus weight x the chosen class's shift: its size subtracted or added
// where all three classes shift one way, else the shift with its sign
// added; nothing where no class has an adjustment. Where one class alone
// has one, the weight is kept in that class's lanes instead of the shift:
// the same products, and the masked weight serves all three channels.
template <int32_t First, int32_t Second, int32_t Other>
FILTERWERK_LANES256 __m256i add_class(__m256i sum, __m256i weight, __m256i first, __m256i second, __m256i v,
                                      __m256i rest)
{
    constexpr bool lowers = First >= 0 && Second >= 0 && Other >= 0;
    constexpr bool raises = First <= 0 && Second <= 0 && Other <= 0;
    // The one adjustment where the classes that have one agree on it.
    constexpr int32_t A = First != 0 ? First : Second != 0 ? Second : Other;
    constexpr bool one_adjustment = (First == 0 || First == A) && (Second == 0 || Second == A) &&
                                    (Other == 0 || Other == A) && (First == 0 || Second == 0 || Other == 0);
    if constexpr (lowers && raises) {
        return sum;
    } else if constexpr (one_adjustment) {
        // The lanes of the classes with A (the masks do not meet).
        __m256i in_class;
        if constexpr (Other == 0) {
            in_class = First == 0 ? _mm256_and_si256(weight, second)
                       : Second == 0 ? _mm256_and_si256(weight, first)
                                     : _mm256_and_si256(weight, _mm256_or_si256(first, second));
        } else {
            in_class = First != 0   ? _mm256_andnot_si256(second, weight)
                       : Second != 0 ? _mm256_andnot_si256(first, weight)
                                     : _mm256_andnot_si256(_mm256_or_si256(first, second), weight);
        }
        const __m256i change = _mm256_mullo_epi16(in_class, class_change<A>(v, rest));
        return A > 0 ? _mm256_sub_epi16(sum, change) : _mm256_add_epi16(sum, change);
    } else {
        const __m256i change =
            _mm256_mullo_epi16(weight, chosen_shift<First, Second, Other, !lowers && !raises>(first, second, v, rest));
        return lowers ? _mm256_sub_epi16(sum, change) : _mm256_add_epi16(sum, change);
    }
}

// A pixel's class masks and weights: the largest channel's hue class (red,
// green or blue largest) weighs max - mid, the middle channel's (yellow,
// magenta or cyan) mid - min, and of the remaining 255 - (max - min) the
// neutrals take their share and the whites (light) or blacks the rest.
struct SelectiveClasses256 {
    __m256i red_max, green_max, yellow, magenta, light;
    __m256i hue, between, neutral, tone;
};

// The channels are bytes, so signed compares order them.
FILTERWERK_LANES256 SelectiveClasses256 selective_classes(__m256i r, __m256i g, __m256i b)
{
    const __m256i mx = max_of(r, g, b), mn = min_of(r, g, b);
    const __m256i mid = _mm256_sub_epi16(_mm256_add_epi16(r, _mm256_add_epi16(g, b)), _mm256_add_epi16(mx, mn));
    const __m256i g_below_r = _mm256_cmpgt_epi16(r, g), b_below_r = _mm256_cmpgt_epi16(r, b);
    const __m256i b_below_g = _mm256_cmpgt_epi16(g, b);
    SelectiveClasses256 k;
    k.red_max = _mm256_and_si256(g_below_r, b_below_r);
    k.green_max = _mm256_andnot_si256(k.red_max, b_below_g);
    const __m256i blue_max = _mm256_andnot_si256(_mm256_or_si256(k.red_max, b_below_g), set(-1));
    k.yellow = _mm256_or_si256(_mm256_and_si256(k.red_max, b_below_g), _mm256_and_si256(k.green_max, b_below_r));
    k.magenta = _mm256_or_si256(_mm256_andnot_si256(b_below_g, k.red_max), _mm256_and_si256(blue_max, g_below_r));
    k.light = _mm256_cmpgt_epi16(mn, set(127));
    const __m256i e = _mm256_sub_epi16(set(255), _mm256_sub_epi16(mx, mn));
    // (255 - min or min) e / 127, a product of at most 127 x 255.
    const __m256i f = _mm256_blendv_epi8(mn, _mm256_sub_epi16(set(255), mn), k.light);
    k.neutral = quotient<127, 22, 127 * 255>(_mm256_mullo_epi16(f, e));
    k.hue = _mm256_sub_epi16(mx, mid);
    k.between = _mm256_sub_epi16(mid, mn);
    k.tone = _mm256_sub_epi16(e, k.neutral);
    return k;
}

// Channel C (0 red, 1 green, 2 blue): the four weights sum to 255, so the
// weighted sum of the adjusted bytes is 255 v plus each weight times its
// class's shift; that sum lies in 0..255 x 255, its terms wrapping modulo
// 2^16 to the same bits.
template <std::array<int32_t, 27> A, int C>
FILTERWERK_LANES256 __m256i selective_channel(__m256i v, const SelectiveClasses256& k)
{
    constexpr int kR = 0, kY = 3, kG = 6, kC = 9, kB = 12, kM = 15, kW = 18, kN = 21, kK = 24;
    const __m256i none = _mm256_setzero_si256();
    const __m256i rest = _mm256_sub_epi16(set(255), v);
    // 255 v as a shift and a subtraction, sparing the multiplier.
    __m256i sum = _mm256_sub_epi16(_mm256_slli_epi16(v, 8), v);
    sum = add_class<A[kR + C], A[kG + C], A[kB + C]>(sum, k.hue, k.red_max, k.green_max, v, rest);
    sum = add_class<A[kY + C], A[kM + C], A[kC + C]>(sum, k.between, k.yellow, k.magenta, v, rest);
    sum = add_class<A[kN + C], A[kN + C], A[kN + C]>(sum, k.neutral, none, none, v, rest);
    sum = add_class<A[kW + C], A[kK + C], A[kK + C]>(sum, k.tone, k.light, none, v, rest);
    return by255(sum);
}

template <std::array<int32_t, 27> A>
FILTERWERK_LANES256 void selective_lanes(__m256i& r, __m256i& g, __m256i& b)
{
    const SelectiveClasses256 k = selective_classes(r, g, b);
    const __m256i red = selective_channel<A, 0>(r, k), green = selective_channel<A, 1>(g, k);
    b = selective_channel<A, 2>(b, k);
    r = red, g = green;
}

}  // namespace Filterwerk::lanes256
