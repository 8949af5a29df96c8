// The warps that work out their source points from double estimates of the
// angles (AngleEstimates.h) against the float formulas written out plainly,
// bytes equal, on sizes from one pixel up to 12 MP, where far more points
// fall near an integer boundary than on the small pictures of the checksum
// table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/AngleEstimates.h"
#include "effects-engine/src/Warps.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

constexpr float kPi = 3.14159265f;

struct Size {
    int32_t width, height;
};
constexpr Size kSizes[] = {{1, 1}, {2, 3}, {37, 11}, {640, 480}, {1201, 899}, {4000, 3000}};

int32_t clamp_index(float v, int32_t n)
{
    if (!(v > 0.0f)) {
        return 0;
    }
    return v >= static_cast<float>(n - 1) ? n - 1 : static_cast<int32_t>(v);
}

const uint8_t* pixel(const ImageView& v, int32_t x, int32_t y) { return v.row(y) + 4 * static_cast<ptrdiff_t>(x); }

void reference_cylinder_mirror(const ImageView& source, const ImageView& destination)
{
    const int32_t w = source.width, h = source.height;
    const float D = std::trunc(std::sqrt(static_cast<float>(int64_t{h} * h + int64_t{w} * w)));
    const float B = (D - 0.1f * D) * 44.0f / 100.0f + 0.1f * D;
    for (int32_t row = 0; row < h; ++row) {
        uint8_t* out = destination.row(row);
        for (int32_t col = 0; col < w; ++col) {
            const float x = static_cast<float>(col - w / 2), y = static_cast<float>(row - h / 2);
            const float e = std::sqrt(x * x + y * y);
            const float a = std::atan2(y, x);
            const float l = a / kPi * static_cast<float>(w);
            const float t = e * static_cast<float>(h) / B * kPi / 180.0f;
            const int32_t sx = clamp_index(std::trunc(std::cos(t) * l + static_cast<float>(w / 2)), w);
            const int32_t sy = clamp_index(std::trunc(std::sin(t) * l + static_cast<float>(h / 2)), h);
            std::memcpy(out + 4 * col, pixel(source, sx, sy), 4);
        }
    }
}

TEST(WarpFastPaths, CylinderMirrorMatchesTheFloatFormula)
{
    for (const Size s : kSizes) {
        TestImage source(s.width, s.height, 4, 7), fast(s.width, s.height), slow(s.width, s.height);
        const ImageView src = source.view(), f = fast.view(), r = slow.view();
        ASSERT_EQ(apply_effect_cylindermirror(&src, &f), 0);
        reference_cylinder_mirror(src, r);
        ASSERT_EQ(fast.bytes, slow.bytes) << s.width << "x" << s.height;
    }
}

TEST(WarpFastPaths, EstimatesStayCloseToTheTrueValues)
{
    std::mt19937_64 generator(3);
    std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0), turn(-1.0e5, 1.0e5), cosine(-1.0, 1.0);
    constexpr int32_t n = 1 << 16;
    std::vector<double> y(n), x(n), t(n), v(n), angle(n), sine(n), cos(n), arc(n);
    for (int32_t i = 0; i < n; ++i) {
        // whole numbers, axes and tiny angles among them, as the warps pass
        y[i] = i % 7 == 0 ? 0.0 : std::round(coordinate(generator) / (i % 3 == 0 ? 1000.0 : 1.0));
        x[i] = i % 11 == 0 ? 0.0 : std::round(coordinate(generator));
        t[i] = i % 5 == 0 ? std::ldexp(turn(generator), -30) : turn(generator) / (i % 2 == 0 ? 1.0e4 : 1.0);
        v[i] = i % 13 == 0 ? std::copysign(1.0, cosine(generator)) : cosine(generator);
    }
    estimate_atan2(y.data(), x.data(), angle.data(), n);
    estimate_sincos(t.data(), sine.data(), cos.data(), n);
    estimate_acos(v.data(), arc.data(), n);
    for (int32_t i = 0; i < n; ++i) {
        const long double a = atan2l(y[i], x[i]);
        ASSERT_LE(std::fabs(static_cast<long double>(angle[i]) - a), 1e-12L * std::fabs(a)) << y[i] << " " << x[i];
        ASSERT_LE(std::fabs(static_cast<long double>(sine[i]) - sinl(t[i])), 1e-11L) << t[i];
        ASSERT_LE(std::fabs(static_cast<long double>(cos[i]) - cosl(t[i])), 1e-11L) << t[i];
        ASSERT_LE(std::fabs(static_cast<long double>(arc[i]) - acosl(v[i])), 1e-11L) << v[i];
    }
    const double outside[] = {2.0e5, -1.0e6, NAN, INFINITY};
    double s[4], c[4];
    estimate_sincos(outside, s, c, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(std::isnan(s[k]) && std::isnan(c[k])) << outside[k];
    }
}

TEST(WarpFastPaths, SettledIndexOnlyWhereTheWholeRangeAgrees)
{
    struct Case {
        double estimate, bound;
        int32_t n, index;
    };
    const Case cases[] = {{5.5, 0.1, 10, 5},   {5.95, 0.1, 10, -1}, {5.05, 0.1, 10, -1}, {0.05, 0.1, 10, 0},
                          {-3.0, 0.1, 10, 0},  {8.95, 0.1, 10, -1}, {9.5, 0.4, 10, 9},   {1e9, 1.0, 10, 9},
                          {NAN, 0.1, 10, -1},  {0.5, 0.1, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(settled_index(c.estimate, c.bound, c.n), c.index) << c.estimate << " " << c.bound;
    }
}

}  // namespace
}  // namespace Filterwerk
