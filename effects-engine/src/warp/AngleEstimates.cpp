#include "effects-engine/src/warp/AngleEstimates.h"
#include "effects-engine/primitives/CompiledForms.h"

#include <cmath>

namespace Filterwerk {

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPiD = 3.141592653589793;

// atan(small / big) for 0 <= small <= big, big > 0: about the nearest of 0,
// tan(pi/16) and tan(3 pi/16) (0 up to tan(pi/16), so that small angles keep
// their relative precision), by atan(q) = atan(c) + atan((q - c) / (1 + q c))
// with q = small / big, one division in all; the rest |z| <= tan(pi/16) in
// its series to z^15 (the first term left out is below 1e-12).
[[gnu::always_inline]] inline double atan_ratio(double small, double big)
{
    const bool upper = small > 0.41421356237309503 * big, lower = small <= 0.198912367379658 * big;
    const double c = upper ? 0.6681786379192989 : (lower ? 0.0 : 0.198912367379658);
    const double base = upper ? 0.5890486225480862 : (lower ? 0.0 : 0.19634954084936207);
    const double z = (small - c * big) / (big + c * small);
    const double z2 = z * z;
    double p = 1.0 / 15.0;
    p = p * -z2 + 1.0 / 13.0;
    p = p * -z2 + 1.0 / 11.0;
    p = p * -z2 + 1.0 / 9.0;
    p = p * -z2 + 1.0 / 7.0;
    p = p * -z2 + 1.0 / 5.0;
    p = p * -z2 + 1.0 / 3.0;
    p = p * -z2 + 1.0;
    return base + z * p;
}

[[gnu::always_inline]] inline double atan2_one(double y, double x)
{
    const double ax = std::fabs(x), ay = std::fabs(y);
    const double big = ax > ay ? ax : ay, small = ax > ay ? ay : ax;
    double a = atan_ratio(small, big > 0.0 ? big : 1.0);
    a = ay > ax ? kHalfPi - a : a;
    a = std::copysign(1.0, x) < 0.0 ? kPiD - a : a;
    return std::copysign(a, y);
}

}  // namespace

FILTERWERK_FORM_BODY void estimate_atan2_body(const double* __restrict y, const double* __restrict x,
                                              double* __restrict out, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        out[i] = atan2_one(y[i], x[i]);
    }
}

FILTERWERK_FORMS_ENTRY
void estimate_atan2(const double* __restrict y, const double* __restrict x, double* __restrict out, int32_t n)
{
    FILTERWERK_IN_FORMS(estimate_atan2_body(y, x, out, n));
}

FILTERWERK_FORM_BODY void estimate_acos_body(const double* __restrict v, double* __restrict out, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        const double c = v[i];
        out[i] = atan2_one(std::sqrt((1.0 - c) * (1.0 + c)), c);
    }
}

FILTERWERK_FORMS_ENTRY
void estimate_acos(const double* __restrict v, double* __restrict out, int32_t n)
{
    FILTERWERK_IN_FORMS(estimate_acos_body(v, out, n));
}

// t = k pi/2 + r with |r| <= pi/4 (pi/2 in two parts, the first with 33
// bits, so that k times it is exact for every k this takes), then the sine
// and cosine series of r to r^13 and r^14 (what is left out stays below
// 1e-13).
FILTERWERK_FORM_BODY void estimate_sincos_body(const double* __restrict t, double* __restrict s, double* __restrict c,
                                               int32_t n)
{
    constexpr double kPio2High = 1.57079632673412561417e+00;
    constexpr double kPio2Low = 6.07710050650619224932e-11;
    constexpr double kTwoOverPi = 0.6366197723675814;
    for (int32_t i = 0; i < n; ++i) {
        const double v = t[i];
        const bool valid = std::fabs(v) <= 1.0e5;
        const double w = valid ? v : 0.0;
        const double k = std::floor(w * kTwoOverPi + 0.5);
        const double r = (w - k * kPio2High) - k * kPio2Low;
        const double r2 = r * r;
        double ps = 1.0 / 6227020800.0;
        ps = ps * r2 - 1.0 / 39916800.0;
        ps = ps * r2 + 1.0 / 362880.0;
        ps = ps * r2 - 1.0 / 5040.0;
        ps = ps * r2 + 1.0 / 120.0;
        ps = ps * r2 - 1.0 / 6.0;
        const double sr = r + r * r2 * ps;
        double pc = -1.0 / 87178291200.0;
        pc = pc * r2 + 1.0 / 479001600.0;
        pc = pc * r2 - 1.0 / 3628800.0;
        pc = pc * r2 + 1.0 / 40320.0;
        pc = pc * r2 - 1.0 / 720.0;
        pc = pc * r2 + 1.0 / 24.0;
        pc = pc * r2 - 0.5;
        const double cr = 1.0 + r2 * pc;
        const int32_t quadrant = static_cast<int32_t>(k) & 3;
        const double sv = (quadrant & 1) ? cr : sr;
        const double cv = (quadrant & 1) ? sr : cr;
        const double nan = valid ? 0.0 : NAN;
        s[i] = ((quadrant & 2) ? -sv : sv) + nan;
        c[i] = (((quadrant + 1) & 2) ? -cv : cv) + nan;
    }
}

FILTERWERK_FORMS_ENTRY
void estimate_sincos(const double* __restrict t, double* __restrict s, double* __restrict c, int32_t n)
{
    FILTERWERK_IN_FORMS(estimate_sincos_body(t, s, c, n));
}

}  // namespace Filterwerk
