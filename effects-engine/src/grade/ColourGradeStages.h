#pragma once
// The per-pixel stages of the layered grades that more than one look or a
// test takes: the two-class weights and adjustment, Warming_Amber's push,
// shift and hue turn, and a colour matrix with kept luma. Each takes the
// pixel's red, green and blue as bytes in int32_t and edits them in place; all
// are integer arithmetic (and exact float quotients), written without
// branches so that the passes over them vectorise. A test compares each with its plain formula on every colour.
#include <algorithm>
#include <array>
#include <cstdint>

#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/colour/KeptLumaMatrix.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/lanes/ShortQuotients.h"
#include "effects-engine/src/tone/ToneCurves.h"

namespace Filterwerk {

struct TwoClassWeights {
    int32_t reds, yellows;
};

// The reds' weight: r - b where g < b < r, r - g where b <= g < r, else 0;
// that is r less the larger of g and b, where positive. The yellows': min(g,
// r) - b where g >= b and r > b (never negative there), else 0; where g < b
// or r <= b that difference is not positive. So both are differences
// clamped at 0: no selections, and passes over them vectorise.
inline TwoClassWeights two_class(int32_t r, int32_t g, int32_t b)
{
    return {std::max(r - std::max(g, b), 0), std::max(std::min(g, r) - b, 0)};
}

// Truncated toward zero as the division is: a (255 - v) / 100 for a byte v
// and |a| <= 171 (|a| (255 - v) within quotient<100>'s domain).
constexpr int32_t lift_of(int32_t a, int32_t v)
{
    return a < 0 ? -quotient<100>(-a * (255 - v)) : quotient<100>(a * (255 - v));
}

// The two-class adjustment of one pixel: each class's adjusted channel is
// clamp(v - a (255 - v) / 100) with the reds' and the yellows' a at c and
// 3 + c, computed rather than looked up, so that the pass vectorises without
// gathers. The weights of the two classes and the rest are non-negative and
// sum to 255, so the mix is at most 255 x 255, within quotient<255>'s domain.
// The a are template arguments: with them constant the signs' selections and
// the products fold away.
template <std::array<int32_t, 6> a>
struct TwoClassAdjustment {
    void operator()(int32_t& r, int32_t& g, int32_t& b) const
    {
        int32_t* v[3] = {&r, &g, &b};
        const TwoClassWeights w = two_class(r, g, b);
        int32_t out[3];
        for (int c = 0; c < 3; ++c) {
            // reds red + yellows yellow + (255 - reds - yellows) x, the
            // same integer with one product fewer.
            const int32_t x = *v[c];
            const int32_t red = clamp_byte(x - lift_of(a[c], x));
            const int32_t yellow = clamp_byte(x - lift_of(a[3 + c], x));
            out[c] = quotient<255>(255 * x + w.reds * (red - x) + w.yellows * (yellow - x));
        }
        r = out[0], g = out[1], b = out[2];
    }
};

// Warming_Amber's push of the two classes, applied twice and the two
// results averaged. Each class pushes the pixel toward its own colour: the
// reds toward (255, g, b), the yellows toward (255, g, 0), with
// non-negative weights summing to 255 with the rest's, so every mix is at
// most 255 x 255. Summed by colour, the numerators are 255 (reds + yellows) +
// rest r, (reds + yellows + rest) g = 255 g (so green stays as it is) and
// (reds + rest) b: the same integers as the sums by class, with fewer
// products. Every value fits 16 bits (the numerators without a sign), so that
// the pass runs in 16-bit lanes.
struct AmberPush {
    static void push(uint16_t* c)
    {
        const TwoClassWeights w = two_class(c[0], c[1], c[2]);
        const auto rest = static_cast<uint16_t>(255 - w.reds - w.yellows);
        c[0] = short_quotient<255, 7, 255 * 255>(static_cast<uint16_t>(255 * (w.reds + w.yellows) + rest * c[0]));
        c[2] = short_quotient<255, 7, 255 * 255>(static_cast<uint16_t>((w.reds + rest) * c[2]));
    }
    [[gnu::always_inline]] void operator()(int32_t& r, int32_t& g, int32_t& b) const
    {
        uint16_t x[3] = {static_cast<uint16_t>(r), static_cast<uint16_t>(g), static_cast<uint16_t>(b)};
        push(x);
        uint16_t y[3] = {x[0], x[1], x[2]};
        push(y);
        r = (x[0] + y[0]) >> 1, g = (x[1] + y[1]) >> 1, b = (x[2] + y[2]) >> 1;
    }
};

// Warming_Amber's shift of the pixels whose blue is below both other
// channels, with each channel's floor after it. The weight is min(g, r) - b
// where b is below both (positive exactly there), the pixel mixed with
// (r - 115, g - 115, b + 137) clamped: f t + (255 - f) v is 255 v +
// f (t - v), the same integer with one product fewer, and t - v is
// -min(115, v) or min(137, 255 - v) for a byte v. Every value fits 16 bits
// without a sign, so that the pass runs in 16-bit lanes: f (at most 255)
// times min(115, v) is at most 255 v, and as f <= 255 - b, 255 b +
// f min(137, 255 - b) is at most 255 b + (255 - b) 255 = 255 x 255.
struct AmberShift {
    using U16 = uint16_t;
    static U16 umin(U16 a, U16 b) { return a < b ? a : b; }
    static U16 umax(U16 a, U16 b) { return a > b ? a : b; }
    [[gnu::always_inline]] void operator()(int32_t& r32, int32_t& g32, int32_t& b32) const
    {
        const auto r = static_cast<U16>(r32), g = static_cast<U16>(g32), b = static_cast<U16>(b32);
        const U16 least = umin(g, r);
        const U16 f = least > b ? static_cast<U16>(least - b) : U16{0};
        auto lowered = [f](U16 v, U16 floor) {
            return umax(short_quotient<255, 7, 255 * 255>(static_cast<U16>(255 * v - f * umin(115, v))), floor);
        };
        const U16 nb = short_quotient<255, 7, 255 * 255>(static_cast<U16>(255 * b + f * umin(137, static_cast<U16>(255 - b))));
        r32 = lowered(r, 79), g32 = lowered(g, 13), b32 = umax(nb, 30);
    }
};

// Stages one after another on the same pixel, as one stage: a chain over a
// piece in one loop rather than one pass each. Every stage here leaves bytes
// (0..255), so the clamps of the stores between separate passes change
// nothing.
template <class... Stages>
struct StageChain {
    [[gnu::always_inline]] void operator()(int32_t& r, int32_t& g, int32_t& b) const
    {
        (Stages{}(r, g, b), ...);
    }
};

// Warming_Amber's hue turn: the pixel mixed toward its reds' colour and a
// lifted neutral by its red excess and its distance from grey, then in
// integer HSL its hue turned by 13 degrees and its saturation raised.
// Always inlined into each build's loop whatever its length, which the loop
// needs to vectorise. Every value is held in 16 bits (the ranges are given
// with each), so that GCC runs the loop in 16-bit lanes, twice as many per
// vector as 32-bit ones; only the two quotients by variables go through
// 32-bit floats.
struct AmberTurn {
    using S16 = int16_t;
    using U16 = uint16_t;
    static S16 smin(S16 a, S16 b) { return a < b ? a : b; }
    static S16 smax(S16 a, S16 b) { return a > b ? a : b; }
    [[gnu::always_inline]] void operator()(int32_t& r32, int32_t& g32, int32_t& b32) const
    {
        const S16 r = static_cast<S16>(r32), g = static_cast<S16>(g32), b = static_cast<S16>(b32);
        const S16 mx = smax(r, smax(g, b)), mn = smin(r, smin(g, b));
        // r > g and r > b exactly where r - max(g, b) is positive.
        const S16 h = smax(static_cast<S16>(r - smax(g, b)), 0);
        const S16 e = static_cast<S16>(255 - (mx - mn));
        // (255 - mn) for mn >= 128 and mn below: the smaller of the two. The
        // product is at most 127 x 255, and 0 where e is.
        const U16 m = short_quotient<127, 6, 127 * 255>(static_cast<U16>(smin(mn, static_cast<S16>(255 - mn)) * e));
        // The colours' shifts from the pixel's own channels (bytes, so each
        // clamp has one side): reds + 15 - r, (g - 79) - g and (b - 79) - b,
        // neutral + 31 - v.
        const S16 v[3] = {r, g, b};
        const S16 to_red[3] = {smin(15, static_cast<S16>(255 - r)), static_cast<S16>(-smin(79, g)),
                               static_cast<S16>(-smin(79, b))};
        // h <= max - min and m <= 255 - (max - min): the weights are
        // non-negative and sum to at most 255, so h reds + m neutral +
        // (255 - h - m) v (the same integer as below, with one product
        // fewer) lies in 0..255 x 255. That fits 16 bits without a sign, and
        // 16-bit sums and products wrapped modulo 2^16 end at the same bits.
        S16 c[3];
        for (int k = 0; k < 3; ++k) {
            const auto sum = static_cast<U16>(255 * v[k] + h * to_red[k] + m * smin(31, static_cast<S16>(255 - v[k])));
            c[k] = static_cast<S16>(short_quotient<255, 7, 255 * 255>(sum));
        }
        // Integer HSL of the mixed colour, the hue turned by 13 degrees and
        // the saturation raised.
        const S16 cmax = smax(c[0], smax(c[1], c[2])), cmin = smin(c[0], smin(c[1], c[2]));
        const S16 l = static_cast<S16>((cmax + cmin) >> 1);
        // Selections and exact float quotients rather than branches and
        // integer divisions, so that the pass vectorises; d 255 is at most
        // 65025 and 60 rise lies in -15300..15300.
        const bool coloured = cmax > cmin;
        const S16 d = coloured ? static_cast<S16>(cmax - cmin) : S16{1};
        const S16 spread = l < 128 ? static_cast<S16>(cmax + cmin) : smax(1, static_cast<S16>(510 - cmax - cmin));
        const S16 s = coloured ? static_cast<S16>(exact_quotient(d * 255, coloured ? spread : 1)) : S16{0};
        const S16 rise = static_cast<S16>(cmax == c[0] ? c[1] - c[2] : (cmax == c[1] ? c[2] - c[0] : c[0] - c[1]));
        const S16 offset = cmax == c[0] ? S16{0} : (cmax == c[1] ? S16{120} : S16{240});
        const auto angle = static_cast<S16>(exact_quotient(60 * rise, d) + offset);
        // The hue, angle + 360 where negative (0 for a grey), turned by 13
        // degrees modulo 360: the angle lies in -60..300 (|rise| <= d), so
        // the turned hue is angle + 13, plus 360 where that is negative.
        const auto ahead = static_cast<S16>(angle + 13);
        const S16 turned = coloured ? (ahead < 0 ? static_cast<S16>(ahead + 360) : ahead) : S16{13};
        // The quotients below are of non-negative products within their
        // domains: the turned hue lies in 0..359; s (d is at most the spread)
        // is at most 255, s 100 at most 25500; l (255 + boosted) is at most
        // 127 x 510 where it is taken and l boosted at most 255 x 255; q - p =
        // 2 (q - l) lies in 0..256, so (q - p) (60 - f) is at most 256 x 60.
        // The two forms of q share one quotient of the product each takes.
        const S16 boosted = smin(static_cast<S16>(short_quotient<85, 6, 25500>(static_cast<U16>(s * 100))), 255);
        const auto lq = static_cast<S16>(
            short_quotient<255, 7, 255 * 255>(static_cast<U16>(l * (l < 128 ? 255 + boosted : boosted))));
        const S16 q = l < 128 ? lq : static_cast<S16>(l + boosted - lq);
        const auto p = static_cast<S16>(2 * l - q);
        const auto sector = static_cast<S16>(short_quotient<60, 5, 359>(static_cast<U16>(turned)));
        const auto f = static_cast<S16>(turned - 60 * sector);
        const auto span = static_cast<S16>(q - p);
        // q, p and the two values between them are bytes already: for l <
        // 128, q = l (255 + boosted) / 255 lies in l .. 2 l <= 254 and p =
        // 2 l - q in 0 .. l; for l >= 128, q = l + boosted - l boosted / 255
        // is l plus the ceiling of boosted (255 - l) / 255, within l .. 255,
        // and p = 2 l - q in 1 .. l. The rising and falling values are p
        // plus at most span = q - p. So no clamps.
        const auto falling = static_cast<S16>(p + short_quotient<60, 5, 256 * 60>(static_cast<U16>(span * (60 - f))));
        const auto rising = static_cast<S16>(p + short_quotient<60, 5, 256 * 60>(static_cast<U16>(span * f)));
        const S16 qq = q, pp = p;
        // Sectors 0 .. 5 of the turned hue, as masks of which exactly one
        // is all ones: a chain of selections here becomes a switch, which
        // does not vectorise. Each channel is one of the bytes, so it is
        // put together in 16 bits as well.
        const S16 m0 = static_cast<S16>(-S16{sector == 0}), m1 = static_cast<S16>(-S16{sector == 1});
        const S16 m2 = static_cast<S16>(-S16{sector == 2}), m3 = static_cast<S16>(-S16{sector == 3});
        const S16 m4 = static_cast<S16>(-S16{sector == 4}), m5 = static_cast<S16>(-S16{sector == 5});
        r32 = static_cast<S16>(pp + ((qq - pp) & (m0 | m5)) + ((falling - pp) & m1) + ((rising - pp) & m4));
        g32 = static_cast<S16>(pp + ((qq - pp) & (m1 | m2)) + ((rising - pp) & m0) + ((falling - pp) & m3));
        b32 = static_cast<S16>(pp + ((qq - pp) & (m3 | m4)) + ((rising - pp) & m2) + ((falling - pp) & m5));
    }
};

}  // namespace Filterwerk
