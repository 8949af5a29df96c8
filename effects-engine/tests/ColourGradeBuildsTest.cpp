// The layered grades' own row passes come in a plain build and an x86-64-v4
// one; on odd widths (vector bodies and their tails) both give the same
// bytes, and past one 256-pixel piece. The output checksums pin whichever
// build the machine runs.
#include <gtest/gtest.h>

#include <vector>

#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/src/grade/ColourGradeLooks.h"
#include "support/RowBuilds.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

using Look = int32_t (*)(const ImageView*, const ImageView*, int32_t, InterruptFlag, RowBuild);

TEST(ColourGradeBuilds, WideAndPlainRowsGiveTheSameBytes)
{
    if (best_row_build() != RowBuild::wide) {
        GTEST_SKIP() << "no x86-64-v4 here: the plain build is the only one";
    }
    const Look looks[] = {apply_warming_amber, apply_seafoam, apply_vintage_ivory};
    uint32_t seed = 1;
    for (const Look look : looks) {
        for (const int32_t width : {1, 3, 17, 63, 131, 301}) {
            // 37 rows: the banded look crosses a band boundary.
            TestImage source(width, 37, 4, seed++), plain(width, 37), wide(width, 37);
            const ImageView in = source.view(), plain_out = plain.view(), wide_out = wide.view();
            for (const int32_t fade : {0, 37}) {
                ASSERT_EQ(look(&in, &plain_out, fade, nullptr, RowBuild::plain), 0);
                ASSERT_EQ(look(&in, &wide_out, fade, nullptr, RowBuild::wide), 0);
                EXPECT_EQ(plain.bytes, wide.bytes) << "width " << width << ", fade " << fade;
            }
        }
    }
}

// Warming_Amber apart from its source fades each toned row as it goes: in
// each build the processor has, in both orders, on pictures narrower and
// lower than the mask's window and wider than a vector step, that gives the
// unfaded look mixed with the source afterwards.
TEST(ColourGradeBuilds, WarmingAmberFadesEachRowAsAfterTheLook)
{
    uint32_t seed = 11;
    for (const RowBuild build : Filterwerk::Test::runnable_row_builds()) {
        for (const PixelOrder order : {PixelOrder::engine, PixelOrder::caller}) {
            for (const auto& [width, height] : {std::pair{1, 9}, std::pair{40, 2}, std::pair{37, 37}, std::pair{131, 5},
                                                std::pair{301, 41}}) {
                for (const int32_t fade : {1, 37, 99}) {
                    TestImage source(width, height, 4, seed++), want(width, height), apart(width, height);
                    const ImageView in = source.view(), want_out = want.view(), apart_out = apart.view();
                    ASSERT_EQ(apply_warming_amber(&in, &want_out, 0, nullptr, build, order), 0);
                    ASSERT_EQ(fade_mix(&want_out, fade_weight(fade), &in, &want_out), 0);
                    ASSERT_EQ(apply_warming_amber(&in, &apart_out, fade, nullptr, build, order), 0);
                    EXPECT_EQ(apart.bytes, want.bytes) << width << "x" << height << ", fade " << fade;
                }
            }
        }
    }
}

}  // namespace
}  // namespace Filterwerk
