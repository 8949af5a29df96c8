// The two-class adjustment's 16-bit-lane pass against its 32-bit pass on
// every colour, for weights of either sign and zero; where the processor
// lacks x86-64-v4 there is no such pass to run.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/ColourGradeStages.h"
#include "effects-engine/src/WideOrPlainRow.h"
#include "effects-engine/src/WideRows.h"
#include "effects-engine/src/WideTwoClass.h"

namespace Filterwerk {
namespace {

template <std::array<int32_t, 6> a>
int32_t mismatches_on_every_colour()
{
    const TwoClassAdjustment<a> adjustment;
    auto lanes = [](__m512i& r, __m512i& g, __m512i& b) FILTERWERK_HALF_WORDS { two_class_lanes<a>(r, g, b); };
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
            change_row_wide_or_plain(RowBuild::wide, in.data(), wide.data(), kWidth, lanes, adjustment);
            change_row(RowBuild::plain, in.data(), plain.data(), kWidth, adjustment);
            mismatches += wide != plain;
        }
    }
    return mismatches;
}

TEST(WideTwoClass, EqualsThe32BitPassOnEveryColour)
{
    if (best_row_build() != RowBuild::wide) {
        GTEST_SKIP() << "no x86-64-v4";
    }
    EXPECT_EQ((mismatches_on_every_colour<std::array<int32_t, 6>{21, 8, 15, -31, 24, -53}>()), 0);
    EXPECT_EQ((mismatches_on_every_colour<std::array<int32_t, 6>{14, 0, 15, -3, 4, -11}>()), 0);
    EXPECT_EQ((mismatches_on_every_colour<std::array<int32_t, 6>{171, 0, -171, -3, 4, 0}>()), 0);
}

}  // namespace
}  // namespace Filterwerk
