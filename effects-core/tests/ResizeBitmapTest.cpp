// Shrinking a bitmap towards its layout, and the bitmap form of the preview
// levels.
#include <gtest/gtest.h>

#include "core/imaging/BitmapBin.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "effects-core/Mipmap.h"
#include "effects-core/ResizeBitmap.h"

#include <stdexcept>
#include <string>

namespace Quorbel::Editor::Effects {
namespace {

using Imaging::WriteableBitmap;

// Pins how a bitmap is shrunk towards its layout and which preview levels a bitmap is given. The
// size rule is tested first as plain arithmetic, then through the asynchronous call, whose outcome
// Settle hands back as a value or a stored exception. The level tests build a Mipmap from a bitmap
// and read its list from smallest to largest. Flat colours are used throughout, so a resampled
// pixel can be compared exactly.
TEST(ResizeBitmap, ShrinksToTwiceTheLayoutOnTheLimitingSide)
{
    struct Case {
        QSize bitmap;
        QSize layout;
        std::optional<QSize> shrunk;
    };
    // k is the larger of the two bitmap-to-layout quotients, cut to whole numbers, and the result
    // is size x 2 / k, cut again. For 3500 x 1000 in 1000 x 500, k = 3 gives 7000 / 3 = 2333 and
    // 2000 / 3 = 666; an uncut 3.5 would give a width of 2000. A k of 2 or less leaves the bitmap
    // alone.
    const Case cases[] = {
        {{2000, 1000}, {1000, 1000}, std::nullopt},   // k = 2
        {{4000, 3000}, {1000, 1000}, QSize(2000, 1500)},
        {{3000, 4000}, {1000, 1000}, QSize(1500, 2000)},
        {{3500, 1000}, {1000, 500}, QSize(2333, 666)},  // rw 3, rh 2
        {{1000, 7000}, {500, 1000}, QSize(285, 2000)},  // rw 2, rh 7
        {{100, 100}, {1000, 1000}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResizeBitmap::ShrunkSize(c.bitmap.width(), c.bitmap.height(), c.layout.width(), c.layout.height()),
                  c.shrunk)
            << c.bitmap.width() << " x " << c.bitmap.height();
    }
    EXPECT_THROW(ResizeBitmap::ShrunkSize(100, 100, 0, 10), std::domain_error);
}

TEST(ResizeBitmap, KeepsOrRedrawsTheBitmap)
{
    QImage picture(400, 300, QImage::Format_ARGB32);
    picture.fill(QColor(10, 200, 90));
    const auto bitmap = std::make_shared<WriteableBitmap>(picture);
    const ResizeBitmap resize;

    const auto kept = Testing::Settle(resize.ScalingWrtBitmap(bitmap, 200, 150));
    ASSERT_TRUE(kept.IsCompletedSuccessfully());
    // Pointer equality: at k = 2 the caller gets its own bitmap back, not a copy.
    EXPECT_EQ(kept.Value(), bitmap);

    // k = 4: 400 / 4 x 2 = 200, 300 / 4 x 2 = 150.
    const auto shrunk = Testing::Settle(resize.ScalingWrtBitmap(bitmap, 100, 75));
    ASSERT_TRUE(shrunk.IsCompletedSuccessfully());
    ASSERT_NE(shrunk.Value(), bitmap);
    EXPECT_EQ(shrunk.Value()->Picture().size(), QSize(200, 150));
    EXPECT_EQ(shrunk.Value()->Picture().pixelColor(100, 75), QColor(10, 200, 90));

    // The zero height must not throw out of the call itself: the domain_error arrives inside the
    // faulted task.
    const auto refused = Testing::Settle(resize.ScalingWrtBitmap(bitmap, 100, 0));
    ASSERT_TRUE(refused.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(refused.Exception()), std::domain_error);
}

TEST(MipmapBitmaps, LevelsHaveTheSizesOfTheBufferForm)
{
    struct Case {
        QSize image;
        std::vector<QSize> levels;
    };
    // Levels are a fifth and an eighth of each side, cut to whole pixels: 2048 / 5 = 409. The
    // first two rows straddle the step to two levels, 999,000 against 1,000,000 pixels.
    const Case cases[] = {
        {{999, 1000}, {{999, 1000}}},
        {{1000, 1000}, {{200, 200}, {1000, 1000}}},
        {{1920, 1080}, {{384, 216}, {1920, 1080}}},
        {{2048, 2048}, {{256, 256}, {409, 409}, {2048, 2048}}},
        {{4000, 3000}, {{500, 375}, {800, 600}, {4000, 3000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.image.width()) + " x " + std::to_string(c.image.height()));
        QImage picture(c.image, QImage::Format_ARGB32);
        picture.fill(QColor(200, 60, 30));
        const auto bitmap = std::make_shared<WriteableBitmap>(picture);
        const Mipmap mipmap(bitmap);
        std::vector<QSize> sizes;
        for (const auto& level : mipmap.WriteableBitmapList) {
            sizes.push_back(level->Picture().size());
            // A flat colour stays that colour at every level.
            EXPECT_EQ(level->Picture().pixelColor(level->PixelWidth() / 2, level->PixelHeight() / 2),
                      QColor(200, 60, 30));
        }
        EXPECT_EQ(sizes, c.levels);
        EXPECT_EQ(mipmap.WriteableBitmapList.back(), bitmap);
        EXPECT_EQ(mipmap.CountBmpList(), static_cast<int32_t>(c.levels.size()));
        // The bitmap form leaves the buffer form's members at their empty state.
        EXPECT_EQ(mipmap.Width, 0);
        EXPECT_TRUE(mipmap.BufersList.empty());
    }

    const Mipmap::Bitmaps two{std::make_shared<WriteableBitmap>(10, 10), std::make_shared<WriteableBitmap>(20, 20)};
    // Red makes the source differ from a blank, so the zero pixel below proves that sizes are
    // copied and contents are not.
    Imaging::BitmapBin::Clear(two[0], Qt::red);
    const auto blanks = Mipmap::CopyListBitmap(two);
    ASSERT_EQ(blanks.size(), 2u);
    EXPECT_EQ(blanks[0]->Picture().size(), QSize(10, 10));
    EXPECT_EQ(blanks[1]->Picture().size(), QSize(20, 20));
    EXPECT_NE(blanks[0], two[0]);
    EXPECT_EQ(blanks[0]->Picture().pixel(3, 3), 0u);
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
