/*
 * Runs the BitmapBin helpers on real files and live bitmaps. The file cases put bytes in the local
 * folder, await the task and read the result back with Qt's own reader, so the picture is not
 * judged by the code that wrote it. Failure cases match the message the task ended with and then
 * check that the files hold their old bytes. The pixel cases rest on four bytes a pixel in the
 * order blue, green, red, alpha, and on whether a buffer is the bitmap's own memory or a copy of
 * it.
 */
#include "core/files/IOException.h"
#include "core/imaging/BitmapBin.h"

#include "core/tests/imaging/ImagingTestSupport.h"
#include "core/tests/support/PictureFixtures.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace Quorbel;
using namespace Quorbel::IO;
using namespace Quorbel::Imaging;
using namespace Quorbel::Testing;

namespace {

// The fractions must stay below 1: on a picture 400 wide 0.9 reads column 360, while 1.0 would ask
// for column 400, one past the last.
QColor At(const QImage& picture, double fx, double fy)
{
    return picture.pixelColor(static_cast<int>(picture.width() * fx), static_cast<int>(picture.height() * fy));
}

// The four quadrant colours stay in their corners: nothing cropped or turned.
void ExpectQuadrants(const QImage& picture, const std::string& label)
{
    // Points a tenth in from the edges keep clear of the middle, where scaling blends neighbouring
    // quadrants. The tolerance of 40 a channel allows for JPEG loss.
    EXPECT_TRUE(Near(At(picture, 0.1, 0.1), QuadrantTopLeft, 40)) << label;
    EXPECT_TRUE(Near(At(picture, 0.9, 0.1), QuadrantTopRight, 40)) << label;
    EXPECT_TRUE(Near(At(picture, 0.1, 0.9), QuadrantBottomLeft, 40)) << label;
    EXPECT_TRUE(Near(At(picture, 0.9, 0.9), QuadrantBottomRight, 40)) << label;
}

} // namespace

TEST(BitmapScaling, ScaleImageStretchesToWholePixelsInTheAskedFormat)
{
    struct Case {
        QSizeF size;
        bool asPng;
        QSize expected;
        const char* format;
    };
    // 400.7 x 300.2 must give 400 x 300, so fractions are dropped, not rounded to 401. 250 x 250
    // from a 4:3 source shows that the shape is not kept, and 2400 that a picture 1600 wide may
    // also grow.
    const Case cases[] = {
        {{400.7, 300.2}, false, {400, 300}, "jpeg"},
        {{400.7, 300.2}, true, {400, 300}, "png"},
        {{250, 250}, false, {250, 250}, "jpeg"},
        {{1, 1}, true, {1, 1}, "png"},
        {{2400, 300}, true, {2400, 300}, "png"},
    };
    const QByteArray source = PlainJpeg(QuadrantPicture(1600, 1200));
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.expected.width()) + "x" + std::to_string(c.expected.height());
        // ScaleImage replaces the file's content, so each round writes the source afresh;
        // otherwise a case would start from the result of the one before.
        const WFile file = LocalFile("scaled\\photo.jpg", source);
        Await(BitmapBin::ScaleImage(file, c.size, c.asPng));
        QByteArray format;
        const QImage result = ReadBack(ReadFile(file.FileFullPath()), &format);
        // The reader finds the format in the bytes, not in the name: a PNG is expected even though
        // the file is still called photo.jpg.
        EXPECT_EQ(format, c.format) << label;
        EXPECT_EQ(result.size(), c.expected) << label;
        // A picture of 1 x 1 has no quadrants to compare.
        if (c.expected.width() > 100)
            ExpectQuadrants(result, label);
        // Exactly one file under the old name: no working file may stay behind beside it.
        EXPECT_EQ(FilesBelow(Local("scaled")), QStringList{"photo.jpg"}) << label;
    }
}

TEST(BitmapScaling, CopyResizedImageWritesPngAndKeepsTheSource)
{
    const QByteArray source = PlainJpeg(QuadrantPicture(800, 600));
    const WFile from = LocalFile("from.jpg", source);
    // The destination held more bytes than the new picture takes.
    const WFile to = LocalFile("to\\copy.jpg", QByteArray(3000000, 'x'));
    Await(BitmapBin::CopyResizedImage(from, to, QSizeF(200.9, 150)));
    EXPECT_EQ(ReadFile(from.FileFullPath()), source);
    QByteArray format;
    const QImage copy = ReadBack(ReadFile(to.FileFullPath()), &format);
    // The copy is PNG although its source and its own name both say jpg.
    EXPECT_EQ(format, "png");
    EXPECT_EQ(copy.size(), QSize(200, 150));
    ExpectQuadrants(copy, "copy");

    // A missing destination is created.
    const WFile fresh(QStringLiteral("new\\copy.png"));
    // The reference is built without LocalFile, so nothing has been put at that path and the copy
    // has to make the file itself.
    Await(BitmapBin::CopyResizedImage(from, fresh, QSizeF(20, 15)));
    EXPECT_EQ(ReadBack(ReadFile(fresh.FileFullPath())).size(), QSize(20, 15));
}

