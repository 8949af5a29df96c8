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

#include "effects-engine/src/ByteQuotients.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/ToneCurves.h"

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
// most 255 x 255, within quotient<255>'s domain. Summed by colour, the
// numerators are 255 (reds + yellows) + rest r, (reds + yellows + rest) g =
// 255 g (so green stays as it is) and (reds + rest) b: the same integers as
// the sums by class, with fewer products.
struct AmberPush {
    static void push(int32_t* c)
    {
        const TwoClassWeights w = two_class(c[0], c[1], c[2]);
        const int32_t rest = 255 - w.reds - w.yellows;
        c[0] = quotient<255>(255 * (w.reds + w.yellows) + rest * c[0]);
        c[2] = quotient<255>((w.reds + rest) * c[2]);
    }
    void operator()(int32_t& r, int32_t& g, int32_t& b) const
    {
        int32_t x[3] = {r, g, b};
        push(x);
        int32_t y[3] = {x[0], x[1], x[2]};
        push(y);
        r = (x[0] + y[0]) / 2, g = (x[1] + y[1]) / 2, b = (x[2] + y[2]) / 2;
    }
};

// Warming_Amber's shift of the pixels whose blue is below both other
// channels, with each channel's floor after it. The weight is min(g, r) - b
// where b is below both (positive exactly there), the pixel mixed with
// (r - 115, g - 115, b + 137) clamped: f t + (255 - f) v is 255 v +
// f (t - v), the same integer with one product fewer, and t - v is
// -min(115, v) or min(137, 255 - v) for a byte v.
struct AmberShift {
    void operator()(int32_t& r, int32_t& g, int32_t& b) const
    {
        const int32_t f = std::max(std::min(g, r) - b, 0);
        const int32_t nr = std::max(quotient<255>(255 * r - f * std::min(115, r)), 79);
        const int32_t ng = std::max(quotient<255>(255 * g - f * std::min(115, g)), 13);
        const int32_t nb = std::max(quotient<255>(255 * b + f * std::min(137, 255 - b)), 30);
        r = nr, g = ng, b = nb;
    }
};

