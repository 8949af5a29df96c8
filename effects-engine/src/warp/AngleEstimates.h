#pragma once
// Angles and their sines in double precision for the warps' fast paths.
//
// A warp that fetches the nearest source pixel only needs the integer part of
// a coordinate built from float sines and arc tangents of the C library. The
// estimates here are far closer to the true values than a float is (within
// 1e-11, relative for the angles), so a coordinate worked out from them lies within a
// small, computable distance of the one the float formula gives, as long as
// the library's float functions stay within a few units in the last place
// (glibc's stay within one or two). Where that distance takes in an integer
// boundary the warp falls back to the float formula for the pixel, so the
// result is the same bytes either way.
#include <cmath>
#include <cstdint>

namespace Filterwerk {

// The library's float results are taken to lie within this many units in
// the last place of the true value; the bounds below use twice that.
inline constexpr double kLibraryUlps = 4.0;
// One unit in the last place of a float, relative: 2^-23.
inline constexpr double kFloatUlp = 1.0 / 8388608.0;

// out[i] = atan2(y[i], x[i]) for n lanes.
void estimate_atan2(const double* y, const double* x, double* out, int32_t n);

// s[i] = sin(t[i]), c[i] = cos(t[i]) for n lanes. Valid for |t| <= 1e5;
// other lanes (and NaN) give NaN.
void estimate_sincos(const double* t, double* s, double* c, int32_t n);

// out[i] = acos(v[i]) for n lanes, v in [-1, 1].
void estimate_acos(const double* v, double* out, int32_t n);

// The index that the warps' clamp (0 for values not above 0 and for NaN,
// n - 1 from n - 1 on, the integer part between) gives every value within
// bound of estimate; -1 when two values in that range give different ones
// (or the estimate is not a number).
[[gnu::always_inline]] inline int32_t settled_index(double estimate, double bound, int32_t n)
{
    // The clamp is that of the floor to 0 .. n - 1 (for a value not above 0
    // the floor clamps to 0 as well); NaN stays NaN and is unequal to itself.
    const double top = static_cast<double>(n - 1);
    auto index = [top](double v) {
        const double f = std::floor(v);
        const double low = f < 0.0 ? 0.0 : f;
        return low > top ? top : low;
    };
    const double low = index(estimate - bound), high = index(estimate + bound);
    return low == high ? static_cast<int32_t>(low) : -1;
}

}  // namespace Filterwerk
