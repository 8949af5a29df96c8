// The unsharp mask's own blur of size 3 against the general box blur: the
// quotient it takes every box mean as, on every sum, and its rows (both
// builds the processor has) on odd sizes, across its chunks and from the
// smallest picture it blurs.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "effects-engine/src/blur/ColourBlurRows.h"
#include "effects-engine/src/blur/TripleBox3Rows.h"
#include "support/RowBuilds.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

TEST(TripleBox3Rows, TheHighProductIsTheBoxMeanOnEverySum)
{
    for (uint32_t s = 0; s <= 3 * 255; ++s) {
        ASSERT_EQ(s * 21846u >> 16, static_cast<uint32_t>(static_cast<float>(s) * (1.0f / 3.0f))) << s;
    }
}

TEST(TripleBox3Rows, GivesTheColourOfThreePassesOfTheBoxBlur)
{
    const std::vector<RowBuild> builds = Filterwerk::Test::runnable_row_builds();
    uint32_t seed = 7;
    for (const auto& [width, height] : {std::pair{3, 3}, {4, 7}, {67, 3}, {130, 9}, {301, 41}, {513, 4}, {1100, 6}}) {
        TestImage source(width, height, 4, seed++);
        const ImageView in = source.view();
        const size_t row_bytes = 4 * static_cast<size_t>(width);
        std::vector<uint8_t> want(source.bytes.size());
        ASSERT_EQ(box_blur_colour_rows(&in, 3, 3, 3, nullptr,
                                       [&](int32_t y, const uint8_t* row) {
                                           std::memcpy(want.data() + y * row_bytes, row, row_bytes);
                                       }),
                  0);
        for (const RowBuild build : builds) {
            std::vector<uint8_t> got(source.bytes.size());
            int32_t next = 0;
            TripleBox3Rows blur(
                width, height,
                [&](int32_t y, const uint8_t* row) {
                    EXPECT_EQ(y, next++) << "rows in turn";
                    std::memcpy(got.data() + y * row_bytes, row, row_bytes);
                },
                build);
            ASSERT_FALSE(blur.empty());
            for (int32_t y = 0; y < height; ++y) {
                blur.push(in.row(y));
            }
            EXPECT_EQ(next, height);
            int64_t wrong = 0;
            for (size_t i = 0; i < want.size(); ++i) {
                wrong += i % 4 != kAlpha && got[i] != want[i];
            }
            EXPECT_EQ(wrong, 0) << width << " x " << height << ", build " << static_cast<int>(build);
        }
    }
}

}  // namespace
}  // namespace Filterwerk
