/*
 * Checks the texture wrapper against real files, a real drawing context and, where drawing
 * matters, a real engine. Small generated pictures are loaded from files, bytes or bitmaps, then
 * compared pixel by pixel with what was drawn, saved or read back. Asynchronous loads and saves
 * are run to their end with Settle, while answers to the engine's requests are awaited with
 * PumpUntil. Several tests call the texture's request handler directly, playing the engine's part.
 */
#include "lumetra/UImage.h"

#include "core/files/WFile.h"
#include "core/imaging/ImageDecodeException.h"
#include "core/imaging/WriteableBitmap.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/tests/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace Quorbel::Lumetra {
namespace {

using LumetraC::DrawEngine;
using LumetraC::DrawingContext;
using LumetraC::XUImage;
using LumetraC::Testing::Gradient;
using LumetraC::Testing::LayerOf;
using LumetraC::Testing::RenderOffscreen;
using Testing::PumpUntil;
using Testing::Settle;

// An opaque picture in the decoder's format, different in every pixel.
QImage Picture(int width, int height)
{
    // The fixed format matters twice: QImage equality compares pictures of the same format, and
    // Bytes relies on four bytes per pixel.
    return Gradient(width, height).convertToFormat(QImage::Format_ARGB32);
}

// An ASSERT that fails here leaves only this helper; the calling test goes on.
void WriteFile(const IO::WFile& file, const QByteArray& bytes)
{
    const QString path = file.FileFullPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

IO::WFile PngFile(const QString& name, const QImage& picture)
{
    QByteArray encoded;
    QBuffer stream(&encoded);
    stream.open(QIODevice::WriteOnly);
    // EXPECT rather than ASSERT, because ASSERT can only return from a void function.
    EXPECT_TRUE(picture.save(&stream, "PNG"));
    IO::WFile file(name);
    WriteFile(file, encoded);
    return file;
}

// A file that cannot be decoded gives a null image, which then differs from the expected picture.
QImage ReadBack(const IO::WFile& file)
{
    return QImage(file.FileFullPath()).convertToFormat(QImage::Format_ARGB32);
}

// Copies the pixels, so the array does not depend on the picture's lifetime. Rows of four-byte
// pixels carry no padding: a 6 x 3 picture gives exactly 72 bytes.
QByteArray Bytes(const QImage& picture)
{
    return {reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()};
}

TEST(UImage, AFileBackedWrapperThatWasNeverLoadedIsRequestedAndDrawn)
{
    const QImage picture = Picture(8, 6);
    const IO::WFile file = PngFile("never-loaded.png", picture);
    // No load is called in this test, so the pixels can only arrive through the engine's request.
    UImage image(file);
    ASSERT_FALSE(image.IsLoaded());
    ASSERT_TRUE(image.ImageWFile().has_value());
    EXPECT_EQ(*image.ImageWFile(), file);
    EXPECT_FALSE(UImage().ImageWFile().has_value());

    auto context = std::make_shared<DrawingContext>();
    auto engine = std::make_shared<DrawEngine>(context);
    LumetraC::SwapChainPanel panel;
    panel.resize(8, 6);
    context->Bind(std::make_shared<LumetraC::SwapChainPresenter>(&panel, QSizeF(8, 6)));
    engine->AddLayer(LayerOf(image.InnerUImage()));
    engine->Draw();

    // Pixel (7, 5) is the last one of the 8 x 6 picture. Draw was called once, before the file was
    // decoded, so a match needs a later redraw.
    ASSERT_TRUE(PumpUntil([&] { return panel.CurrentFrame().pixel(7, 5) == picture.pixel(7, 5); }))
        << "the layer is redrawn once the file's pixels arrive";
    EXPECT_EQ(panel.CurrentFrame().pixel(2, 3), picture.pixel(2, 3));
    EXPECT_TRUE(image.IsLoaded());
    EXPECT_EQ(image.pixelWidth, 8);
    EXPECT_EQ(image.pixelheight, 6);
}

TEST(UImage, AnswersTheEnginesRequestWithNoImageWhenItCannotReload)
{
    DrawingContext context;
    const QImage picture = Picture(4, 4);
    IO::WFile broken("broken.png");
    WriteFile(broken, "not a picture");

    struct Case {
        const char* name;
        // Each case builds its wrapper inside the loop, since a UImage can be neither copied nor
        // moved. The lambdas refer to picture, context and broken, which outlive the loop.
        std::function<std::unique_ptr<UImage>()> make;
    };
    const std::vector<Case> cases = {
        {"filled from bytes, no file", [&] {
             auto image = std::make_unique<UImage>();
             image->Load(Bytes(picture), 4, 4, context);
             return image;
         }},
        {"file that is not an image", [&] { return std::make_unique<UImage>(broken); }},
        {"missing file", [&] { return std::make_unique<UImage>(IO::WFile("missing.png")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = c.make();
        int answers = 0;
        // Starts as a real texture, so the null check below can only pass if the answer itself
        // carried null.
        std::shared_ptr<XUImage> answered = std::make_shared<XUImage>();
        image->InnerUImage()->LoadRequestHandler()(context, [&](DrawingContext&, std::shared_ptr<XUImage> img) {
            ++answers;
            answered = std::move(img);
        });
        // The file cases may answer only after a trip through the event loop, so the count is
        // awaited before the answer is examined.
        ASSERT_TRUE(PumpUntil([&] { return answers > 0; }));
        EXPECT_EQ(answered, nullptr);
    }
    EXPECT_FALSE(QFile::exists(IO::WFile("missing.png").FileFullPath())) << "a reload creates no file";
}

TEST(UImage, ARequestAfterTheWrapperIsGoneCallsNothing)
{
    DrawingContext context;
    std::shared_ptr<XUImage> texture;
    {
        UImage image(PngFile("gone.png", Picture(4, 4)));
        // This second owner keeps the texture, and the callback installed on it, past the
        // wrapper's end.
        texture = image.InnerUImage();
    }
    bool called = false;
    texture->LoadRequestHandler()(context, [&](DrawingContext&, std::shared_ptr<XUImage>) { called = true; });
    // The condition is never true, so this pumps events for the full 100 ms and gives a late
    // answer time to show up.
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_FALSE(called);
    EXPECT_FALSE(texture->IsLoaded());
}

TEST(UImage, DisposeReleasesTheTextureWhileASecondHolderKeepsIt)
{
    auto context = std::make_shared<DrawingContext>();
    const QImage picture = Picture(5, 4);

    UImage shared;
    shared.Load(Bytes(picture), 5, 4, *context);
    DrawEngine engine(context);
    engine.AddLayer(LayerOf(shared.InnerUImage()));
    // Weak, so that the test's own reference does not keep the texture alive and only the layer
    // can.
    const std::weak_ptr<XUImage> held = shared.InnerUImage();
    shared.Dispose();
    EXPECT_EQ(shared.InnerUImage(), nullptr);
    EXPECT_FALSE(shared.IsLoaded());
    ASSERT_FALSE(held.expired()) << "the layer keeps the texture";
    EXPECT_EQ(RenderOffscreen(context, engine, QSize(5, 4)).convertToFormat(QImage::Format_ARGB32), picture)
        << "and draws it whole";
    // The wrapper stays disposed: a load does not create a new texture for it.
    EXPECT_THROW(shared.Load(Bytes(picture), 5, 4, *context), std::logic_error);
    shared.Dispose(); // a second call is harmless

    UImage alone;
    alone.Load(Bytes(picture), 5, 4, *context);
    const std::weak_ptr<XUImage> only = alone.InnerUImage();
    alone.Dispose();
    EXPECT_TRUE(only.expired()) << "with no other holder the texture is freed";
}

TEST(UImage, LoadsFromBytesBitmapsAndBlankSizes)
{
    DrawingContext context;
    const QImage picture = Picture(6, 3);

    UImage blank;
    blank.Load(LumetraC::BitmapInfo{7, 2}, context);
    EXPECT_TRUE(blank.IsLoaded());
    EXPECT_EQ(blank.InnerUImage()->PixelWidth(), 7);
    // The texture is 7 pixels wide while the wrapper still says 0, so code that loads a blank has
    // to ask the texture for its size.
    EXPECT_EQ(blank.pixelWidth, 0) << "a blank load leaves the pixel size alone";

    UImage fromBitmap;
    const auto bitmap = std::make_shared<Imaging::WriteableBitmap>(picture);
    ASSERT_TRUE(Settle(fromBitmap.LoadAsync(bitmap, context)).IsCompletedSuccessfully());
    EXPECT_EQ(fromBitmap.pixelWidth, 6);
    EXPECT_EQ(fromBitmap.pixelheight, 3);
    EXPECT_EQ(fromBitmap.InnerUImage()->Pixels().convertToFormat(QImage::Format_ARGB32), picture);
    // A bitmap load remembers no file, so this wrapper would have nothing to reload from if the
    // engine asked.
    EXPECT_FALSE(fromBitmap.ImageWFile().has_value());

    UImage fromBytes;
    EXPECT_THROW(fromBytes.Load(QByteArray(), 6, 3, context), std::invalid_argument);
    // The size is stored before the null check, so it reads 6 although the load threw.
    EXPECT_EQ(fromBytes.pixelWidth, 6);
    // 6 x 3 pixels need 72 bytes and only 10 are given. This array is not null, so the refusal
    // comes from the engine's check and not from the wrapper's.
    EXPECT_ANY_THROW(fromBytes.Load(QByteArray(10, '\0'), 6, 3, context)) << "too few bytes for the size";
    EXPECT_FALSE(fromBytes.IsLoaded());
}

TEST(UImage, AFileThatIsNotAnImageFailsTheLoadClearly)
{
    DrawingContext context;
    IO::WFile notImage("notes.png");
    WriteFile(notImage, "plain text, not a picture");

    UImage image;
    const auto outcome = Settle(image.LoadAsync(notImage, context));
    ASSERT_TRUE(outcome.IsFaulted());
    // The outcome holds the exception as a pointer; rethrowing it is the way to check its type.
    EXPECT_THROW(std::rethrow_exception(outcome.Exception()), Imaging::ImageDecodeException);
    EXPECT_FALSE(image.IsLoaded());
    // The file is remembered before decoding starts, so it is named even though the load failed.
    ASSERT_TRUE(image.ImageWFile().has_value());
    EXPECT_EQ(*image.ImageWFile(), notImage);
}

TEST(UImage, SavesToPngAndReadsBackEqual)
{
    DrawingContext context;
    const QImage picture = Picture(9, 7);
    UImage image;
    image.Load(Bytes(picture), 9, 7, context);

    // If these numbers were used, the result would be the single pixel at (3, 3) and the
    // comparison below would fail.
    const auto first = Settle(image.SaveAsFileAsync(context, false, 3, 3, 1, 1));
    const auto second = Settle(image.SaveAsFileAsync(context, false, 0, 0, 0, 0));
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    // Two saves of the same texture must not share a temporary file, or the second would overwrite
    // the first.
    EXPECT_NE(first.Value(), second.Value());
    EXPECT_EQ(ReadBack(first.Value()), picture) << "without resizeNeeded the numbers are ignored";

    IO::WFile existing("result.png");
    // The filler is no picture, so ReadBack can only match once it has been replaced.
    WriteFile(existing, QByteArray(4096, 'x'));
    ASSERT_TRUE(Settle(image.SaveToFileAsync(existing, context, false, 0, 0, 0, 0)).IsCompletedSuccessfully());
    EXPECT_EQ(ReadBack(existing), picture) << "the old content is replaced";
}

TEST(UImage, SavesAfterResizeAndIntoBitmapsAtTheRequestedSize)
{
    DrawingContext context;
    const QImage picture = Picture(10, 8);
    UImage image;
    image.Load(Bytes(picture), 10, 8, context);

    const auto part = Settle(image.SaveAsFileAsync(context, true, 2, 1, 5, 3));
    ASSERT_TRUE(part.IsCompletedSuccessfully());
    const QImage saved = ReadBack(part.Value());
    // The part spans columns 2 to 6 and rows 1 to 3 of the 10 x 8 picture. It is saved at its own
    // size, so no pixel is blended and exact equality holds.
    EXPECT_EQ(saved, picture.copy(2, 1, 5, 3));

    QImage halves(8, 4, QImage::Format_ARGB32);
    halves.fill(Qt::red);
    // Columns 0 to 3 stay red and columns 4 to 7 turn blue.
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            halves.setPixel(x, y, qRgb(0, 0, 255));
    UImage split;
    split.Load(Bytes(halves), 8, 4, context);
    // Halving 8 x 4 to 4 x 2 makes each result pixel cover two source columns: pixel 0 covers
    // columns 0 and 1, pixel 3 covers 6 and 7. The corners checked lie away from the colour edge,
    // so scaling does not mix them.
    Imaging::WriteableBitmap bitmap(4, 2);
    split.SaveToWriteableBitmap(bitmap, context);
    EXPECT_EQ(bitmap.Picture().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(bitmap.Picture().pixel(3, 1), qRgb(0, 0, 255));

    // 4 x 2 pixels need 32 bytes and the buffer has 8.
    EXPECT_THROW(split.SaveToBuffer(Imaging::IBuffer(QByteArray(8, '\0')), 4, 2, context), std::invalid_argument);
}

TEST(UImage, AFailedSaveLeavesTheFileAsItWas)
{
    DrawingContext context;
    IO::WFile kept("kept.png");
    WriteFile(kept, "old content");
    UImage empty; // a texture without pixels cannot be encoded
    empty.Load(LumetraC::BitmapInfo{0, 0}, context);
    // Encoding fails before the disk job is started, so the path is never opened for writing.
    EXPECT_TRUE(Settle(empty.SaveToFileAsync(kept, context, false, 0, 0, 0, 0)).IsFaulted());
    QFile file(kept.FileFullPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old content");
}

} // namespace
} // namespace Quorbel::Lumetra
