/*
 * Loads pictures from files into bitmaps and saves bitmaps as PNG or JPEG, to streams, named files
 * and temporary files. Loading treats a bad file as an ordinary result, null or a bitmap that
 * stays empty, while saving fails with a message when the bitmap gives no access to its pixels.
 * Encoded output is decoded again and compared with the source, byte for byte for PNG and within a
 * tolerance for JPEG. The loading tests depend on the event loop running while they wait, since
 * timer ticks and Changed arrive through it.
 */
#include "core/files/StorageFolders.h"
#include "core/files/TempStream.h"
#include "core/imaging/BitmapBin.h"
#include "core/imaging/ImageDecoder.h"

#include "core/tests/imaging/ImagingTestSupport.h"
#include "core/tests/support/PictureFixtures.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Quorbel;
using namespace Quorbel::IO;
using namespace Quorbel::Imaging;
using namespace Quorbel::Testing;

namespace {

// A 3 x 2 bitmap whose first pixel is B 10, G 20, R 30, A 128 and whose other
// pixels differ in every channel, alpha 0 and 255 included.
std::shared_ptr<WriteableBitmap> SmallBgraBitmap()
{
    auto bitmap = std::make_shared<WriteableBitmap>(3, 2);
    // The table holds 3 * 2 * 4 = 24 bytes, just what the pixel buffer takes. memcpy goes by the
    // length of the table, so the size of the bitmap and the table have to change together.
    const uchar bytes[] = {10, 20, 30, 128, 0, 0, 0, 0,  255, 255, 255, 255,
                           1,  2,  3,  4,   90, 60, 30, 200, 7,  250, 33, 255};
    std::memcpy(bitmap->PixelBuffer().Data(), bytes, sizeof bytes);
    return bitmap;
}

QByteArray Bytes(const QImage& picture)
{
    // The bytes are copied, so the result may outlive the picture. sizeInBytes counts row padding
    // as well, of which a 32-bit format has none; that makes the result comparable with a pixel
    // buffer.
    return {reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()};
}

} // namespace

TEST(BitmapBin, DecodersGiveNullForEveryBadFile)
{
    // A reference without a path gives null at once, whereas a named but broken file gives a
    // bitmap that stays empty, as OpenAsImageFillsTheBitmapLater shows.
    EXPECT_EQ(BitmapBin::OpenAsImage(WFile()), nullptr);
    struct Case {
        const char* name;
        WFile file;
    };
    // The rows fail at different points: no path, no file, content that is no picture, a picture
    // that breaks off and a file with nothing to read. The loaders must answer all of them alike,
    // without an exception.
    const Case cases[] = {
        {"null file", WFile()},
        {"missing file", WFile(QStringLiteral("nothing-here.png"))},
        {"text file", LocalFile("words.png", "no picture in here")},
        {"cut-off JPEG", LocalFile("truncated.jpg", TestDataFile("truncated.jpg"))},
        {"zero bytes", LocalFile("empty.jpg", {})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Await(BitmapBin::OpenAsImageAsync(c.file)), nullptr) << c.name;
        EXPECT_EQ(Await(BitmapBin::OpenAsImageAndDecodeAsync(c.file)), nullptr) << c.name;
        EXPECT_EQ(Await(BitmapBin::OpenAsWriteableBitmapAndDecodeAsync(c.file)), nullptr) << c.name;
    }
    // Nothing was created for the missing file.
    EXPECT_FALSE(QFile::exists(Local("nothing-here.png")));
}

TEST(BitmapBin, DecodesPhotographsAtTheirSizeInProgramPixels)
{
    const QByteArray rocket = TestDataFile("rocket.jpg");
    const WFile file = LocalFile("photos\\rocket.jpg", rocket);
    const auto writeable = Await(BitmapBin::OpenAsWriteableBitmapAndDecodeAsync(file));
    ASSERT_NE(writeable, nullptr);
    EXPECT_EQ(writeable->PixelWidth(), 640);
    EXPECT_EQ(writeable->PixelHeight(), 427);
    // Four bytes a pixel and no padding between rows: 640 * 427 * 4 = 1093120.
    EXPECT_EQ(writeable->PixelBuffer().Length(), 640 * 427 * 4);
    EXPECT_EQ(BitmapBin::ConvertBitmapToByteArray(writeable), Bytes(ImageDecoder::Decode(rocket)));

    const auto image = Await(BitmapBin::OpenAsImageAndDecodeAsync(file));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Picture().size(), QSize(640, 427));
}

