/*
 * Checks how the import code turns picture files into something to show or hand on: a scaled
 * picture for opening, a small tile, and a picked copy. Pictures are written under a Temp folder
 * first, then read back through the chooser's own functions, and asynchronous calls are run to
 * their end by Settle before a result is looked at. Expected sizes are fixed numbers, so a change
 * in rounding or in the pixel budget shows up here.
 */
#include "core/files/WFile.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "import/chooser/ChoosePicExt.h"
#include "import/chooser/PictureMetadata.h"
#include "import/recents/ChoosePicFileManager.h"
#include "import/tests/support/PictureFiles.h"
#include "shell/tests/window/ShellTestApp.h"

#include <gtest/gtest.h>

namespace Quorbel::Controls {
namespace {

using Testing::Settle;

TEST(ThumbnailsTest, ScaledOpeningHalvesTheLargestSizeOnlyForLargePictures)
{
    // With a budget of 8,000,000 pixels, half the largest side lengths means a quarter of the
    // pixels, about 2,000,000. 1600x1200 is 1,920,000 and stays as it is; 1700x1200 is 2,040,000
    // and shrinks by about 0.99 to 1683x1188; 4000x3000 shrinks by about 0.408 to 1632x1224.
    struct Case {
        QSize picture;
        QSize shown;
    } const cases[] = {
        {{1000, 1000}, {1000, 1000}},
        {{1600, 1200}, {1600, 1200}},
        {{1700, 1200}, {1683, 1188}},
        {{4000, 3000}, {1632, 1224}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChoosePicExt::ScaledOpeningSize(c.picture, 8'000'000), c.shown) << c.picture.width();

    // The app's own budget comes from its model.
    const Testing::LaunchedApp launched;
    IO::WFile large(QStringLiteral("Temp/large.jpg"));
    Testing::WriteFile(large.FileFullPath(), Testing::MakePicture({4000, 3000}, "jpg"));
    const QImage opened = Settle(ChoosePicExt::OpenAsScalledImageAsync(large)).Value();
    EXPECT_EQ(opened.size(), ChoosePicExt::ScaledOpeningSize({4000, 3000}));
    // A file without a path ends in a null image, not in a faulted task.
    EXPECT_TRUE(Settle(ChoosePicExt::OpenAsScalledImageAsync(IO::WFile())).Value().isNull());
}

TEST(ThumbnailsTest, TilePicturesAreSmallUprightDecodes)
{
    const QString folder = IO::WFile(QStringLiteral("Temp/tiles")).FileFullPath();
    const QByteArray rocket = Testing::TestDataBytes("rocket.jpg");
    // Turned a quarter: the tile comes out upright.
    const QString turned = Testing::WriteFile(folder + QStringLiteral("/turned.jpg"), PictureMetadata::WithOrientation(rocket, 6));
    // 3000x1000 fitted to a longer side of 256 gives 85.3 for the shorter one, expected as 85. By
    // name this file sorts before junk.jpg and turned.jpg, so the folder's tile can be told from
    // the turned one by its size.
    const QString big = Testing::WriteFile(folder + QStringLiteral("/big.png"), Testing::MakePicture({3000, 1000}, "png"));
    const QString junk = Testing::WriteFile(folder + QStringLiteral("/junk.jpg"), QByteArray("no picture"));
    EXPECT_EQ(ChoosePicExt::DecodeThumbnail(turned).size(), QSize(170, 256));
    EXPECT_EQ(ChoosePicExt::DecodeThumbnail(big).size(), QSize(256, 85));
    EXPECT_TRUE(ChoosePicExt::DecodeThumbnail(junk).isNull());
    // A folder's tile is its first picture by name.
    EXPECT_EQ(Settle(ChoosePicExt::GetFolderThumbImage(folder)).Value().size(), QSize(256, 85));

    // The picked copy notes an orientation other than upright.
    struct Case {
        QByteArray bytes;
        bool withOrientation;
        bool noneNormal;
    } const cases[] = {
        {PictureMetadata::WithOrientation(rocket, 6), true, true},
        {PictureMetadata::WithOrientation(rocket, 1), true, false},
        {rocket, true, false},
        {PictureMetadata::WithOrientation(rocket, 6), false, false},
    };
    for (const Case& c : cases) {
        // The same path is written again in each round, so the copy has to be compared before the
        // next round starts.
        const QString path = Testing::WriteFile(folder + QStringLiteral("/pick.jpg"), c.bytes);
        const auto copy = Settle(InAppManagers::ChoosePicFileManager::PickSingleImageAsync(path, c.withOrientation)).Value();
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->NoneNormalOrientation, c.noneNormal);
        // The orientation is noted beside the copy and not applied to it: the bytes stay those of
        // the source.
        EXPECT_EQ(Testing::ReadFile(copy->FileFullPath()), c.bytes);
    }
    // No path means nothing was picked and gives an empty result, while an existing file without
    // content faults the task.
    EXPECT_FALSE(Settle(InAppManagers::ChoosePicFileManager::PickSingleImageAsync(QString(), true)).Value());
    EXPECT_TRUE(Settle(InAppManagers::ChoosePicFileManager::PickSingleImageAsync(
                           Testing::WriteFile(folder + QStringLiteral("/empty.jpg"), QByteArray()), true))
                    .IsFaulted());
}

} // namespace
} // namespace Quorbel::Controls
