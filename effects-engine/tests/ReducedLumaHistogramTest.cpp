#include "effects-engine/src/ReducedLumaHistogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/src/Resampler.h"
#include "effects-engine/src/SharedFilters.h"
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
