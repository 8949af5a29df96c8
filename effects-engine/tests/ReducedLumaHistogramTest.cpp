#include "effects-engine/src/tone/ReducedLumaHistogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/src/colour/LumaRows.h"
#include "effects-engine/src/warp/Resampler.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

// The histogram the measuring pass replaces: the whole grey plane, resampled
// by resize_plane, then counted.
void planed_histogram(const ImageView* source, int32_t* counts)
{
    PixelBuffer grey = gray_plane(source);
    PixelBuffer reduced(std::min(source->width, kMeasuredSide), std::min(source->height, kMeasuredSide), 1);
    ASSERT_EQ(resize_plane(grey.get(), reduced.get()), OK);
    histogram256(reduced.get(), counts);
}

// Sizes that keep a side, shrink one or both by factors below two and above
// four (where the row taps skip source rows), on random bytes (whose cubic
// overshoot is clamped) and a padded stride.
TEST(ReducedLumaHistogram, CountsWhatTheResampledGreyPlaneHolds)
{
    struct Case {
        int32_t width, height, padding;
    };
    for (const Case c : {Case{1, 1, 0}, Case{37, 640, 0}, Case{641, 3, 8}, Case{3, 1283, 0}, Case{1001, 999, 4},
                         Case{2901, 700, 0}, Case{1283, 2567, 12}}) {
        const int32_t stride = 4 * c.width + c.padding;
        TestImage image(stride / 4 + 1, c.height, 4, 17u + static_cast<uint32_t>(c.width));
        const ImageView source{image.bytes.data(), c.height, c.width, stride};
        int32_t expected[256];
        planed_histogram(&source, expected);
        const LumaHistogram measured = reduced_luma_histogram(&source, nullptr);
        ASSERT_EQ(measured.code, OK);
        EXPECT_FALSE(measured.stopped);
        EXPECT_EQ(measured.total, int64_t{std::min(c.width, kMeasuredSide)} * std::min(c.height, kMeasuredSide));
        EXPECT_TRUE(std::equal(expected, expected + 256, measured.counts)) << c.width << " x " << c.height;
    }
}

// Both builds against the formula, on widths around the 16-pixel steps: the
// luma rows, and the tap sums with rows repeated as at the edges and the
// weights of the extremes (the largest, negative ones, ones whose halves
// would carry into each other, one tap alone and none).
TEST(ReducedLumaHistogram, LumaRowsOfBothBuildsAreTheFormulas)
{
    const int32_t weight_sets[][4] = {{-117, 1173, 1109, -117}, {0, 2048, 0, 0}, {32767, -32768, 32767, -32768},
                                      {-1, -1, 1, -1}, {65, 1983, 0, 0}, {0, 0, 0, -32768}, {0, 0, 0, 0}};
    for (const int32_t w : {1, 15, 16, 17, 33, 250, 4001}) {
        TestImage rows(w, 3, 4, 31u + static_cast<uint32_t>(w));
        // White and black pixels give the luma's ends.
        for (int32_t x = 0; x < w; x += 5) {
            std::fill_n(&rows.bytes[4 * static_cast<size_t>(x)], 4, x % 10 == 0 ? uint8_t{255} : uint8_t{0});
        }
        const ImageView view = rows.view();
        const uint8_t* taps[4] = {view.row(0), view.row(0), view.row(1), view.row(2)};
        std::vector<uint8_t> lumas(static_cast<size_t>(w));
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t* p = view.row(2) + 4 * x;
            lumas[x] = static_cast<uint8_t>(luma_of(p[kRed], p[kGreen], p[kBlue]));
        }
        for (const RowBuild build : {RowBuild::plain, best_row_build()}) {
            std::vector<uint8_t> row(static_cast<size_t>(w) + 1, 7);
            luma_row(view.row(2), row.data(), w, build);
            EXPECT_EQ(row.back(), 7) << "nothing written past n";
            row.pop_back();
            EXPECT_EQ(row, lumas) << w << (build == RowBuild::wide ? " wide" : " plain");
        }
        for (const auto& weight : weight_sets) {
            std::vector<int32_t> expected(static_cast<size_t>(w));
            for (int32_t x = 0; x < w; ++x) {
                for (int k = 0; k < 4; ++k) {
                    const uint8_t* p = taps[k] + 4 * x;
                    expected[x] += weight[k] * luma_of(p[kRed], p[kGreen], p[kBlue]);
                }
            }
            for (const RowBuild build : {RowBuild::plain, best_row_build()}) {
                std::vector<int32_t> sums(static_cast<size_t>(w) + 1, -7);
                luma_tap_sums(taps, weight, sums.data(), w, build);
                EXPECT_EQ(sums.back(), -7) << "nothing written past n";
                sums.pop_back();
                EXPECT_EQ(sums, expected) << w << " " << weight[0] << (build == RowBuild::wide ? " wide" : " plain");
            }
        }
    }
}

TEST(ReducedLumaHistogram, StopsWhenInterruptedAndRefusesAPictureWithoutPixels)
{
    TestImage image(700, 700, 4, 5);
    const ImageView source = image.view();
    std::atomic<int32_t> flag{1};
    EXPECT_TRUE(reduced_luma_histogram(&source, &flag).stopped);
    const ImageView empty{nullptr, 4, 4, 16};
    EXPECT_EQ(reduced_luma_histogram(&empty, nullptr).code, ERR_BAD_IMAGE);
}

}  // namespace
}  // namespace Filterwerk
