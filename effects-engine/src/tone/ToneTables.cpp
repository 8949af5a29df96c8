// Builders of tone tables: spline, levels, linear segments, colour balance,
// S-curve and exposure arc.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/tone/ToneCurves.h"

namespace Filterwerk {

namespace {

// A power taken in double precision and rounded back to single precision.
float power(float base, float exponent) { return static_cast<float>(std::pow(double{base}, double{exponent})); }
float square_root(float v) { return static_cast<float>(std::sqrt(double{v})); }

// Truncated toward zero and clamped to 0..255 (not-a-number gives 0).
uint8_t entry(float v)
{
    if (!(v == v)) {
        return 0;
    }
    return clamp_byte(clamp_to_int32(v));
}

// The gaps between neighbouring x values are divisors in the spline and each x indexes a 256-entry
// table, so equal, falling or out-of-range x values must be refused first.
bool strictly_increasing(const CurvePoint* points, int32_t count)
{
    for (int32_t i = 0, i_end = count; i < i_end; ++i) {
        if (points[i].x < 0 || points[i].x > 255 || (i > 0 && points[i].x <= points[i - 1].x)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void set_identity(uint8_t* lut)
{
    for (int i = 0; i < 256; ++i) {
        lut[i] = static_cast<uint8_t>(i);
    }
}

// Applies table after the mapping already in lut. The two must be different arrays, or later reads
// would meet entries already rewritten.
void remap_lut(uint8_t* lut, const uint8_t* table)
{
    for (int i = 0; i < 256; ++i) {
        lut[i] = table[lut[i]];
    }
}

// Solves the tridiagonal system of a natural cubic spline. The end rows read 1 * out = 0, so the
// curve has no curvature at its ends. Needs 1 <= n <= kMaxSplinePoints and strictly increasing x.
// For (0,0), (128,192), (255,255) the middle row is 85 * out = 63/127 - 192/128, giving about
// -0.0118.
void spline_second_derivatives(const CurvePoint* p, int32_t n, float* out)
{
    float sub[kMaxSplinePoints] = {}, diag[kMaxSplinePoints] = {}, super[kMaxSplinePoints] = {},
          right[kMaxSplinePoints] = {};
    diag[0] = 1;
    diag[n - 1] = 1;
    for (int32_t i = 1; i < n - 1; ++i) {
        sub[i] = static_cast<float>(p[i].x - p[i - 1].x) / 6.0f;
        diag[i] = static_cast<float>(p[i + 1].x - p[i - 1].x) / 3.0f;
        super[i] = static_cast<float>(p[i + 1].x - p[i].x) / 6.0f;
        right[i] = static_cast<float>(p[i + 1].y - p[i].y) / static_cast<float>(p[i + 1].x - p[i].x) -
                   static_cast<float>(p[i].y - p[i - 1].y) / static_cast<float>(p[i].x - p[i - 1].x);
    }
    // Clears the lower diagonal from the top down, as each row subtracts the already reduced row
    // above it.
    for (int32_t i = 1, i_end = n; i < i_end; ++i) {
        const float k = sub[i] / diag[i - 1];
        diag[i] -= k * super[i - 1];
        sub[i] = 0;
        right[i] -= k * right[i - 1];
    }
    // Clears the upper diagonal from the bottom up; afterwards each row holds a single unknown,
    // found by one division.
    for (int32_t i = n - 2; i >= 0; --i) {
        const float k = super[i] / diag[i + 1];
        diag[i] -= k * sub[i + 1];
        super[i] = 0;
        right[i] -= k * right[i + 1];
    }
    for (int32_t i = 0, i_end = n; i < i_end; ++i) {
        out[i] = right[i] / diag[i];
    }
}

// Writes only entries from the first to the last knot; a refused curve leaves lut untouched, so
// the caller fills it beforehand.
void spline_curve_lut(const CurvePoint* p, int32_t n, uint8_t* lut)
{
    if (n < 2 || n > kMaxSplinePoints || !strictly_increasing(p, n)) {
        return;
    }
    float s[kMaxSplinePoints];
    spline_second_derivatives(p, n, s);
    for (int32_t i = 0; i < n - 1; ++i) {
        const float h = static_cast<float>(p[i + 1].x - p[i].x);
        const float y0 = static_cast<float>(p[i].y), y1 = static_cast<float>(p[i + 1].y);
        for (int32_t x = p[i].x; x <= p[i + 1].x; ++x) {
            const float t = static_cast<float>(x - p[i].x) / h;
            // The straight line between the knots plus a cubic term that vanishes at t = 0 and t =
            // 1, so a shared knot gets the same y from both segments. With the three points above,
            // x = 64 gives 96 + 12.09, truncated to 108.
            const float value =
                ((2 - t) * s[i] + (t + 1) * s[i + 1]) * ((t - 1) * t) * (h * h / 6) + (y1 * t - y0 * (t - 1));
            lut[x] = entry(value);
        }
    }
}

void levels_lut(uint8_t b, float g, uint8_t w, uint8_t ob, uint8_t ow, uint8_t* lut)
{
    std::fill(lut, lut + b + 1, uint8_t{0});
    // Runs second so that white wins where the ranges meet: b = w = 100 gives 0 up to 99 and 255
    // from 100.
    std::fill(lut + w, lut + 256, uint8_t{255});
    if (b + 1 < w) {
        const float inverse_gamma = 1.0f / g;
        const float span = static_cast<float>(w - b);
        for (int32_t k = 1; k <= w - b - 1; ++k) {
            // The 0.5 turns truncation into rounding. With b = 0, w = 255, g = 2, k = 64 gives
            // 127.75 + 0.5, stored as 128.
            lut[b + k] = entry(power(static_cast<float>(k) / span, inverse_gamma) * 255.0f + 0.5f);
        }
    }
    if (ob != 0 || ow != 255) {
        for (int32_t i = 0, i_end = w; i < i_end; ++i) {
            // Maps 0 to ob and 255 to ow, truncating. The difference is an int, so ow below ob
            // gives a falling line. With ob = 20, ow = 220, 128 becomes 120.
            lut[i] = entry((static_cast<float>(lut[i]) * static_cast<float>(ow - ob) + static_cast<float>(ob) * 255.0f) /
                           255.0f);
        }
    }
}

void linear_curve_lut(const CurvePoint* p, int32_t n, uint8_t* lut)
{
    for (int32_t i = 0; i + 1 < n; ++i) {
        const int32_t x0 = p[i].x, x1 = p[i + 1].x;
        // Only the offending segment is dropped, unlike the spline, which refuses the whole curve;
        // its entries keep what lut held.
        if (x1 <= x0 || x0 < 0 || x1 > 255) {
            continue;
        }
        const float slope = static_cast<float>(p[i + 1].y - p[i].y) / static_cast<float>(x1 - x0);
        for (int32_t j = 0; j <= x1 - x0; ++j) {
            lut[x0 + j] = entry(static_cast<float>(j) * slope + static_cast<float>(p[i].y) + 0.5f);
        }
    }
}

namespace {

// A null lut marks a curve as absent. The master is built first because each channel is combined
// with it right after its own build, so no channel may share the master's array.
template <class Build>
void compose_set(const ToneCurve& master, const ToneCurve& red, const ToneCurve& green, const ToneCurve& blue,
                 Build&& build)
{
    if (master.lut != nullptr) {
        build(master);
    }
    for (const ToneCurve* channel : {&red, &green, &blue}) {
        if (channel->lut == nullptr) {
            continue;
        }
        build(*channel);
        if (master.lut != nullptr) {
            compose_lut(master.lut, channel->lut, channel->lut);
        }
    }
}

}  // namespace

void curves_luts(const ToneCurve& master, const ToneCurve& red, const ToneCurve& green, const ToneCurve& blue)
{
    compose_set(master, red, green, blue, [](const ToneCurve& c) {
        // Entries outside the knots, or all of them for a refused curve, stay identity: a first
        // knot at x = 50 leaves 0..49 unchanged.
        set_identity(c.lut);
        spline_curve_lut(c.points, c.count, c.lut);
    });
}

void linear_curves_luts(const ToneCurve& master, const ToneCurve& red, const ToneCurve& green,
                        const ToneCurve& blue)
{
    compose_set(master, red, green, blue, [](const ToneCurve& c) {
        set_identity(c.lut);
        linear_curve_lut(c.points, c.count, c.lut);
    });
}

void levels_luts(const LevelsSpec& master, const LevelsSpec& red, const LevelsSpec& green, const LevelsSpec& blue)
{
    // No identity fill is needed, since levels_lut writes all 256 entries for any black and white.
    auto build = [](const LevelsSpec& l) {
        levels_lut(l.input_black, l.gamma, l.input_white, l.output_black, l.output_white, l.lut);
    };
    if (master.lut != nullptr) {
        build(master);
    }
    for (const LevelsSpec* channel : {&red, &green, &blue}) {
        if (channel->lut == nullptr) {
            continue;
        }
        build(*channel);
        if (master.lut != nullptr) {
            compose_lut(master.lut, channel->lut, channel->lut);
        }
    }
}

void color_balance_luts(const int16_t* shadows, const int16_t* midtones, const int16_t* highlights, bool relative,
                        uint8_t* red, uint8_t* green, uint8_t* blue)
{
    uint8_t* tables[3] = {red, green, blue};
    for (int c = 0; c < 3; ++c) {
        int32_t black = 0, white = 255;
        float gamma = 1.0f;
        if (relative) {
            if (highlights != nullptr) {
                const int32_t low = std::min({highlights[0], highlights[1], highlights[2]});
                // The channel with the lowest highlight keeps white 255 and the others come down
                // by their distance from it: 30 above gives -31, wrapped to 225. The second modulo
                // is needed because % keeps the sign.
                white = (((low - 1 - highlights[c]) % 256) + 256) % 256;
            }
            if (shadows != nullptr) {
                const int32_t high = std::max({shadows[0], shadows[1], shadows[2]});
                black = std::min((((high - shadows[c]) % 256) + 256) % 256, white - 1);
            }
            if (midtones != nullptr) {
                const float mid = static_cast<float>(std::max({midtones[0], midtones[1], midtones[2]}) +
                                                     std::min({midtones[0], midtones[1], midtones[2]})) *
                                  0.5f;
                // A distance of 100 from the middle of the extremes gives 10^0.301, about 2.
                // Midtones 100, 0, 0 have their middle at 50, so gamma is about 1.41 for red and
                // 0.71 for the others.
                gamma = power(10.0f, (static_cast<float>(midtones[c]) - mid) * 0.301f / 100.0f);
            }
        } else {
            // Here each channel stands alone: highlight 40 lowers white to 215, shadow -30 raises
            // black to 30, and the opposite signs act through gamma only.
            if (highlights != nullptr) {
                white = std::min(255 - highlights[c], 255);
            }
            if (shadows != nullptr) {
                black = std::max(-shadows[c], 0);
            }
            // Midtones count double, so a midtone of 100 alone gives e = 200 and a gamma of about
            // 2.
            const int32_t e = (highlights != nullptr ? highlights[c] : 0) + (shadows != nullptr ? shadows[c] : 0) +
                              2 * (midtones != nullptr ? midtones[c] : 0);
            gamma = e != 0 ? power(10.0f, static_cast<float>(e) * 0.301f / 200.0f) : 1.0f;
        }
        if (tables[c] != nullptr) {
            levels_lut(clamp_byte(black), gamma, clamp_byte(white), 0, 255, tables[c]);
        }
    }
}

void contrast_scurve_lut(int32_t amount, int32_t steepness, uint8_t* lut)
{
    const float p = power(2.4f, static_cast<float>(amount) / 100.0f);
    const float q = power(1.7f, static_cast<float>(steepness) / 100.0f);
    for (int32_t i = 0, i_end = 256; i < i_end; ++i) {
        const float c = 1.0f - power(1.0f - static_cast<float>(i) / 255.0f, p);
        // Two mirrored halves that meet at d = 1 when c = 0.5; splitting there keeps both power
        // bases from going negative. With q = 1.7, c = 0.25 gives about 0.31 and c = 0.75 about
        // 1.69. As d spans 0..2, the entries span 0..254.
        const float d = c <= 0.5f ? power(2.0f * c, q) : 2.0f - power(2.0f - 2.0f * c, q);
        lut[i] = entry(d * 127.0f);
    }
}

// Applies exposure, then arc, then gamma, each skipped at its neutral value; for arc 0 this also
// avoids dividing by e = 0.
void tone_arc_lut(float exposure, float arc, float gamma, uint8_t* lut)
{
    const float k = power(1.37f, exposure);
    const float d = power(std::fabs(arc), 0.44f) / 1.04f;
    const float e = d * d;
    const float g = square_root(1.0f - e);
    for (int32_t i = 0, i_end = 256; i < i_end; ++i) {
        float l = static_cast<float>(i) / 255.0f;
        if (exposure != 0.0f) {
            l = std::min(1.0f, l * k);
        }
        if (arc != 0.0f) {
            const float m = (l - 0.0088f) * (l - 0.0088f) / e;
            // A positive arc yields sqrt((l - 0.0088)^2 + e), which comes to about 1 at l = g. For
            // arc 0.5, d is about 0.71 and l = 0.5 rises to about 0.86.
            if (arc > 0) {
                l = l >= g ? 1.0f : d * square_root(m + 1.0f);
            } else {
                l = l <= d ? 0.0f : d * square_root(m - 1.0f);
            }
        }
        if (gamma != 1.0f) {
            l = std::min(1.0f, power(l, 1.0f / gamma));
        }
        lut[i] = entry(l * 255.0f);
    }
}

}  // namespace Filterwerk
