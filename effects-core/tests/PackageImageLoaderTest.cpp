// The packaged textures as the effects receive them: every file the effects
// name decodes from the program's own assets, the stroke quadrants darken in
// the order the engine reads them, and a bad file fails loudly.
#include <gtest/gtest.h>

#include "core/files/IOException.h"
#include "core/files/StorageFolders.h"
#include "core/imaging/ImageDecodeException.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "effects-core/PackageImageLoader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <stdexcept>

namespace Quorbel::Editor::Effects {
namespace {

// Gives each test real files under the package folder, which a test may then replace, damage or
// add to without touching the program's own assets.
class PackageImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's own package folder, holding a copy of the program's.
        const QString from = QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/assets/Assets");
        package = IO::StorageFolders::PackageFolder().Path() + QStringLiteral("/Assets");
        QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            // Drops the source root and keeps the rest with its leading slash: root +
            // "/overlays/strokes.png" becomes package + "/overlays/strokes.png".
            const QString to = package + file.mid(from.size());
            // QFile::copy does not create folders, so each file's parent is made first.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(to).absolutePath()));
            // QFile::copy refuses to overwrite, so SetUp needs a package folder that does not hold
            // these files yet. A failure here ends SetUp and the test body is not run.
            ASSERT_TRUE(QFile::copy(file, to)) << file.toStdString();
        }
    }

    // Writes a file below the package folder, replacing any content it had; the subfolder must
    // already exist. A failed assertion leaves only this helper, not the test that called it.
    void Put(const QString& relative, const QByteArray& bytes)
    {
        QFile file(package + QStringLiteral("/") + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The copied Assets folder, without a trailing slash, so paths added to it begin with one.
    QString package;
};

TEST_F(PackageImageLoaderTest, EveryTextureTheEffectsNameDecodes)
{
    struct Case {
        const char* path;
        int32_t width;
        int32_t height;
    };
    // Sizes are pinned as well as decoding, so an asset swapped for one of another size is noticed
    // here.
    const Case cases[] = {
        {"ms-appx:///Assets/overlays/strokes.png", 768, 768},
        {"ms-appx:///Assets/overlays/papertexture.png", 512, 512},
        {"ms-appx:///Assets/overlays/holgaart.png", 512, 512},
        {"ms-appx:///Assets/overlays/paper1.jpg", 512, 512},
        {"ms-appx:///Assets/overlays/paper2.jpg", 512, 512},
        {"ms-appx:///Assets/overlays/paper3.jpg", 512, 512},
        {"ms-appx:///Assets/overlays/paper4.jpg", 512, 512},
        {"ms-appx:///Assets/overlays/paper5.jpg", 512, 512},
        {"ms-appx:///Assets/overlays/paper6.jpg", 512, 512},
        {"ms-appx:///Assets/overlays/paper7.jpg", 512, 512},
        {"ms-appx:///Assets/overlays/paper8.jpg", 512, 512},
        {"ms-appx:///Assets/effect_cursor.png", 100, 100},
        {"ms-appx:///Assets/effects/effect_face_blamish_fix.png", 80, 80},
        {"ms-appx:///Assets/effects/effect_face_redeye.png", 80, 80},
        {"ms-appx:///Assets/effects/effect_face_eye_color.png", 80, 80},
        {"ms-appx:///Assets/effects/effect_face_fix.png", 80, 80},
        {"ms-appx:///Assets/effects/effect_face_sunten.png", 80, 80},
        {"ms-appx:///Assets/effects/effect_tweet_whiten.png", 80, 80},
    };
    for (const auto& c : cases) {
        const PackageImage image = PackageImageLoader::ReadImage(QString::fromLatin1(c.path));
        EXPECT_EQ(image.width, c.width) << c.path;
        EXPECT_EQ(image.height, c.height) << c.path;
        // Four bytes per pixel for every file, the JPEG ones included, although JPEG has no alpha:
        // 512 x 512 x 4 is 1048576.
        EXPECT_EQ(image.pixels.size(), std::size_t(c.width) * c.height * 4) << c.path;
    }
    // The page loads its cursor on the thread pool; it is see-through
    // around its ring.
    PackageImageLoader loader;
    const auto cursor = Testing::Settle(loader.LoadImage(QStringLiteral("ms-appx:///Assets/effect_cursor.png")));
    ASSERT_TRUE(cursor.IsCompletedSuccessfully());
    EXPECT_EQ(cursor.Value().size(), 100u * 100u * 4u);
    // Byte 3 is the alpha of the top left pixel, a corner that lies outside the ring.
    EXPECT_EQ(cursor.Value()[3], 0);
    // Loading also leaves the image's size in the loader, because the outcome itself carries only
    // the bytes.
    EXPECT_EQ(loader.loadimagPixselWH, QPointF(100, 100));
}

TEST_F(PackageImageLoaderTest, StrokeQuadrantsDarkenFromTopLeftToBottomRight)
{
    // The effects take the top left for the lightest tones, then the top
    // right, the bottom left and the bottom right for the darkest.
    const PackageImage strokes = PackageImageLoader::ReadImage(PackageImageLoader::OverlayFolder + "strokes.png");
    // 768 / 2 = 384. The width serves for both directions, which is right only because the texture
    // is square.
    const int half = strokes.width / 2;
    // Averages the second byte of each pixel over one quadrant; left and top are the quadrant's
    // corner in pixels, and rows are a full image width apart.
    const auto mean = [&](int left, int top) {
        double sum = 0;
        for (int y = top; y < top + half; ++y) {
            for (int x = left; x < left + half; ++x) {
                sum += strokes.pixels[(std::size_t(y) * strokes.width + x) * 4 + 1];
            }
        }
        return sum / (double(half) * half);
    };
    const double quadrants[] = {mean(0, 0), mean(half, 0), mean(0, half), mean(half, half)};
    for (int q = 1; q < 4; ++q) {
        // Each quadrant must be darker than the one before by more than 5 levels: after a mean of
        // 200 the next has to lie below 195. The margin keeps nearly equal tones from passing as
        // an order.
        EXPECT_LT(quadrants[q] + 5, quadrants[q - 1]) << "quadrant " << q;
    }
}

TEST_F(PackageImageLoaderTest, OverlaySetFillsTheParameterSetInOrder)
{
    PackageImageLoader loader;
    Parametrs par;
    // A value to recognise later: filling in the pixels must leave the other settings as they
    // were.
    par.defaultValue = std::vector<float>{7};
    const auto paths = PackageImageLoader::OverlayPaths({QStringLiteral("strokes.png"), QStringLiteral("paper3.jpg")});
    ASSERT_EQ(paths[1], QStringLiteral("ms-appx:///Assets/overlays/paper3.jpg"));

    const auto outcome = Testing::Settle(loader.LoadeImageSetToMasivs(paths, par));
    ASSERT_TRUE(outcome.IsCompletedSuccessfully());
    const Parametrs& filled = outcome.Value();
    // Widths, heights and pixels are parallel lists in the order of the paths; entry 1 in each of
    // them describes paper3.jpg.
    EXPECT_EQ(filled.picselsWBWidth, (std::vector<int32_t>{768, 512}));
    EXPECT_EQ(filled.picselsWBHight, (std::vector<int32_t>{768, 512}));
    ASSERT_EQ(filled.picselsWB.size(), 2u);
    EXPECT_EQ(filled.picselsWB[1]->size(), 512u * 512u * 4u);
    EXPECT_EQ(filled.defaultValue, par.defaultValue);
    // The size left in the loader is that of the last image in the set, 512, and not the 768 of
    // the first.
    EXPECT_EQ(loader.loadimagPixselWH, QPointF(512, 512));

    // Every set shares the pixels decoded once, until the file changes.
    const Parametrs again = PackageImageLoader::ReadImageSet(paths, par);
    // Compares pointers: the second read returns the same pixel buffer, not a fresh decode with
    // equal content. Whoever changed those bytes would change them for every set.
    EXPECT_EQ(again.picselsWB[0], filled.picselsWB[0]);
    // A size unlike the 512 x 512 original, so a stale decode could not pass for the new file.
    QImage replaced(64, 32, QImage::Format_RGB32);
    replaced.fill(Qt::gray);
    ASSERT_TRUE(QFile::remove(package + QStringLiteral("/overlays/paper3.jpg")));
    ASSERT_TRUE(replaced.save(package + QStringLiteral("/overlays/paper3.jpg"), "JPEG"));
    const Parametrs changed = PackageImageLoader::ReadImageSet(paths, par);
    // Only the file that changed is decoded again; the strokes keep their buffer from the first
    // load.
    EXPECT_EQ(changed.picselsWB[0], filled.picselsWB[0]);
    EXPECT_EQ(changed.picselsWBWidth, (std::vector<int32_t>{768, 64}));
    EXPECT_EQ(changed.picselsWB[1]->size(), 64u * 32u * 4u);
}

TEST_F(PackageImageLoaderTest, BadFilesFailLoudly)
{
    // Begins with the PNG signature but has no valid data behind it, so recognising the signature
    // is not enough to accept it. The length of 20 takes in the literal's closing zero byte.
    Put(QStringLiteral("overlays/broken.png"), QByteArray("\x89PNG\r\n\x1a\n not really", 20));
    // The file exists, so it must fail as undecodable and not as missing.
    Put(QStringLiteral("overlays/empty.jpg"), QByteArray());
    EXPECT_THROW(PackageImageLoader::ReadImage(QStringLiteral("ms-appx:///Assets/overlays/missing.png")),
                 IO::FileNotFoundException);
    EXPECT_THROW(PackageImageLoader::ReadImage(QStringLiteral("ms-appx:///Assets/overlays/broken.png")),
                 Imaging::ImageDecodeException);
    EXPECT_THROW(PackageImageLoader::ReadImage(QStringLiteral("ms-appx:///Assets/overlays/empty.jpg")),
                 Imaging::ImageDecodeException);
    // A path outside the ms-appx scheme is refused as a bad argument, before the question of
    // whether such a file exists.
    EXPECT_THROW(PackageImageLoader::ReadImage(QStringLiteral("/etc/hostname")), std::invalid_argument);
    // Has the right scheme and prefix, but its ".." parts climb out of the package folder.
    EXPECT_THROW(PackageImageLoader::ReadImage(QStringLiteral("ms-appx:///Assets/../../local/x.png")),
                 std::invalid_argument);

    // A set with a bad file in it fails as a whole.
    PackageImageLoader loader;
    // The good file comes first, so one texture could already be decoded when the second fails;
    // the caller must still get no partly filled set.
    const auto paths = PackageImageLoader::OverlayPaths({QStringLiteral("strokes.png"), QStringLiteral("broken.png")});
    const auto outcome = Testing::Settle(loader.LoadeImageSetToMasivs(paths, Parametrs()));
    ASSERT_TRUE(outcome.IsFaulted());
    // The outcome holds the exception of the failed load, and rethrowing it shows that its type
    // survived the trip through the task.
    EXPECT_THROW(std::rethrow_exception(outcome.Exception()), Imaging::ImageDecodeException);
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
