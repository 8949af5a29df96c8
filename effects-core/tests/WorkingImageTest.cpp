// The effect page's buffers from the picture it opens: a real photograph
// decoded into the working image, its levels and the picture "None" restores.
#include <gtest/gtest.h>

#include "core/files/StorageFolders.h"
#include "core/imaging/ImageDecodeException.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "effects-core/WorkingImage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <memory>

namespace Quorbel::Editor::Effects {
namespace {

// Runs WorkingImage::Edit on encoded pictures held in memory and inspects the buffers it leaves on
// the page. Photo and Png supply the bytes, Stream wraps them in a device whose ownership passes
// to Edit, and Settle yields the outcome. The number given to Edit is a memory figure in MiB that
// decides how far the picture is reduced. The tests cover a small photo, a reduced one, a picture
// returning from the editor, a page destroyed during decoding and a broken file.
QByteArray Photo()
{
    QFile file(QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/effects-core/tests/data/coffee.png"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

std::unique_ptr<QIODevice> Stream(const QByteArray& bytes)
{
    // QBuffer ignores setData once it is open, so the data goes in first. The buffer holds its own
    // QByteArray, so the caller's temporary may go away while decoding runs.
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QSize SizeOf(const MyImage& image) { return {image.PixelWidth(), image.PixelHeight()}; }

TEST(WorkingImage, RealPhotoWithinTheTierKeepsItsSizeAndPixels)
{
    const QByteArray photo = Photo();
    const QImage expected = QImage::fromData(photo).convertToFormat(QImage::Format_ARGB32);
    WorkingImage page;
    const auto outcome = Testing::Settle(page.Edit(Stream(photo), 2047));
    ASSERT_TRUE(outcome.IsCompletedSuccessfully());

    const auto& full = outcome.Value();
    EXPECT_EQ(full, page.myImageOrigin);
    EXPECT_EQ(SizeOf(*full), expected.size());
    EXPECT_EQ(page.originalWHBmp, QPointF(expected.width(), expected.height()));
    // Blue, green, red, alpha, as the decoder gives them.
    EXPECT_TRUE(std::equal(full->ImageBuffer().begin(), full->ImageBuffer().end(), expected.constBits()));
    ASSERT_EQ(page._source_images.size(), 1u);
    EXPECT_EQ(page._source_images.back(), full);
    ASSERT_EQ(page._dest_images.size(), 1u);
    // The destination is a separate image of the same size; sharing the source would let an effect
    // overwrite its own input.
    EXPECT_NE(page._dest_images[0], full);
    EXPECT_EQ(SizeOf(*page._dest_images[0]), expected.size());
    // "None" goes back to the very same pixels.
    EXPECT_EQ(page.wbOrigine, page.myImageOrigin);
}

TEST(WorkingImage, LargePictureIsReducedAndGetsLevels)
{
    QImage picture(2400, 1800, QImage::Format_RGB32);
    picture.fill(QColor(30, 140, 220));
    WorkingImage page;
    // 512 x 512 pixels up to 185 MiB: sqrt(262144 x 1800 / 2400) = 443.4.
    const auto small = Testing::Settle(page.Edit(Stream(Png(picture)), 185));
    ASSERT_TRUE(small.IsCompletedSuccessfully());
    // The width keeps the 4:3 shape: 443.4 x 4 / 3 = 591.2. originalWHBmp still reports the size
    // before the reduction, and 591 x 443 pixels are too few for a second level.
    EXPECT_EQ(SizeOf(*page.myImageOrigin), QSize(591, 443));
    EXPECT_EQ(page.originalWHBmp, QPointF(2400, 1800));
    EXPECT_EQ(page._source_images.size(), 1u);

    // With no limit the picture keeps its 4,320,000 pixels: three levels.
    WorkingImage roomy;
    const auto full = Testing::Settle(roomy.Edit(Stream(Png(picture)), 4096));
    ASSERT_TRUE(full.IsCompletedSuccessfully());
    std::vector<QSize> sizes;
    for (const auto& level : roomy._source_images) {
        sizes.push_back(SizeOf(*level));
    }
    // An eighth, a fifth and the full size, smallest first: 2400 / 8 = 300, 2400 / 5 = 480. The
    // last level is the very image that Edit returns.
    EXPECT_EQ(sizes, (std::vector<QSize>{{300, 225}, {480, 360}, {2400, 1800}}));
    EXPECT_EQ(roomy._dest_images.size(), 3u);
    EXPECT_EQ(full.Value(), roomy._source_images.back());
}

TEST(WorkingImage, ReturnedPictureKeepsTheEditorsPictureForNone)
{
    const QString editorPath = IO::StorageFolders::LocalFolder().Path() + QStringLiteral("/editor.png");
    QImage editor(300, 200, QImage::Format_RGB32);
    editor.fill(Qt::darkGreen);
    // QImage::save does not create folders, so the local folder has to exist first.
    ASSERT_TRUE(QFileInfo(editorPath).absoluteDir().mkpath(QStringLiteral(".")));
    ASSERT_TRUE(editor.save(editorPath));

    WorkingImage page;
    // Both members are inputs to Edit and must be set before the call. The original size and the
    // "None" picture then come from the file, while the working image still comes from the stream.
    page.returnidImagePip = true;
    page.SourceImageFile = IO::WFile(editorPath);
    const auto outcome = Testing::Settle(page.Edit(Stream(Photo()), 2047));
    ASSERT_TRUE(outcome.IsCompletedSuccessfully());
    EXPECT_EQ(page.originalWHBmp, QPointF(300, 200));
    EXPECT_EQ(SizeOf(*page.wbOrigine), QSize(300, 200));
    EXPECT_NE(SizeOf(*page.myImageOrigin), QSize(300, 200));
}

TEST(WorkingImage, BuffersDeletedWhileTheyDecodeCompleteWithNoImage)
{
    // The effect page closed while its picture decoded on the pool.
    auto page = std::make_unique<WorkingImage>();
    auto editing = page->Edit(Stream(Photo()), 2047);
    // The task outlives the page that started it. It must complete without touching the deleted
    // buffers, and it reports success with a null image, so callers have to check the value as
    // well as the status.
    page.reset();
    const auto outcome = Testing::Settle(editing);
    ASSERT_TRUE(outcome.IsCompletedSuccessfully());
    EXPECT_EQ(outcome.Value(), nullptr);
}

TEST(WorkingImage, UndecodablePictureLeavesThePageAsItWas)
{
    WorkingImage page;
    // The first 300 bytes leave the PNG incomplete, so decoding fails.
    const QByteArray cut = Photo().left(300);
    const auto outcome = Testing::Settle(page.Edit(Stream(cut), 2047));
    ASSERT_TRUE(outcome.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(outcome.Exception()), Imaging::ImageDecodeException);
    // The page is new, so unchanged means null, empty and a zero size: a failed decode must not
    // leave some members set.
    EXPECT_EQ(page.myImageOrigin, nullptr);
    EXPECT_TRUE(page._source_images.empty());
    EXPECT_EQ(page.originalWHBmp, QPointF());
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
