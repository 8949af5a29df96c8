// The layered grades' own row passes come in a plain build and an x86-64-v4
// one; on odd widths (vector bodies and their tails) both give the same
// bytes, and past one 256-pixel piece. The output checksums pin whichever
// build the machine runs.
#include <gtest/gtest.h>

#include <vector>

#include "effects-engine/src/ColourGradeLooks.h"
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

}  // namespace
}  // namespace Filterwerk
