#pragma once
// The blends and mixes of the preset looks with their divisions by
// constants in exact forms that vectorise: the multiply-and-shift quotients of
// ByteQuotients.h, their signed forms rounding toward zero, and one float
// division. Every form equals the truncated integer quotient over the whole
// range stated, and the blends built on them equal their formulas over every
// input (BlendArithmeticTest and ByteQuotientsTest check both value by value).
#include <cstdint>
#include <cstring>

#include "effects-engine/src/lanes/ByteQuotients.h"

namespace Filterwerk {

// trunc(d / 100) for -32767 <= d <= 32767, rounding toward zero as integer
// division does.
inline int32_t signed_quotient_100(int32_t d)
{
    const int32_t q = quotient<100>(d < 0 ? -d : d);
    return d < 0 ? -q : q;
}

// trunc(d / 50) for -32767 <= d <= 32767.
inline int32_t signed_quotient_50(int32_t d)
{
    const int32_t q = quotient<50>(d < 0 ? -d : d);
    return d < 0 ? -q : q;
}

// trunc(d / 255) for -65025 <= d <= 65025, rounding toward zero as integer
// division does.
inline int32_t signed_quotient_255(int32_t d)
{
    const int32_t q = quotient<255>(d < 0 ? -d : d);
    return d < 0 ? -q : q;
}

// trunc(x / 65025) for |x| <= 255 x 16256, the size of (255 - 2 g) (255 - v) v
// for bytes g and v, as x times the float nearest 1 / 65025 (a multiply, not
// a division, in the vector lanes). x is exact in a float, and the product
// is within 2^-17 of x / 65025 (which is below 64: the reciprocal's rounding
// adds at most 64 x 2^-24, the product's half a step of 2^-18), less than
// 1 / 65025, the least distance of a quotient that is not whole from an
// integer. A whole quotient k comes out as k because the nearest float to
// 65025 k times the reciprocal is k itself; BlendArithmeticTest checks every x
// of the range. The conversion truncates toward zero, as integer division
// does.
inline int32_t quotient_65025(int32_t x)
{
    constexpr float kOver65025 = 1.0f / 65025.0f;
    return static_cast<int32_t>(static_cast<float>(x) * kOver65025);
}

// trunc(n / d) for 0 <= n, 1 <= d and n + d < 2^24: both are exact in a float
// and the rounded quotient cannot reach the next integer (that would need the
// quotient within n 2^-24 of it, but a quotient that is not whole lies at
// least 1 / d away), so the truncated float is the integer quotient.
inline int32_t small_quotient(int32_t n, int32_t d)
{
    return static_cast<int32_t>(static_cast<float>(n) / static_cast<float>(d));
}

// A float at least 1 / d and less than 1 / d (1 + 2^-22), for 1 <= d <= 255:
// the float after the rounded reciprocal (which lies within half a step of
// 1 / d, a step being at most 2^-23 of it).
inline float reciprocal_above(int32_t d)
{
    const float rounded = 1.0f / static_cast<float>(d);
    uint32_t bits;
    std::memcpy(&bits, &rounded, sizeof bits);
    ++bits;
    float above;
    std::memcpy(&above, &bits, sizeof above);
    return above;
}

// floor(n / d) for 0 <= n <= 65535 and 1 <= d <= 255, given reciprocal_above(d):
// a multiply instead of a division. The exact product is at least n / d and
// exceeds it by less than (n / d) 2^-22 <= 2^-6 / d, and its rounding moves it
// by at most (n / d) 2^-24 more: a quotient that is not whole lies at least
// 1 / d below the next integer, and a whole one k cannot round below k
// (which is a float). BlendArithmeticTest checks every pair.
inline int32_t reciprocal_quotient(int32_t n, float above)
{
    return static_cast<int32_t>(static_cast<float>(n) * above);
}

// The gradient colour of weight k (0..255) between the bytes c0 and c1:
// c0 + (c1 - c0) k / 255.
inline int32_t gradient_colour(int32_t c0, int32_t c1, int32_t k) { return c0 + signed_quotient_255((c1 - c0) * k); }

// Soft light of s = 2 gc - 255 (gc a byte) at weight k over the byte m:
// (m + 4 ((k (m + t) + (255 - k) m) / 255)) / 5, clamped, with
// t = (255 - m) m s / 65025 truncated. The inner dividend is 255 m + k t and
// not negative (m + t lies in 0..255), so the whole is
// m + floor(4 floor(k t / 255) / 5), which stays in 0..255 (|t| is at most
// 255 - m and at most m): no clamp is needed. |k t| <= 255 x 63, so both
// floors are quotients of non-negative sums in range once offset:
// floor(k t / 255) = (k t + 64 x 255) / 255 - 64, and with that quotient q,
// floor(4 (q - 64) / 5) = (4 q - 1) / 5 - 51.
inline uint32_t soft_light_gradient(int32_t m, int32_t k, int32_t s)
{
    const int32_t t = quotient_65025((255 - m) * m * s);
    const int32_t lifted = quotient<255>(k * t + 64 * 255);
    return static_cast<uint32_t>(m - 51 + quotient<5>(4 * lifted - 1));
}

// Screen of the byte gc at weight k over the byte v, mixed half and half with
// it: (v + (k v + (255 - k) (v + gc - gc v / 255)) / 255) / 2. The screen
// lies in 0..255, so both divisions by 255 take at most 65025.
inline uint32_t screen_gradient(int32_t v, int32_t k, int32_t gc)
{
    const int32_t screen = v + gc - quotient<255>(gc * v);
    return static_cast<uint32_t>((v + quotient<255>(k * v + (255 - k) * screen)) >> 1);
}

// Four tenths of the soft light of the byte g over the byte v:
// (10 v - 4 ((255 - 2 g) (255 - v) v / 65025)) / 10, clamped. The dividend of
// the division by 10 lies in 0..2806.
inline uint32_t tint_soft_light(int32_t v, int32_t g)
{
    const int32_t t = quotient<10>(10 * v - 4 * quotient_65025((255 - 2 * g) * (255 - v) * v));
    return static_cast<uint32_t>(t > 255 ? 255 : t);
}

}  // namespace Filterwerk
