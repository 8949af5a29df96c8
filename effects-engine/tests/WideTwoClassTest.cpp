// The two-class adjustment's 16-bit-lane passes (x86-64-v4 and AVX2)
// against its 32-bit pass on every colour, for weights of either sign and
// zero; where the processor lacks a form's set there is no such pass to run.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/grade/ColourGradeStages.h"
#include "effects-engine/src/lanes/Lanes256Row.h"
#include "effects-engine/src/grade/TwoClassLanes256.h"
#include "effects-engine/src/lanes/WideOrPlainRow.h"
#include "effects-engine/src/lanes/WideRows.h"
#include "effects-engine/src/grade/WideTwoClass.h"

namespace Filterwerk {
namespace {

// pass(in, out, n, adjustment) runs the lane form under test.
template <std::array<int32_t, 6> a, class Pass>
int32_t mismatches_on_every_colour(const Pass& pass)
{
    const TwoClassAdjustment<a> adjustment;
    // One row per (red, green) of every blue and 3 more, so that the row's
    // last pixels go through the tail; alpha varied.
    constexpr int32_t kWidth = 259;
    std::vector<uint8_t> in(4 * kWidth), wide(4 * kWidth), plain(4 * kWidth);
    int32_t mismatches = 0;
    for (int32_t r = 0; r < 256; ++r) {
        for (int32_t g = 0; g < 256; ++g) {
            for (int32_t x = 0; x < kWidth; ++x) {
                in[4 * x + kAlpha] = static_cast<uint8_t>(x * 7);
                in[4 * x + kRed] = static_cast<uint8_t>(r);
                in[4 * x + kGreen] = static_cast<uint8_t>(g);
                in[4 * x + kBlue] = static_cast<uint8_t>(x);
            }
            pass(in.data(), wide.data(), kWidth, adjustment);
            change_row(RowBuild::plain, in.data(), plain.data(), kWidth, adjustment);
            mismatches += wide != plain;
        }
    }
    return mismatches;
}

template <std::array<int32_t, 6> a>
int32_t wide_mismatches()
{
    auto lanes = [](__m512i& r, __m512i& g, __m512i& b) FILTERWERK_HALF_WORDS { two_class_lanes<a>(r, g, b); };
    return mismatches_on_every_colour<a>([&](const uint8_t* in, uint8_t* out, int32_t n, const auto& step) {
        change_row_wide_or_plain(RowBuild::wide, in, out, n, lanes, step);
    });
}

template <std::array<int32_t, 6> a>
int32_t avx2_mismatches()
{
    auto lanes = [](__m256i& r, __m256i& g, __m256i& b) __attribute__((target("avx2"))) { lanes256::two_class_lanes<a>(r, g, b); };
    return mismatches_on_every_colour<a>([&](const uint8_t* in, uint8_t* out, int32_t n, const auto& step) {
        lanes256::change_row(in, out, n, lanes, step);
    });
}

// The grade chain's two lifts, and the quotient's widest weights.
constexpr std::array<int32_t, 6> kFirst{21, 8, 15, -31, 24, -53}, kSecond{14, 0, 15, -3, 4, -11},
    kWidest{171, 0, -171, -3, 4, 0};

TEST(WideTwoClass, EqualsThe32BitPassOnEveryColour)
{
    if (best_row_build() != RowBuild::wide) {
        GTEST_SKIP() << "no x86-64-v4";
    }
    EXPECT_EQ(wide_mismatches<kFirst>(), 0);
    EXPECT_EQ(wide_mismatches<kSecond>(), 0);
    EXPECT_EQ(wide_mismatches<kWidest>(), 0);
}

TEST(WideTwoClass, Avx2LanesEqualThe32BitPassOnEveryColour)
{
    if (!isa_available(InstructionSet::avx2)) {
        GTEST_SKIP() << "no AVX2";
    }
    EXPECT_EQ(avx2_mismatches<kFirst>(), 0);
    EXPECT_EQ(avx2_mismatches<kSecond>(), 0);
    EXPECT_EQ(avx2_mismatches<kWidest>(), 0);
}

}  // namespace
}  // namespace Filterwerk
