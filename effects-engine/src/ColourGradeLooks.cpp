#include "effects-engine/src/ColourGradeLooks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/ColorMatrix.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/src/ByteQuotients.h"
#include "effects-engine/src/HsvRecolour.h"
#include "effects-engine/src/LookSupport.h"
#include "effects-engine/src/SeafoamSettle.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/StaticFrame.h"
#include "effects-engine/src/ToneCurves.h"
#include "effects-engine/src/WideRows.h"

namespace Filterwerk {

namespace {

using Table = uint8_t[256];

// The tables of each look, built on first use; function-local statics are
// initialised once, and concurrent first calls wait for that.
struct SeafoamTables {
    Table s[15];  // s[1] .. s[14]
};
struct IvoryTables {
    Table v[9];  // v[1] .. v[8]
};
struct AmberTables {
    Table w[6];  // w[1] .. w[5]
};

const SeafoamTables& seafoam_tables()
{
    static const SeafoamTables tables = [] {
        SeafoamTables t{};
        const CurvePoint m1[] = {{0, 0}, {111, 152}, {181, 212}, {255, 255}};
        const CurvePoint b2[] = {{0, 0}, {130, 126}, {195, 189}, {255, 255}};
        linear_curves_luts({m1, 4, t.s[1]}, {}, {}, {b2, 4, t.s[2]});
        const CurvePoint r3[] = {{0, 0}, {126, 131}, {193, 187}, {255, 255}};
        const CurvePoint g4[] = {{0, 0}, {66, 64}, {125, 134}, {188, 199}, {255, 255}};
        const CurvePoint b5[] = {{0, 0}, {66, 58}, {130, 126}, {189, 196}, {255, 255}};
        linear_curves_luts({}, {r3, 4, t.s[3]}, {g4, 5, t.s[4]}, {b5, 5, t.s[5]});
        const CurvePoint m6[] = {{0, 0}, {69, 62}, {122, 135}, {184, 202}, {255, 255}};
        const CurvePoint r7[] = {{0, 0}, {142, 120}, {197, 194}, {255, 255}};
        const CurvePoint b8[] = {{0, 0}, {67, 64}, {126, 127}, {186, 197}, {255, 255}};
        linear_curves_luts({m6, 5, t.s[6]}, {r7, 4, t.s[7]}, {}, {b8, 5, t.s[8]});
        const int16_t sh1[3] = {0, 2, 5}, mid1[3] = {0, -1, 3}, hi1[3] = {11, 0, 10};
        color_balance_luts(sh1, mid1, hi1, true, t.s[9], t.s[10], t.s[11]);
        const int16_t sh2[3] = {0, 0, 12}, mid2[3] = {12, 10, 13}, hi2[3] = {-9, 13, 17};
        color_balance_luts(sh2, mid2, hi2, true, t.s[12], t.s[13], t.s[14]);
        return t;
    }();
    return tables;
}

const IvoryTables& ivory_tables()
{
    static const IvoryTables tables = [] {
        IvoryTables t{};
        const CurvePoint m1[] = {{0, 0}, {111, 152}, {181, 212}, {255, 255}};
        const CurvePoint b2[] = {{0, 0}, {130, 126}, {195, 189}, {255, 255}};
        curves_luts({m1, 4, t.v[1]}, {}, {}, {b2, 4, t.v[2]});
        const CurvePoint r3[] = {{0, 0}, {126, 131}, {193, 187}, {255, 255}};
        const CurvePoint g4[] = {{0, 0}, {66, 64}, {125, 134}, {188, 199}, {255, 255}};
        const CurvePoint b5[] = {{0, 0}, {66, 58}, {130, 126}, {189, 196}, {255, 255}};
        curves_luts({}, {r3, 4, t.v[3]}, {g4, 5, t.v[4]}, {b5, 5, t.v[5]});
        const int16_t sh[3] = {0, 2, 5}, mid[3] = {0, -1, 3}, hi[3] = {11, 0, 10};
        color_balance_luts(sh, mid, hi, true, t.v[6], t.v[7], t.v[8]);
        return t;
    }();
    return tables;
}

const AmberTables& amber_tables()
{
    static const AmberTables tables = [] {
        AmberTables t{};
        const int16_t sh[3] = {0, 0, 75}, mid[3] = {0, 0, 0}, hi[3] = {-77, 0, 0};
        color_balance_luts(sh, mid, hi, false, t.w[1], t.w[2], t.w[3]);
        Table lift;
        const CurvePoint points[] = {{0, 0}, {102, 71}, {255, 255}};
        set_identity(lift);
        linear_curve_lut(points, 3, lift);
        levels_luts({0, 1.24f, 255, 25, 255, t.w[4]}, {}, {}, {0, 0.81f, 255, 0, 255, t.w[5]});
        Table w4, w5;
        for (int i = 0; i < 256; ++i) {
            w4[i] = t.w[4][lift[i]];
            w5[i] = t.w[5][lift[i]];
        }
        std::copy(w4, w4 + 256, t.w[4]);
        std::copy(w5, w5 + 256, t.w[5]);
        return t;
    }();
    return tables;
}

struct TwoClassWeights {
    int32_t reds, yellows;
};

// The reds' weight: r - b where g < b < r, r - g where b <= g < r, else 0;
// that is r less the larger of g and b, where positive. The yellows': min(g,
// r) - b where g >= b and r > b (never negative there), else 0; where g < b
// or r <= b that difference is not positive. So both are differences
// clamped at 0: no selections, and passes over them vectorise.
TwoClassWeights two_class(int32_t r, int32_t g, int32_t b)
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

// The recolouring's curves with each channel's table after them, so that the
// recolouring and the tables are one pass.
RecolourCurves hsv_recolour_curves(const uint8_t* red, const uint8_t* green, const uint8_t* blue)
{
    // After the mix with the base colour each channel's result depends on the
    // mixed value alone.
    static const auto kCurves = [] {
        std::array<std::array<int32_t, 256>, 3> curves{};
        const int32_t pivot[3] = {147, 35, 35}, strength[3] = {75, 127, 191};
        for (int c = 0; c < 3; ++c) {
            for (int32_t v = 0; v < 256; ++v) {
                const int32_t t = (std::abs(v - pivot[c]) + 4 * v) / 5;
                curves[c][v] = clamp_byte((5 * t + (255 - t) * t * strength[c] / 65025) / 5);
            }
        }
        return curves;
    }();
    const uint8_t* after[3] = {red, green, blue};
    RecolourCurves curves;
    for (int c = 0; c < 3; ++c) {
        for (int32_t v = 0; v < 256; ++v) {
            curves[c][v] = after[c][kCurves[c][v]];
        }
    }
    return curves;
}

// The stages seafoam and ivory share, on one row from in to out: the first
// tables (master on red and green, then blue), the two-class lift, the
// matrix, the mixed curves, the recolouring and the second two-class lift.
struct SharedGrade {
    const uint8_t* master;
    const uint8_t* blue;
    ChannelTables mixed;  // the mixed curves, looked up by the recolouring's pass
    RecolourCurves recolour;
};

// The curves mixed into the picture with weight 178 (mix_through's tables),
// so that the recolouring's pass reads them instead of a pass of their own.
ChannelTables mixed_curves(const uint8_t* red, const uint8_t* green, const uint8_t* blue)
{
    const uint8_t* curves[3] = {red, green, blue};
    ChannelTables mixed;
    for (int c = 0; c < 3; ++c) {
        for (uint32_t v = 0; v < 256; ++v) {
            mixed[c][v] = mixed_byte(curves[c][v], v, 178);
        }
    }
    return mixed;
}

// The looks' colour matrices keep alpha, red and green (a weight of the
// divisor on their own byte alone) and mix blue from red, green and blue:
// blue_of gives that blue, so that the matrix is part of the two-class
// lift's pass (whose results are bytes already, as the matrix's input).
template <class BlueOf>
void shared_grade_row(const ImageView& in, const ImageView& out, const SharedGrade& grade, RowBuild build,
                      BlueOf blue_of)
{
    const TwoClassAdjustment<std::array<int32_t, 6>{21, 8, 15, -31, 24, -53}> lift;
    const TwoClassAdjustment<std::array<int32_t, 6>{14, 0, 15, -3, 4, -11}> second;
    auto first = [&](int32_t& r, int32_t& g, int32_t& b) {
        lift(r, g, b);
        b = blue_of(r, g, b);
    };
    by_pieces(out.width, [&](int32_t start, int32_t n) {
        uint8_t looked_up[4 * kPieceWidth], lifted[4 * kPieceWidth];
        lookup_row4(in.data + 4 * start, looked_up, n, nullptr, grade.master, grade.master, grade.blue);
        change_row(build, looked_up, lifted, n, first);
        hsv_recolour_row(grade.mixed, grade.recolour, lifted, looked_up, n, build);
        change_row(build, looked_up, out.data + 4 * start, n, second);
    });
}

}  // namespace

int32_t apply_seafoam(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt)
{
    return apply_seafoam(source, destination, fade, interrupt, best_row_build());
}

int32_t apply_seafoam(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt,
                      RowBuild build)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const SeafoamTables& t = seafoam_tables();
    const SharedGrade grade{t.s[1], t.s[2], mixed_curves(t.s[3], t.s[4], t.s[5]),
                            hsv_recolour_curves(t.s[9], t.s[10], t.s[11])};
    // The matrix's blue, (14 r + 156 g + 803 b) / 1000 (at most 248115):
    // n / 1000 = (n / 8) / 125 for n >= 0, the inner quotient a shift.
    auto blue_of = [](int32_t r, int32_t g, int32_t b) {
        return fixed_quotient<125, 22, 31015>((14 * r + 156 * g + 803 * b) >> 3);
    };
    // The curves, the darkening of each channel and the mix through the last
    // balance each take one channel's byte alone: one table each.
    const uint8_t* curves[3] = {t.s[7], t.s[6], t.s[8]};
    const uint8_t* balance[3] = {t.s[12], t.s[13], t.s[14]};
    const int32_t darken[3] = {51, 99, 103};
    uint8_t combined[3][256];
    for (int c = 0; c < 3; ++c) {
        for (int32_t i = 0; i < 256; ++i) {
            const int32_t v = curves[c][i];
            const uint8_t darker = clamp_byte((5 * v - (255 - v) * v * darken[c] / 65025) / 5);
            combined[c][i] = mixed_byte(balance[c][darker], darker, 102);
        }
    }
    // Every stage takes a pixel alone: one pass over the rows, each row
    // through all the stages while it is in the cache.
    const bool done = checked_rows(destination->height, interrupt, [&](int32_t y) {
        const ImageView out = row_view(destination, y);
        shared_grade_row(row_view(source, y), out, grade, build, blue_of);
        const uint8_t* const settle_tables[3] = {combined[0], combined[1], combined[2]};
        seafoam_settle_row(settle_tables, out.data, out.data, out.width, build);
    });
    return done ? fade_tail(source, destination, fade) : OK;
}

