// The sunny look's curve, tint and gradient screen in one pass against the
// formula, in each form the processor runs (the AVX2 one in either byte
// order): every colour at many weights and
// gradient colours, and short rows whose last pixels take the tail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/blend/BlendArithmetic.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/grade/SunnyCurveTint.h"
#include "support/ReversedPixels.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::reversed_pixels;

struct Tables {
    std::vector<uint8_t> curve;
    uint8_t warm[3][256];
};

// Tables of no shape, so that a look-up of the wrong byte or table shows.
Tables random_tables()
{
    const std::vector<uint8_t> bytes = Filterwerk::Test::random_bytes(4 * 256, 23);
    Tables t{std::vector<uint8_t>(bytes.begin(), bytes.begin() + 256), {}};
    for (int c = 0; c < 3; ++c) {
        for (int32_t i = 0; i < 256; ++i) {
            t.warm[c][i] = bytes[256 * (1 + c) + i];
        }
    }
    return t;
}

// The same with red's warm bytes at least 128 and blue's at most 127, as the
// sunny look's are, which take the tints without a sign test.
Tables split_tables()
{
    Tables t = random_tables();
    for (int32_t i = 0; i < 256; ++i) {
        t.warm[0][i] |= 0x80;
        t.warm[2][i] &= 0x7F;
    }
    return t;
}

// A gradient row of random weights and colours for n pixels (four planes);
// a channel given a uniform byte has it at every pixel.
struct GradientPlanes {
    std::vector<uint8_t> bytes;
    int32_t uniform[3];
    GradientPlanes(int32_t n, uint32_t seed, const int32_t (&uniform_bytes)[3])
        : bytes(Filterwerk::Test::random_bytes(4 * static_cast<size_t>(n), seed)),
          uniform{uniform_bytes[0], uniform_bytes[1], uniform_bytes[2]}
    {
        for (int c = 0; c < 3; ++c) {
            if (uniform[c] >= 0) {
                std::fill_n(bytes.begin() + (1 + c) * n, n, static_cast<uint8_t>(uniform[c]));
            }
        }
    }
    RadialGradient::RowBytes row(int32_t n) const
    {
        const uint8_t* p = bytes.data();
        return {p, {p + n, p + 2 * n, p + 3 * n}, {uniform[0], uniform[1], uniform[2]}};
    }
};

// Every channel varying, and the uniform channels of the sunny look's
// gradient (its red 255 and blue 0) beside one varying.
constexpr int32_t kUniformCases[][3] = {{-1, -1, -1}, {255, -1, 0}, {0, 255, -1}};

// The formula on n pixels: the curve, then the tint by the warm colour at
// the curved pixel's luma, then the gradient's screen; alpha kept.
std::vector<uint8_t> expected(const std::vector<uint8_t>& in, const Tables& t, const RadialGradient::RowBytes& g)
{
    std::vector<uint8_t> out(in.size());
    for (size_t x = 0; x < in.size() / 4; ++x) {
        const uint8_t* p = in.data() + 4 * x;
        const int32_t curved[3] = {t.curve[p[kRed]], t.curve[p[kGreen]], t.curve[p[kBlue]]};
        const int32_t luma = luma_of(curved[0], curved[1], curved[2]);
        out[4 * x + kAlpha] = p[kAlpha];
        for (int c = 0; c < 3; ++c) {
            const auto tinted = static_cast<int32_t>(tint_soft_light(curved[c], t.warm[c][luma]));
            out[4 * x + kRed + c] = static_cast<uint8_t>(screen_gradient(tinted, g.weight[x], g.colour[c][x]));
        }
    }
    return out;
}

using CurveTintRow = void (*)(const uint8_t*, uint8_t*, int32_t, const uint8_t*, const uint8_t (&)[3][256],
                              const RadialGradient::RowBytes&);

void expect_formula(CurveTintRow row_form, const char* form)
{
    std::vector<uint8_t> in(4 * 65536), out(in.size());
    for (const Tables& t : {random_tables(), split_tables()}) {
        for (const auto& uniform : kUniformCases) {
            const GradientPlanes planes(65536, 29, uniform);
            const RadialGradient::RowBytes gradient = planes.row(65536);
            for (int32_t r = 0; r < 256; ++r) {
                for (int32_t x = 0; x < 65536; ++x) {
                    in[4 * x + kAlpha] = static_cast<uint8_t>(x * 5);
                    in[4 * x + kRed] = static_cast<uint8_t>(r);
                    in[4 * x + kGreen] = static_cast<uint8_t>(x >> 8);
                    in[4 * x + kBlue] = static_cast<uint8_t>(x);
                }
                row_form(in.data(), out.data(), 65536, t.curve.data(), t.warm, gradient);
                ASSERT_EQ(out, expected(in, t, gradient))
                    << form << ", red " << r << ", uniform red " << uniform[0] << ", warm red " << int{t.warm[0][0]};
            }
        }
    }
    // Widths with a partial block of each kind (within the first or the
    // second 16 pixels of the last step), after 64-pixel steps and after a
    // lone 32-pixel one; the bytes after the row stay untouched.
    const Tables t = split_tables();
    for (const int32_t n : {1, 5, 16, 17, 31, 64, 77, 100, 129}) {
        const std::vector<uint8_t> row = Filterwerk::Test::random_bytes(4 * static_cast<size_t>(n), n);
        const GradientPlanes planes(n, 3 * n, kUniformCases[n % 3]);
        std::vector<uint8_t> written(row.size() + 8, 0xA5);
        row_form(row.data(), written.data(), n, t.curve.data(), t.warm, planes.row(n));
        EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.begin() + 4 * n), expected(row, t, planes.row(n)))
            << form << ", width " << n;
        EXPECT_EQ(std::vector<uint8_t>(written.begin() + 4 * n, written.end()), std::vector<uint8_t>(8, 0xA5))
            << form << ", width " << n;
    }
}

void avx2_in_engine_order(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* curve,
                          const uint8_t (&warm)[3][256], const RadialGradient::RowBytes& gradient)
{
    sunny_curve_tint_avx2_row(in, out, n, curve, warm, gradient, PixelOrder::engine);
}

// The AVX2 form on the pixels in the caller's order, its result turned back.
void avx2_in_callers_order(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* curve,
                           const uint8_t (&warm)[3][256], const RadialGradient::RowBytes& gradient)
{
    const auto bytes = 4 * static_cast<size_t>(n);
    const std::vector<uint8_t> reversed = reversed_pixels(std::vector<uint8_t>(in, in + bytes));
    std::vector<uint8_t> result(bytes);
    sunny_curve_tint_avx2_row(reversed.data(), result.data(), n, curve, warm, gradient, PixelOrder::caller);
    result = reversed_pixels(result);
    std::copy(result.begin(), result.end(), out);
}

TEST(SunnyCurveTint, EveryColourGivesTheFormula)
{
    const bool vbmi = isa_available(InstructionSet::x86_64_v4) && isa_available(InstructionSet::avx512vbmi);
    if (!vbmi && !isa_available(InstructionSet::avx2)) {
        GTEST_SKIP() << "the processor has neither AVX-512 VBMI nor AVX2";
    }
    if (vbmi) {
        expect_formula(sunny_curve_tint_row, "VBMI");
    }
    if (isa_available(InstructionSet::avx2)) {
        expect_formula(avx2_in_engine_order, "AVX2");
        expect_formula(avx2_in_callers_order, "AVX2 in the caller's order");
    }
}

}  // namespace
}  // namespace Filterwerk