TEST(BitmapScaling, FailuresLeaveTheFilesAsTheyWere)
{
    const QByteArray picture = PlainPng(QuadrantPicture(40, 30));
    const WFile good = LocalFile("good.png", picture);
    const WFile words = LocalFile("words.png", "no picture");
    // The lambdas capture nothing and so convert to this plain function pointer; the files reach
    // them as arguments.
    struct Case {
        const char* name;
        QCoro::Task<void> (*run)(const WFile&, const WFile&);
        const char* reason;
    };
    // A width of 0.5 drops to 0 and is refused like a negative one. 60000 x 60000 at four bytes a
    // pixel is 14,400,000,000 bytes. The missing source is copied onto good.png, so a failed copy
    // must spare an existing destination too.
    const Case cases[] = {
        {"zero width", [](const WFile& g, const WFile&) { return BitmapBin::ScaleImage(g, QSizeF(0.5, 10), true); },
         "at least one pixel"},
        {"negative size",
         [](const WFile& g, const WFile&) { return BitmapBin::ScaleImage(g, QSizeF(-20, -20), false); },
         "at least one pixel"},
        {"beyond the memory budget",
         [](const WFile& g, const WFile&) { return BitmapBin::ScaleImage(g, QSizeF(60000, 60000), true); },
         "memory"},
        {"not a picture", [](const WFile&, const WFile& w) { return BitmapBin::ScaleImage(w, QSizeF(10, 10), true); },
         "not a picture"},
        {"missing source",
         [](const WFile& g, const WFile&) { return BitmapBin::CopyResizedImage(WFile(QStringLiteral("gone.png")), g, QSizeF(5, 5)); },
         "not found"},
    };
    for (const Case& c : cases) {
        const std::string failure = FailureOf(c.run(good, words));
        // A task that did not fail yields "succeeded", which contains none of the reasons, so an
        // unexpected success is caught here as well.
        EXPECT_NE(failure.find(c.reason), std::string::npos) << c.name << ": " << failure;
        EXPECT_EQ(ReadFile(good.FileFullPath()), picture) << c.name;
        EXPECT_EQ(ReadFile(words.FileFullPath()), "no picture") << c.name;
    }
    EXPECT_EQ(FilesBelow(Local("")), (QStringList{"good.png", "words.png"}));
}

TEST(BitmapPixels, GetPixelsGivesLiveOrRenderedBytesOrFails)
{
    const auto writeable = std::make_shared<WriteableBitmap>(2, 2);
    const IBuffer live = Await(BitmapBin::GetPixelsAsync(writeable));
    // 2 x 2 pixels of four bytes. The assertion stops the test before a shorter buffer is written
    // to.
    ASSERT_EQ(live.Length(), 16);
    // Byte 0 is the blue of the first pixel. Seeing 77 in the picture proves that the buffer is
    // the bitmap's own memory, and the second call must give the same address.
    live.Data()[0] = 77;
    EXPECT_EQ(qBlue(writeable->Picture().pixel(0, 0)), 77);
    EXPECT_EQ(Await(BitmapBin::GetPixelsAsync(writeable)).Data(), live.Data());

    QLabel label;
    label.setAutoFillBackground(true);
    label.setStyleSheet("background: rgb(30, 20, 10)");
    label.resize(4, 3);
    const auto rendered = std::make_shared<RenderTargetBitmap>();
    Await(rendered->RenderAsync(&label));
    const IBuffer renderedBytes = Await(BitmapBin::GetPixelsAsync(rendered));
    ASSERT_EQ(renderedBytes.Length(), 4 * 3 * 4);
    // rgb(30, 20, 10) reads back as 10, 20, 30 and a full alpha of 255.
    EXPECT_EQ((std::vector<int>(renderedBytes.Data(), renderedBytes.Data() + 4)), (std::vector<int>{10, 20, 30, 255}));
    // Unlike the writeable bitmap, a rendered one gives a copy: the 0 written here leaves its blue
    // at 10.
    renderedBytes.Data()[0] = 0;
    EXPECT_EQ(qBlue(rendered->Picture().pixel(0, 0)), 10);

    const std::string refused = BitmapBin::PixelSourceRequired.toStdString();
    // A BitmapImage is refused with the same message as a null source.
    EXPECT_EQ(FailureOf(BitmapBin::GetPixelsAsync(std::make_shared<BitmapImage>())), refused);
    EXPECT_EQ(FailureOf(BitmapBin::GetPixelsAsync(nullptr)), refused);
}