int32_t apply_vintage_ivory(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt)
{
    return apply_vintage_ivory(source, destination, fade, interrupt, best_row_build());
}

int32_t apply_vintage_ivory(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt, RowBuild build)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const IvoryTables& t = ivory_tables();
    const SharedGrade grade{t.v[1], t.v[2], mixed_curves(t.v[3], t.v[4], t.v[5]),
                            hsv_recolour_curves(t.v[6], t.v[7], t.v[8])};
    // The matrix's blue, (2 r + 26 g + 65 b) / 100: at most 23715.
    auto blue_of = [](int32_t r, int32_t g, int32_t b) { return quotient<100>(2 * r + 26 * g + 65 * b); };
    // Every stage takes a pixel alone: one pass over the rows.
    const bool done = checked_rows(destination->height, interrupt, [&](int32_t y) {
        shared_grade_row(row_view(source, y), row_view(destination, y), grade, build, blue_of);
    });
    return done ? fade_tail(source, destination, fade) : OK;
}

int32_t apply_warming_amber(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt)
{
    return apply_warming_amber(source, destination, fade, interrupt, best_row_build());
}

int32_t apply_warming_amber(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt, RowBuild build)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const AmberTables& t = amber_tables();
    const ImageView* d = destination;
    const float warm[3][3] = {{0.6902736f, 0.3108398f, 0.1817802f},
                              {0.1275287f, 0.81725f, 0.002383852f},
                              {0.1613428f, 0.1327136f, 0.4914772f}};
    auto warmed_row = [&](const ImageView& in, const ImageView& out) {
        color_matrix3x3(&in, &out, warm, true, nullptr);
        apply_luts4(&out, &out, nullptr, t.w[1], t.w[2], t.w[3]);
    };
    // Each class pushes the pixel toward its own colour: the reds toward
    // (255, g, b), the yellows toward (255, g, 0), with non-negative weights
    // summing to 255 with the rest's, so every mix is at most 255 x 255,
    // within quotient<255>'s domain. Summed by colour, the numerators are
    // 255 (reds + yellows) + rest r, (reds + yellows + rest) g = 255 g (so
    // green stays as it is) and (reds + rest) b: the same integers as the
    // sums by class, with fewer products.
    auto push = [](int32_t* c) {
        const TwoClassWeights w = two_class(c[0], c[1], c[2]);
        const int32_t rest = 255 - w.reds - w.yellows;
        c[0] = quotient<255>(255 * (w.reds + w.yellows) + rest * c[0]);
        c[2] = quotient<255>((w.reds + rest) * c[2]);
    };
    auto pushed_twice = [&](int32_t& r, int32_t& g, int32_t& b) {
        int32_t x[3] = {r, g, b};
        push(x);
        int32_t y[3] = {x[0], x[1], x[2]};
        push(y);
        r = (x[0] + y[0]) / 2, g = (x[1] + y[1]) / 2, b = (x[2] + y[2]) / 2;
    };
    // The weight min(g, r) - b where b is below both (positive exactly
    // there), the pixel mixed with (r - 115, g - 115, b + 137) clamped: f t +
    // (255 - f) v is 255 v + f (t - v), the same integer with one product
    // fewer, and t - v is -min(115, v) or min(137, 255 - v) for a byte v.
    auto shifted = [](int32_t& r, int32_t& g, int32_t& b) {
        const int32_t f = std::max(std::min(g, r) - b, 0);
        const int32_t nr = std::max(quotient<255>(255 * r - f * std::min(115, r)), 79);
        const int32_t ng = std::max(quotient<255>(255 * g - f * std::min(115, g)), 13);
        const int32_t nb = std::max(quotient<255>(255 * b + f * std::min(137, 255 - b)), 30);
        r = nr, g = ng, b = nb;
    };
    const float settle[3][3] = {{0.8978955f, 0.05072874f, 0.1292816f},
                                {0.04905615f, 0.9839892f, -0.03334523f},
                                {0.01564136f, -0.05293298f, 0.8270896f}};
    // Inlined into each build's loop whatever its length, which the loop
    // needs to vectorise.
    auto turned = [](int32_t& r, int32_t& g, int32_t& b) __attribute__((always_inline)) {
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
    };
    // Through the scratch row, so that neither the matrix nor the turn runs
    // in place.
    const PixelBuffer matrixed = scratch_image(d->width, 1, 4);
    auto toned_row = [&](const ImageView& in, const ImageView& out) {
        by_pieces(out.width, [&](int32_t start, int32_t n) {
            uint8_t pushed[4 * kPieceWidth], looked_up[4 * kPieceWidth];
            change_row(build, in.data + 4 * start, pushed, n, pushed_twice);
            lookup_row4(pushed, looked_up, n, nullptr, t.w[4], t.w[4], t.w[5]);
            change_row(build, looked_up, out.data + 4 * start, n, shifted);
        });
        color_matrix3x3(&out, matrixed.get(), settle, true, nullptr);
        change_row(build, matrixed->data, out.data, out.width, turned);
    };
    // The whole look runs over bands of rows, so that no stage goes through
    // a full-picture buffer. The unsharp mask blurs by three passes of a
    // 3-row box with the edge rows repeated: a row of it depends on the three
    // rows either side, so a band's rows are exact when the warmed picture
    // around them is given with kMargin rows of it on each side (or the
    // picture's own edge). Its integer sums make the order of rows
    // irrelevant. The warmed rows of the margin are kept for the next band
    // rather than warmed again.
    constexpr int32_t kBand = 32, kMargin = 3;
    const int32_t width = d->width, height = d->height;
    const int32_t scratch_rows = std::min(height, kBand + 2 * kMargin);
    const PixelBuffer warmed = scratch_image(width, scratch_rows, 4);
    const PixelBuffer sharpened = scratch_image(width, scratch_rows, 4);
    const int32_t stride = warmed->stride_bytes;
    int32_t first = 0, end = 0;  // picture rows [first, end) are warmed, row first at row 0
    for (int32_t y0 = 0; y0 < height; y0 += kBand) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        const int32_t y1 = std::min(height, y0 + kBand);
        const int32_t a = std::max(0, y0 - kMargin), b = std::min(height, y1 + kMargin);
        const int32_t kept = std::max(0, end - a);
        std::memmove(warmed->row(0), warmed->row(a - first), static_cast<size_t>(kept) * stride);
        for (int32_t y = a + kept; y < b; ++y) {
            warmed_row(row_view(source, y), row_view(warmed.get(), y - a));
        }
        first = a, end = b;
        const ImageView band{warmed->data, b - a, width, stride};
        const ImageView band_out{sharpened->data, b - a, width, stride};
        // The mask writes neither alpha nor, on a picture narrower or lower
        // than its window, any byte: those stay the warmed band's.
        std::memcpy(band_out.data, band.data, static_cast<size_t>(b - a) * stride);
        unsharp_mask(&band, &band_out, 3, 0.25f, nullptr);
        for (int32_t y = y0; y < y1; ++y) {
            toned_row(row_view(sharpened.get(), y - a), row_view(d, y));
        }
    }
    return fade_tail(source, destination, fade);
}

int32_t run_effect_Seafoam(StaticCall& call) { return run_fade_only(call, apply_seafoam); }
int32_t run_effect_vintage_ivory(StaticCall& call) { return run_fade_only(call, apply_vintage_ivory); }
int32_t run_effect_Warming_Amber(StaticCall& call) { return run_fade_only(call, apply_warming_amber); }

}  // namespace Filterwerk
