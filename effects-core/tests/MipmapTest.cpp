// The preview levels of a working image: how many, how large, made by the
// real engine from the image itself, and blank result buffers to match.
#include <gtest/gtest.h>

#include "effects-core/Mipmap.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace Quorbel::Editor::Effects {
namespace {

using Size = std::pair<int32_t, int32_t>;

// Flattens the levels to (width, height) pairs in list order, so one comparison checks the count,
// the sizes and the order together.
std::vector<Size> Sizes(const Mipmap::Levels& levels)
{
    std::vector<Size> sizes;
    for (const auto& level : levels) {
        sizes.emplace_back(level->PixelWidth(), level->PixelHeight());
    }
    return sizes;
}

TEST(Mipmap, LevelCountFollowsThePixelCount)
{
    // The pairs sit on both sides of each step: 999999 pixels still give one level and 1000000
    // give two; 4194303 give two and 4194304 give three. Zero pixels still count as one level, so
    // a list is never expected to be empty.
    const std::pair<double, int32_t> cases[] = {
        {0, 1}, {262144, 1}, {999999, 1}, {1000000, 2}, {4194303, 2}, {4194304, 3}, {12e6, 3},
    };
    // The count follows the argument and not the image held, so a one-pixel image is enough here.
    // Each call also stores its answer in countBmpList, which is checked after every call.
    Mipmap mipmap(std::make_shared<MyImage>(1, 1));
    for (const auto& [pixels, levels] : cases) {
        EXPECT_EQ(mipmap.CalculateListBmpCount(pixels), levels) << pixels;
        EXPECT_EQ(mipmap.countBmpList, levels);
    }
}

TEST(Mipmap, LevelsAreReducedCopiesSmallestFirst)
{
    struct Case {
        Size image;
        std::vector<Size> levels;
    };
    // Reduced sides are whole-number quotients by 8 and by 5: 2048 gives 256 and 409, the
    // remainder dropped. 2047 x 2048 is 4192256 pixels, just under 4194304, so the eighth is
    // absent. For a width of 3 both quotients are 0 and are raised to 1.
    const Case cases[] = {
        {{1000, 999}, {{1000, 999}}},
        {{1000, 1000}, {{200, 200}, {1000, 1000}}},
        {{2047, 2048}, {{409, 409}, {2047, 2048}}},
        {{2048, 2048}, {{256, 256}, {409, 409}, {2048, 2048}}},
        // Narrower than the divisor: at least one pixel per side.
        {{4, 300000}, {{1, 60000}, {4, 300000}}},
        {{3, 1400000}, {{1, 175000}, {1, 280000}, {3, 1400000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.image.first) + " x " + std::to_string(c.image.second));
        // A flat colour stays that colour at every size.
        std::vector<uint8_t> pixels(MyImage::ByteLength(c.image.first, c.image.second));
        const uint8_t colour[4] = {30, 90, 200, 255};
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = colour[i % 4];
        }
        // Kept as the expected bytes because pixels is moved into the image below. It is as long
        // as the largest level, so comparing any smaller level against its start stays in bounds.
        const std::vector<uint8_t> flat = pixels;
        const auto image = std::make_shared<MyImage>(std::move(pixels), c.image.first, c.image.second);
        const Mipmap mipmap(image);
        // This must hold before the loops below run, since they index and compare on the strength
        // of these sizes.
        ASSERT_EQ(Sizes(mipmap.BufersList), c.levels);
        // Compares pointers: the last level is the very image passed in, not an equal copy of it.
        EXPECT_EQ(mipmap.BufersList.back(), image);
        EXPECT_EQ(mipmap.countBmpList, static_cast<int32_t>(c.levels.size()));
        EXPECT_EQ(Size(mipmap.Width, mipmap.Height), c.image);
        for (const auto& level : mipmap.BufersList) {
            const auto bytes = level->ImageBuffer();
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), flat.begin()));
        }

        const auto blanks = Mipmap::CopyListBuffers(mipmap.BufersList);
        EXPECT_EQ(Sizes(blanks), c.levels);
        for (std::size_t i = 0; i < blanks.size(); ++i) {
            // Pointers again: a blank must be a buffer of its own even at full size, or writing a
            // result would overwrite the source level.
            EXPECT_NE(blanks[i], mipmap.BufersList[i]);
            const auto bytes = blanks[i]->ImageBuffer();
            EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; }));
        }
    }
}

TEST(Mipmap, RebuildsForAnotherImage)
{
    // 10 x 10 is 100 pixels, one level, so the two levels expected after the rebuild show that
    // both the list and the count were replaced.
    Mipmap mipmap(std::make_shared<MyImage>(10, 10));
    const auto& levels = mipmap.CreatBuffersListThisImage(std::make_shared<MyImage>(1000, 1000));
    EXPECT_EQ(Sizes(levels), (std::vector<Size>{{200, 200}, {1000, 1000}}));
    EXPECT_EQ(mipmap.countBmpList, 2);
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