// A colour matrix in thousandths whose result takes back the luma of the
// pixel it came from: the bytes of color_matrix3x3 with keep_luminance as one
// stage, so that it runs inside a chain of stages over a piece of a row
// instead of as passes of its own. M is [output channel][input channel], the
// float weights times 1000 rounded as color_matrix3x3 rounds them. Each sum is
// truncated toward zero by 1000 and clamped to a byte: 0 for s <= 0, 255 from
// 256000 up, and below that s / 1000 = (s / 8) / 125 (floor divisions nest),
// one multiply and shift; the luma step is replace_luma's colour_at_luma.
template <std::array<std::array<int32_t, 3>, 3> M>
struct KeptLumaMatrix {
    [[gnu::always_inline]] void operator()(int32_t& r, int32_t& g, int32_t& b) const
    {
        const int32_t luma = luma_of(r, g, b);
        int32_t q[3];
        for (int c = 0; c < 3; ++c) {
            const int32_t s = M[c][0] * r + M[c][1] * g + M[c][2] * b;
            q[c] = s <= 0 ? 0 : fixed_quotient<125, 22, 31999>(std::min(s, 255999) >> 3);
        }
        const std::array<int32_t, 3> kept = colour_at_luma(q[0], q[2], luma_of(q[0], q[1], q[2]), luma);
        r = kept[0], g = kept[1], b = kept[2];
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
// needs to vectorise.
struct AmberTurn {
    [[gnu::always_inline]] void operator()(int32_t& r, int32_t& g, int32_t& b) const
    {
        const int32_t mx = max3(r, g, b), mn = min3(r, g, b);
        // r > g and r > b exactly where r - max(g, b) is positive.
        const int32_t h = std::max(r - std::max(g, b), 0);
        const int32_t e = 255 - (mx - mn);
        // (255 - mn) for mn >= 128 and mn below: the smaller of the two. The
        // product is at most 127 x 255, within quotient<127>'s domain, and 0
        // where e is.
        const int32_t m = quotient<127>(std::min(mn, 255 - mn) * e);
        // The colours' shifts from the pixel's own channels (bytes, so each
        // clamp has one side): reds + 15 - r, (g - 79) - g and (b - 79) - b,
        // neutral + 31 - v.
        const int32_t v[3] = {r, g, b};
        const int32_t to_red[3] = {std::min(15, 255 - r), -std::min(79, g), -std::min(79, b)};
        // h <= max - min and m <= 255 - (max - min): the weights are
        // non-negative and sum to at most 255, so h reds + m neutral +
        // (255 - h - m) v (the same integer as below, with one product
        // fewer) lies within quotient<255>'s domain.
        int32_t c[3];
        for (int k = 0; k < 3; ++k) {
            c[k] = quotient<255>(255 * v[k] + h * to_red[k] + m * std::min(31, 255 - v[k]));
        }
        // Integer HSL of the mixed colour, the hue turned by 13 degrees and
        // the saturation raised.
        const int32_t cmax = max3(c[0], c[1], c[2]), cmin = min3(c[0], c[1], c[2]);
        const int32_t l = (cmax + cmin) >> 1;
        // Selections and exact float quotients rather than branches and
        // integer divisions, so that the pass vectorises.
        const bool coloured = cmax > cmin;
        const int32_t d = coloured ? cmax - cmin : 1;
        const int32_t spread = l < 128 ? cmax + cmin : std::max(1, 510 - cmax - cmin);
        const int32_t s = coloured ? exact_quotient(d * 255, coloured ? spread : 1) : 0;
        const int32_t rise = cmax == c[0] ? c[1] - c[2] : (cmax == c[1] ? c[2] - c[0] : c[0] - c[1]);
        const int32_t offset = cmax == c[0] ? 0 : (cmax == c[1] ? 120 : 240);
        const int32_t angle = exact_quotient(60 * rise, d) + offset;
        // The hue, angle + 360 where negative (0 for a grey), turned by 13
        // degrees modulo 360: the angle lies in -60..300 (|rise| <= d), so
        // the turned hue is angle + 13, plus 360 where that is negative.
        const int32_t ahead = angle + 13;
        const int32_t turned = coloured ? (ahead < 0 ? ahead + 360 : ahead) : 13;
        // The quotients below are of non-negative products within their
        // domains: the turned hue lies in 0..359; s (d is at most the spread)
        // is at most 255; l (255 + boosted) is at most 127 x 510 where it is
        // taken and l boosted at most 255 x 255; q - p = 2 (q - l) lies in
        // 0..256, so (q - p) (60 - f) is at most 256 x 60. The two forms of q
        // share one quotient of the product each takes.
        const int32_t boosted = std::min(quotient<85>(s * 100), 255);
        const int32_t lq = quotient<255>(l * (l < 128 ? 255 + boosted : boosted));
        const int32_t q = l < 128 ? lq : l + boosted - lq;
        const int32_t p = 2 * l - q;
        const int32_t sector = quotient<60>(turned), f = turned - 60 * sector;
        const int32_t falling = clamp_byte(p + quotient<60>((q - p) * (60 - f)));
        const int32_t rising = clamp_byte(p + quotient<60>((q - p) * f));
        const int32_t qq = clamp_byte(q), pp = clamp_byte(p);
        // Sectors 0 .. 5 of the turned hue, as masks of which exactly one
        // is all ones: a chain of selections here becomes a switch, which
        // does not vectorise.
        const int32_t m0 = -int32_t{sector == 0}, m1 = -int32_t{sector == 1}, m2 = -int32_t{sector == 2};
        const int32_t m3 = -int32_t{sector == 3}, m4 = -int32_t{sector == 4}, m5 = -int32_t{sector == 5};
        r = pp + ((qq - pp) & (m0 | m5)) + ((falling - pp) & m1) + ((rising - pp) & m4);
        g = pp + ((qq - pp) & (m1 | m2)) + ((rising - pp) & m0) + ((falling - pp) & m3);
        b = pp + ((qq - pp) & (m3 | m4)) + ((rising - pp) & m2) + ((falling - pp) & m5);
    }
};

}  // namespace Filterwerk
