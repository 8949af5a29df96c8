// The vignette tinted row by row in place gives the bytes of the whole-picture
// pass (in either byte order), and the toy-camera look that tints its rows as it exposes them gives
// the bytes of exposing the whole picture first and tinting it afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/looks/ToyCameraLooks.h"
#include "effects-engine/src/looks/Vignette.h"
#include "support/RowBuilds.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Test::TestImage;

TEST(VignetteRows, RowsTintedInPlaceEqualTheWholePicturePass)
{
    const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {37, 11}, {13, 41}, {64, 3}};
    uint32_t seed = 5;
    for (const auto& [width, height] : sizes) {
        for (const int32_t radius : {0, 37, 100}) {
            for (int32_t algorithm = 1; algorithm <= 6; ++algorithm) {
                TestImage image(width, height, 4, ++seed), whole(width, height);
                ImageView s = image.view(), d = whole.view();
                ASSERT_EQ(apply_vignette(&s, &d, 0x3080C0, radius, algorithm, 0, nullptr), OK);
                TestImage rows = image;
                VignetteRows vignette(width, height, 0x3080C0, radius, algorithm);
                for (int32_t y = 0; y < height; ++y) {
                    vignette.tint_row(y, rows.at(0, y), rows.at(0, y));
                }
                EXPECT_EQ(rows.bytes, whole.bytes) << width << "x" << height << " radius " << radius << " algorithm "
                                                   << algorithm;
                // The same in the caller's byte order, each pixel's bytes
                // reversed before and after.
                TestImage reversed = image;
                for (size_t i = 0; i < reversed.bytes.size(); i += 4) {
                    std::reverse(reversed.bytes.begin() + i, reversed.bytes.begin() + i + 4);
                }
                VignetteRows caller_rows(width, height, 0x3080C0, radius, algorithm, PixelOrder::caller);
                for (int32_t y = 0; y < height; ++y) {
                    caller_rows.tint_row(y, reversed.at(0, y), reversed.at(0, y));
                }
                for (size_t i = 0; i < reversed.bytes.size(); i += 4) {
                    std::reverse(reversed.bytes.begin() + i, reversed.bytes.begin() + i + 4);
                }
                EXPECT_EQ(reversed.bytes, whole.bytes) << width << "x" << height << " caller order";
            }
        }
    }
}

// The 16-bit-lane build against the plain one, in both byte orders, on
// widths around its 32-pixel steps, in place and into another row; every
// weight from 0 to 255 is met along the band.
TEST(VignetteRows, BothBuildsGiveTheSameBytes)
{
    const std::vector<RowBuild> builds = Filterwerk::Test::runnable_row_builds();
    for (const int32_t width : {31, 33, 97, 611}) {
        const int32_t height = 523;
        for (const PixelOrder order : {PixelOrder::engine, PixelOrder::caller}) {
            TestImage image(width, height, 4, 71 + width);
            std::vector<TestImage> tinted;
            for (const RowBuild build : builds) {
                VignetteRows vignette(width, height, 0xC04010, 100, 5, order, build);
                TestImage in_place = image, apart(width, height);
                for (int32_t y = 0; y < height; ++y) {
                    vignette.tint_row(y, in_place.at(0, y), in_place.at(0, y));
                    vignette.tint_row(y, image.at(0, y), apart.at(0, y));
                }
                EXPECT_EQ(in_place.bytes, apart.bytes) << width;
                tinted.push_back(std::move(in_place));
            }
            for (const TestImage& other : tinted) {
                EXPECT_EQ(other.bytes, tinted.front().bytes) << width << " order " << static_cast<int>(order);
            }
        }
    }
}

TEST(ToyCameraLooks, VignetteTintedRowByRowEqualsTintingTheExposedPicture)
{
    const int32_t width = 43, height = 37;
    TestImage image(width, height, 4, 61);
    ImageView s = image.view();
    TestImage same_size(width, height, 4, 62), small(5, 3, 4, 63);
    for (TestImage* overlay : {&same_size, &small}) {
        ImageView o = overlay->view();
        for (const int32_t right : {30, 100}) {
            for (const int32_t fade : {0, 37}) {
                TestImage fused(width, height), exposed(width, height), expected(width, height);
                ImageView f = fused.view(), e = exposed.view(), x = expected.view();
                ASSERT_EQ(apply_holgaart4(&s, &f, 20, right, 45, &o, fade, nullptr), OK);
                ASSERT_EQ(apply_holgaart4(&s, &e, 20, right, 0, &o, 0, nullptr), OK);
                ASSERT_EQ(apply_vignette(&e, &x, 0, 45, 5, 0, nullptr), OK);
                ASSERT_EQ(fade_tail(&s, &x, fade), OK);
                EXPECT_EQ(fused.bytes, expected.bytes) << overlay->width << "x" << overlay->height << " right "
                                                       << right << " fade " << fade;
            }
        }
    }
}

}  // namespace
}  // namespace Filterwerk