TEST(BitmapBin, OpenAsImageFillsTheBitmapLater)
{
    const auto bitmap = BitmapBin::OpenAsImage(LocalFile("later.png", PlainPng(QuadrantPicture(40, 30))));
    ASSERT_NE(bitmap, nullptr);
    // The bitmap is handed out before its picture is there, so the width is still 0. No events run
    // between the call and the connect below, so the signal cannot slip past before someone
    // listens.
    EXPECT_EQ(bitmap->PixelWidth(), 0);
    int changed = 0;
    QObject::connect(bitmap.get(), &ImageSource::Changed, [&] { ++changed; });
    ASSERT_TRUE(PumpUntil([&] { return changed > 0; }));
    EXPECT_EQ(bitmap->Picture().size(), QSize(40, 30));

    // A failure leaves the bitmap empty and reaches no one.
    const auto broken = BitmapBin::OpenAsImage(LocalFile("broken.png", "not a picture"));
    ASSERT_NE(broken, nullptr);
    int brokenChanged = 0;
    QObject::connect(broken.get(), &ImageSource::Changed, [&] { ++brokenChanged; });
    // That nothing happens can be seen only by waiting, so a passing run spends the full 300 ms
    // here.
    EXPECT_FALSE(PumpUntil([&] { return brokenChanged > 0; }, std::chrono::milliseconds(300)));
    EXPECT_TRUE(broken->Picture().isNull());
}

TEST(BitmapBin, DecodingLeavesTheUiThreadFree)
{
    // Ticks of a 5 ms timer keep coming while a 48-megapixel picture decodes;
    // a decode on this thread would stop them for its whole length.
    const WFile file = LocalFile("big.jpg", LargeJpeg(8000, 6000));
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    ticker.start(5);
    clock.start();
    const auto bitmap = Await(BitmapBin::OpenAsImageAndDecodeAsync(file));
    const qint64 total = clock.elapsed();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->PixelWidth(), 8000);
    // The comparison below needs a decode of some length: above 100 ms, half of it is at least 50
    // ms, or ten tick intervals.
    EXPECT_GT(total, 100);
    // A decode on this thread would make one gap almost as long as the total. Half the total
    // leaves room for late ticks on a busy machine: with 400 ms, gaps up to 199 ms pass.
    EXPECT_LT(longestGap, total / 2) << "decode took " << total << " ms";
}

TEST(BitmapBin, PngKeepsEveryByteAndJpegComesClose)
{
    const auto bitmap = SmallBgraBitmap();
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    Await(BitmapBin::WriteToStreamAsPngAsync(bitmap, png));
    // The reader may choose another pixel format, so the picture is brought to the byte layout of
    // the pixel buffer before the bytes are compared.
    const QImage fromPng = ReadBack(png.data()).convertToFormat(QImage::Format_ARGB32);
    // A detour through premultiplied alpha would show here: the fourth pixel, B 1, G 2, R 3 at
    // alpha 4, would lose its colours, since 3 * 4 / 255 rounds to 0.
    EXPECT_EQ(Bytes(fromPng), BitmapBin::ConvertBitmapToByteArray(bitmap));
    // Straight alpha: the first pixel is stored as R 30, G 20, B 10, A 128.
    EXPECT_EQ(fromPng.pixel(0, 0), qRgba(30, 20, 10, 128));
    EXPECT_EQ(DotsPerInch(fromPng), 96);

    // A smooth opaque picture through both JPEG encoders.
    QImage smooth(64, 48, QImage::Format_ARGB32);
    // The factors keep the channels in range, 63 * 4 = 252 and 47 * 5 = 235. The small steps
    // between neighbours matter too, because sharp edges would raise the JPEG error.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            smooth.setPixel(x, y, qRgb(x * 4, y * 5, 128));
    const auto opaque = std::make_shared<WriteableBitmap>(smooth);
    for (const bool ignoreAlpha : {false, true}) {
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        auto writing = ignoreAlpha ? BitmapBin::SaveAsJpegAsync(opaque, jpeg)
                                   : BitmapBin::WriteToStreamAsJpegAsync(opaque, jpeg);
        Await(std::move(writing));
        QByteArray format;
        const QImage fromJpeg = ReadBack(jpeg.data(), &format);
        EXPECT_EQ(format, "jpeg");
        ASSERT_EQ(fromJpeg.size(), smooth.size());
        EXPECT_EQ(DotsPerInch(fromJpeg), 96);
        int worst = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const QRgb a = fromJpeg.pixel(x, y), b = smooth.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        // JPEG is lossy, so equality cannot be asked for. The bound holds for the largest error of
        // a colour channel over the whole picture, which also catches swapped channels: red and
        // blue differ by up to 128 here.
        EXPECT_LE(worst, 12);
    }
}