TEST(BitmapPixels, ByteArraysCopyInAndOut)
{
    const auto bitmap = std::make_shared<WriteableBitmap>(3, 2);
    QByteArray bytes = BitmapBin::ConvertBitmapToByteArray(bitmap);
    ASSERT_EQ(bytes.size(), 24);
    // The array is the caller's own, so writing to it must not reach the bitmap, whose bytes are
    // still 0.
    bytes[0] = 9;
    EXPECT_EQ(bitmap->PixelBuffer().Data()[0], 0);
    EXPECT_THROW(BitmapBin::ConvertBitmapToByteArray(IBuffer()), std::invalid_argument);
    EXPECT_THROW(BitmapBin::ConvertBitmapToByteArray(std::shared_ptr<WriteableBitmap>()), std::invalid_argument);

    // Eight bytes on a 2 x 2 bitmap: the first two pixels change, the bitmap
    // tells its viewers.
    const auto square = std::make_shared<WriteableBitmap>(2, 2);
    int invalidated = 0;
    // Sender and lambda share this thread, so the count is up to date as soon as the call returns.
    QObject::connect(square.get(), &ImageSource::Changed, [&] { ++invalidated; });
    const QByteArray eight("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    EXPECT_EQ(BitmapBin::UpdateWriteableBitmapPixels(square, eight), square);
    EXPECT_EQ(invalidated, 1);
    // Bytes beyond the eight given keep their old value, here the zeros of a new bitmap.
    EXPECT_EQ(BitmapBin::ConvertBitmapToByteArray(square), eight + QByteArray(8, '\0'));

    // One byte more than the 16 that fit. The check after it shows that the call throws before it
    // writes anything.
    EXPECT_THROW(BitmapBin::UpdateWriteableBitmapPixels(square, QByteArray(17, 'z')), std::out_of_range);
    EXPECT_EQ(BitmapBin::ConvertBitmapToByteArray(square), eight + QByteArray(8, '\0'));
    try {
        BitmapBin::UpdateWriteableBitmapPixels(nullptr, eight);
        ADD_FAILURE() << "a null bitmap was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(error.what(), BitmapBin::WriteableBitmapRequired.toStdString());
    }
}

TEST(BitmapPixels, ClearWritesBgraWithoutInvalidating)
{
    const auto bitmap = std::make_shared<WriteableBitmap>(2, 2);
    int invalidated = 0;
    QObject::connect(bitmap.get(), &ImageSource::Changed, [&] { ++invalidated; });
    BitmapBin::Clear(bitmap, QColor(1, 2, 3, 255));
    EXPECT_EQ(BitmapBin::ConvertBitmapToByteArray(bitmap), QByteArray("\x03\x02\x01\xff", 4).repeated(4));
    // Half-transparent colours are written as they are, not premultiplied.
    BitmapBin::Clear(bitmap, QColor(200, 100, 50, 128));
    // 200, 100, 50, 128 are c8, 64, 32, 80 in hex, stored with blue first. Premultiplied, the red
    // would be about 100.
    EXPECT_EQ(BitmapBin::ConvertBitmapToByteArray(bitmap), QByteArray("\x32\x64\xc8\x80", 4).repeated(4));
    // Clear sends no Changed, unlike UpdateWriteableBitmapPixels, so viewers are not told of the
    // new pixels.
    EXPECT_EQ(invalidated, 0);
}

TEST(BitmapPixels, RenderElementFitsTheElementIntoTheBox)
{
    // The box becomes the element's parent and so deletes it; a delete here would be a second one.
    auto* element = new QLabel;
    element->setFixedSize(100, 100);
    element->setAutoFillBackground(true);
    element->setStyleSheet("background: rgb(0, 0, 255)");
    const std::unique_ptr<Viewbox> box = BitmapBin::RenderElement(element, 200, 100);
    EXPECT_EQ(box->size(), QSize(200, 100));
    EXPECT_EQ(box->Child(), element);
    EXPECT_EQ(element->parentWidget(), box.get());
    // The scale is the smaller of 200 / 100 and 100 / 100, so the element stays 100 wide and is
    // centred at (200 - 100) / 2 = 50.
    EXPECT_EQ(element->geometry(), QRect(50, 0, 100, 100));

    const auto rendered = std::make_shared<RenderTargetBitmap>();
    Await(rendered->RenderAsync(box.get()));
    EXPECT_EQ(rendered->Picture().size(), QSize(200, 100));
    EXPECT_TRUE(Near(rendered->Picture().pixelColor(100, 50), Qt::blue, 0));
    Await(rendered->RenderAsync(box.get(), 50, 25));
    EXPECT_EQ(rendered->Picture().size(), QSize(50, 25));
}