TEST(BitmapBin, EncodersWriteAtTheStreamPositionAndRefuseOtherBitmaps)
{
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    stream.write("HEAD");
    Await(BitmapBin::WriteToStreamAsPngAsync(SmallBgraBitmap(), stream));
    EXPECT_TRUE(stream.isOpen());
    // The four bytes already written stay, and the PNG signature follows them directly. The stream
    // is left open with its position at the end, so the caller can go on writing.
    EXPECT_TRUE(stream.data().startsWith("HEAD\x89PNG"));
    EXPECT_EQ(stream.pos(), stream.size());

    const std::string refused = BitmapBin::WriteableBitmapRequired.toStdString();
    const auto shown = std::make_shared<BitmapImage>();
    QBuffer untouched;
    untouched.open(QIODevice::ReadWrite);
    EXPECT_EQ(FailureOf(BitmapBin::WriteToStreamAsPngAsync(shown, untouched)), refused);
    EXPECT_EQ(FailureOf(BitmapBin::WriteToStreamAsJpegAsync(shown, untouched)), refused);
    // A null bitmap is refused with the same message as one of the wrong kind.
    EXPECT_EQ(FailureOf(BitmapBin::SaveAsJpegAsync(std::shared_ptr<BitmapSource>(), untouched)), refused);
    // The refusal has to come before the first byte, or the caller's stream would hold the
    // beginning of a picture. The checks further down ask the same of files: neither a temporary
    // nor a named one may appear.
    EXPECT_EQ(untouched.size(), 0);
    EXPECT_EQ(FailureOf(BitmapBin::SaveToFileAsPngAsync(shown, WFile(QStringLiteral("x.png")))), refused);
    EXPECT_EQ(FailureOf(BitmapBin::SaveToTempFileAsPngAsync(shown)), refused);
    EXPECT_EQ(FailureOf(BitmapBin::SaveToTempFileAsJpegAsync(shown)), refused);
    EXPECT_TRUE(FilesBelow(StorageFolders::TemporaryFolder().Path()).isEmpty());
    EXPECT_FALSE(QFile::exists(Local("x.png")));
}

TEST(BitmapBin, SavesReplaceFilesWholeAndTempFilesAreNew)
{
    const auto bitmap = SmallBgraBitmap();
    const WFile first = Await(BitmapBin::SaveToTempFileAsPngAsync(bitmap));
    const WFile second = Await(BitmapBin::SaveToTempFileAsPngAsync(bitmap));
    // Saving the same bitmap twice must not reuse a name, or the second save would replace a file
    // the first caller still holds.
    EXPECT_NE(first.FilePath(), second.FilePath());
    EXPECT_TRUE(first.FilePath().startsWith("Temp\\"));
    const QByteArray content = ReadFile(first.FileFullPath());
    EXPECT_FALSE(content.isEmpty());
    EXPECT_EQ(ReadFile(second.FileFullPath()), content);

    const WFile jpeg = Await(BitmapBin::SaveToTempFileAsJpegAsync(bitmap));
    QByteArray format;
    // The bitmap has transparent pixels, which JPEG cannot store, so size and format are compared
    // here and not the colours.
    EXPECT_EQ(ReadBack(ReadFile(jpeg.FileFullPath()), &format).size(), QSize(3, 2));
    EXPECT_EQ(format, "jpeg");

    // An older, longer file is replaced, not overwritten in part.
    const WFile target = LocalFile("saved\\picture.png", QByteArray(100000, 'x'));
    Await(BitmapBin::SaveToFileAsPngAsync(bitmap, target));
    // The earlier temporary PNG serves as the expected content. An overwrite in place would leave
    // a tail of the 100000 old bytes behind it.
    EXPECT_EQ(ReadFile(target.FileFullPath()), content);
    EXPECT_EQ(FilesBelow(Local("saved")), QStringList{"picture.png"});

    // A rendered bitmap saves through its own overloads.
    auto rendered = std::make_shared<RenderTargetBitmap>();
    QWidget widget;
    widget.resize(20, 10);
    // The pixels exist once rendering is done, so it is awaited before the save; the picture takes
    // its 20 x 10 from the widget's size.
    Await(rendered->RenderAsync(&widget));
    const WFile renderedFile = Await(BitmapBin::SaveToTempFileAsPngAsync(rendered));
    EXPECT_EQ(ReadBack(ReadFile(renderedFile.FileFullPath())).size(), QSize(20, 10));

    // Package files are read-only.
    qputenv("QUORBEL_ASSETS", Local("assets").toLocal8Bit());
    // The package folder points below the local folder for this call, so an a.png written despite
    // the refusal would be found by the last check.
    const std::string denied = FailureOf(BitmapBin::SaveToFileAsPngAsync(bitmap, WFile(QStringLiteral("ms-appx:///a.png"))));
    // The variable belongs to the whole process, so it is taken back before the result is looked
    // at and later tests do not inherit it.
    qunsetenv("QUORBEL_ASSETS");
    EXPECT_NE(denied.find("read-only"), std::string::npos) << denied;
    EXPECT_FALSE(QFile::exists(Local("assets/a.png")));
}
