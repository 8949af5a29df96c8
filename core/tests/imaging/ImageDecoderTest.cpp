/*
 * Checks ImageDecoder from whole bytes, streams and cut or forged input. Small quadrant pictures
 * show by their corner colours whether a picture was turned or cropped, while large ones test the
 * reduced decode and the memory limit. Inspect is held against Decode throughout: the same upright
 * size for good pictures, and the same message wherever the fault shows without decoding pixels.
 * The memory budget is shared by all calls, so the test that changes it also puts it back.
 */
#include "core/imaging/ImageDecodeException.h"
#include "core/imaging/ImageDecoder.h"

#include "core/tests/support/PictureFixtures.h"

#include <QBuffer>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

using namespace Quorbel::Imaging;
using namespace Quorbel::Testing;

namespace {

// Gives the colour at the centre of a quadrant: with a width of 48, column 0 reads x = 48 * 1 / 4
// = 12 and column 1 reads x = 48 * 3 / 4 = 36.
QColor QuadrantColour(const QImage& picture, int column, int row)
{
    return picture.pixelColor(picture.width() * (2 * column + 1) / 4, picture.height() * (2 * row + 1) / 4);
}

// Only ImageDecodeException becomes text; any other exception leaves the helper and fails the test
// that called it.
std::string DecodeFailure(const QByteArray& bytes)
{
    try {
        ImageDecoder::Decode(bytes);
    } catch (const ImageDecodeException& error) {
        return error.what();
    }
    return "decoded";
}

// Success has its own word, different from that of DecodeFailure, so the two helpers return equal
// strings only when both calls failed with the same message.
std::string InspectFailure(const QByteArray& bytes)
{
    try {
        ImageDecoder::Inspect(bytes);
    } catch (const ImageDecodeException& error) {
        return error.what();
    }
    return "inspected";
}

} // namespace

TEST(ImageDecoder, TurnsEveryExifOrientationUpright)
{
    // The stored picture is 48 x 32 in quadrants TL red, TR green, BL blue,
    // BR white; each row gives what the upright picture shows.
    const QColor R = QuadrantTopLeft, G = QuadrantTopRight, B = QuadrantBottomLeft, W = QuadrantBottomRight;
    struct Case {
        int orientation;
        bool swapsSides;
        QColor topLeft, topRight, bottomLeft, bottomRight;
    };
    // Orientation 6, for example, needs a quarter turn clockwise: the stored bottom left, B, comes
    // to the top left, R moves to the top right, and 48 x 32 becomes 32 x 48.
    const Case cases[] = {
        {1, false, R, G, B, W}, {2, false, G, R, W, B}, {3, false, W, B, G, R}, {4, false, B, W, R, G},
        {5, true, R, B, G, W},  {6, true, B, R, W, G},  {7, true, W, G, B, R},  {8, true, G, W, R, B},
    };
    const QByteArray jpeg = PlainJpeg(QuadrantPicture(48, 32));
    for (const Case& c : cases) {
        const QByteArray rotated = WithExifOrientation(jpeg, c.orientation);
        const QImage picture = ImageDecoder::Decode(rotated);
        const std::string label = "orientation " + std::to_string(c.orientation);
        // Inspect must give the size after turning, not the stored one, or callers would lay out a
        // 32 x 48 picture as 48 x 32.
        EXPECT_EQ(ImageDecoder::Inspect(rotated), picture.size()) << label;
        EXPECT_EQ(picture.format(), QImage::Format_ARGB32) << label;
        EXPECT_EQ(picture.size(), c.swapsSides ? QSize(32, 48) : QSize(48, 32)) << label;
        EXPECT_TRUE(Near(QuadrantColour(picture, 0, 0), c.topLeft, 40)) << label;
        EXPECT_TRUE(Near(QuadrantColour(picture, 1, 0), c.topRight, 40)) << label;
        EXPECT_TRUE(Near(QuadrantColour(picture, 0, 1), c.bottomLeft, 40)) << label;
        EXPECT_TRUE(Near(QuadrantColour(picture, 1, 1), c.bottomRight, 40)) << label;
    }
}

// The picture decoded straight to a smaller size is the whole decode turned
// and smoothly reduced, within a few levels: the same shape, the same
// orientation, the same colours pixel by pixel.
TEST(ImageDecoder, DecodeScaledMatchesTheWholeDecodeReducedAndTurned)
{
    struct Case {
        int orientation;
        QSize upright; // the size asked for, of the upright picture
    };
    // 1/2, 1/4 and 1/8 let the JPEG library reduce as it decodes; 5/8 and
    // a shape that is not the picture's leave the rest to the scaler.
    const Case cases[] = {{1, {960, 640}}, {1, {480, 320}}, {1, {240, 160}}, {1, {1200, 800}},
                          {1, {700, 500}}, {6, {640, 960}}, {8, {400, 600}}, {3, {1200, 800}}};
    // At 1920 x 1280 the sizes 960 x 640, 480 x 320 and 240 x 160 are exact halves, quarters and
    // eighths, and 1200 x 800 is 5/8. Turned by orientation 6 or 8 the picture stands 1280 x 1920,
    // so 640 x 960 is again one half.
    const QByteArray stored = LargeJpeg(1920, 1280);
    for (const Case& c : cases) {
        const QByteArray jpeg = c.orientation == 1 ? stored : WithExifOrientation(stored, c.orientation);
        const std::string label = "orientation " + std::to_string(c.orientation) + " at " +
                                  std::to_string(c.upright.width()) + " x " + std::to_string(c.upright.height());
        const QImage scaled = ImageDecoder::DecodeScaled(jpeg, c.upright);
        const QImage reference =
            ImageDecoder::Decode(jpeg).scaled(c.upright, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The loops below walk both pictures by the size of the first, so a wrong size has to end
        // the test here.
        ASSERT_EQ(scaled.size(), c.upright) << label;
        EXPECT_EQ(scaled.format(), ImageDecoder::PixelFormat) << label;
        int worst = 0;
        double total = 0;
        for (int y = 0; y < scaled.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
            for (int x = 0; x < scaled.width(); ++x) {
                // The shifts pick blue, green and red out of a pixel; alpha is left out of the
                // comparison.
                for (const int shift : {0, 8, 16}) {
                    const int d = std::abs(int((a[x] >> shift) & 0xFF) - int((b[x] >> shift) & 0xFF));
                    worst = std::max(worst, d);
                    total += d;
                }
            }
        }
        // The mean difference per channel value catches an overall shift in colour or position: at
        // 960 x 640 the total is divided by 1,843,200. Single values may differ by up to 48, since
        // the two ways of reducing do not blend sharp edges alike.
        EXPECT_LT(total / (3.0 * scaled.width() * scaled.height()), 2.0) << label;
        EXPECT_LE(worst, 48) << label;
    }
    // The quadrants come out where the upright picture has them.
    const QImage turned = ImageDecoder::DecodeScaled(WithExifOrientation(PlainJpeg(QuadrantPicture(480, 320)), 6),
                                                     QSize(80, 120));
    ASSERT_EQ(turned.size(), QSize(80, 120));
    // Orientation 6 again: the stored bottom left is now at the top left. The upright picture is
    // 320 x 480, so 80 x 120 is a quarter of it.
    EXPECT_TRUE(Near(QuadrantColour(turned, 0, 0), QuadrantBottomLeft, 40));
    EXPECT_TRUE(Near(QuadrantColour(turned, 1, 0), QuadrantTopLeft, 40));
    EXPECT_TRUE(Near(QuadrantColour(turned, 0, 1), QuadrantBottomRight, 40));
    EXPECT_TRUE(Near(QuadrantColour(turned, 1, 1), QuadrantTopRight, 40));
    // A size that is not valid is the caller's mistake and has its own exception type, apart from
    // the one for damaged bytes below.
    EXPECT_THROW(ImageDecoder::DecodeScaled(stored, QSize()), std::invalid_argument);
    EXPECT_THROW(ImageDecoder::DecodeScaled(stored.left(stored.size() / 2), QSize(100, 100)), ImageDecodeException);
}

TEST(ImageDecoder, BadInputsFailWithAReason)
{
    const QByteArray png = PlainPng(QuadrantPicture(64, 64));
    const QByteArray jpeg = PlainJpeg(QuadrantPicture(64, 64));
    // Inspect makes every check that needs no pixels: it catches all but the
    // damage inside the pixel data. The fault is what the user is told.
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
        // True when the fault shows without decoding pixels; Inspect must then fail with the very
        // message of Decode, and otherwise accept the bytes.
        bool headerShowsIt;
        PictureFault fault;
    };
    // The megabytes follow from width * height * 4 / 1048576: 60000 x 60000 gives 13733 and 65535
    // x 65535 gives 16384, both rounded. The last 12 bytes of a PNG are its end chunk, so that
    // case has all its pixel data and is still refused. Literals holding zero bytes carry their
    // length, or they would end at the first zero. The HEIF literal is split because the f after
    // \x18 would be read as another hex digit.
    const Case cases[] = {
        {"zero bytes", QByteArray(), "empty", true, PictureFault::Empty},
        {"text", QByteArray("just some words, no picture\n"), "not a picture", true, PictureFault::NotAPicture},
        {"damaged fixture", TestDataFile("truncated.jpg"), "JPEG", true, PictureFault::CutShort},
        {"JPEG cut in half", jpeg.left(jpeg.size() / 2), "cut short", true, PictureFault::CutShort},
        {"PNG cut in half", png.left(png.size() / 2), "could not be decoded", false, PictureFault::Damaged},
        {"PNG without its end", png.left(png.size() - 12), "could not be decoded", false, PictureFault::Damaged},
        {"60000 x 60000 JPEG header", JpegAnnouncing(jpeg, 60000, 60000), "60000 x 60000 pixels needs 13733 MB", true,
         PictureFault::TooLarge},
        {"65535 x 65535 PNG header", PngAnnouncing(png, 65535, 65535), "65535 x 65535 pixels needs 16384 MB", true,
         PictureFault::TooLarge},
        {"TIFF, little-endian", QByteArray("II*\0\x08\0\0\0", 8) + QByteArray(64, '\0'), "TIFF", true,
         PictureFault::FormatNotRead},
        {"TIFF, big-endian", QByteArray("MM\0*\0\0\0\x08", 8) + QByteArray(64, '\0'), "TIFF", true,
         PictureFault::FormatNotRead},
        {"WebP", QByteArray("RIFF\x24\0\0\0WEBPVP8 ", 16) + QByteArray(32, '\0'), "WebP", true,
         PictureFault::FormatNotRead},
        {"HEIF", QByteArray("\0\0\0\x18" "ftypheic", 12) + QByteArray(32, '\0'), "HEIF", true,
         PictureFault::FormatNotRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string failure = DecodeFailure(c.bytes);
        EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
        // Decoded a second time because DecodeFailure keeps only the text, and the checks here
        // need the fields of the exception.
        try {
            ImageDecoder::Decode(c.bytes);
            ADD_FAILURE() << "decoded";
        } catch (const ImageDecodeException& error) {
            EXPECT_EQ(error.fault(), c.fault);
            // The exception carries the size the header announced, so the caller can name it
            // although no picture was made.
            if (c.fault == PictureFault::TooLarge) {
                EXPECT_GE(error.size().width(), 60000);
            }
            if (c.fault == PictureFault::FormatNotRead) {
                EXPECT_NE(failure.find(error.format().toStdString()), std::string::npos);
            }
        }
        // For a PNG cut in half the header is whole, so Inspect answers with a size where Decode
        // fails.
        const std::string inspected = InspectFailure(c.bytes);
        if (c.headerShowsIt)
            EXPECT_EQ(inspected, failure);
        else
            EXPECT_EQ(inspected, "inspected");
    }
}

// A JPEG whose data stops early is refused unless it is asked for as far as
// it goes: then it comes whole in size, its top as the photo, the rest grey,
// and IsCutShort says so.
TEST(ImageDecoder, ACutShortJpegOpensAsFarAsItGoesWhenAskedTo)
{
    const QByteArray whole = PlainJpeg(QuadrantPicture(640, 960));
    const QByteArray cut = whole.left(whole.size() * 2 / 3);
    EXPECT_FALSE(ImageDecoder::IsCutShort(whole));
    EXPECT_TRUE(ImageDecoder::IsCutShort(cut));
    // A whole PNG must not be reported as cut short.
    EXPECT_FALSE(ImageDecoder::IsCutShort(PlainPng(QuadrantPicture(8, 8))));
    // Without the second argument a cut JPEG is refused, so callers have to ask for a partial
    // picture.
    EXPECT_THROW(ImageDecoder::Decode(cut), ImageDecodeException);
    const QImage partial = ImageDecoder::Decode(cut, ImageDecoder::Completeness::AsFarAsItGoes);
    ASSERT_EQ(partial.size(), QSize(640, 960));
    EXPECT_EQ(partial.format(), ImageDecoder::PixelFormat);
    EXPECT_TRUE(Near(QuadrantColour(partial, 0, 0), QuadrantTopLeft, 40));
    // This point lies in the white bottom right quadrant, so grey can only stand for data that
    // never came.
    const QColor bottom = partial.pixelColor(600, 950);
    EXPECT_TRUE(Near(bottom, QColor(128, 128, 128), 12)) << bottom.name().toStdString();
    // Inspect and DecodeScaled take the same argument and must accept what Decode accepts, with
    // the full size and not the height that was filled.
    EXPECT_EQ(ImageDecoder::Inspect(cut, ImageDecoder::Completeness::AsFarAsItGoes), QSize(640, 960));
    EXPECT_EQ(ImageDecoder::DecodeScaled(cut, QSize(320, 480), ImageDecoder::Completeness::AsFarAsItGoes).size(),
              QSize(320, 480));
}

TEST(ImageDecoder, ReadsFromTheStreamPositionAndKeepsPngExact)
{
    // Alpha runs from 40 to 202, never opaque, so a detour through premultiplied colours would
    // round some channels and show in the byte comparison.
    QImage original(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            original.setPixel(x, y, qRgba(x * 50, y * 80, 200 - x * 30, 40 + x * 40 + y));
    const QByteArray png = PlainPng(original);
    QBuffer stream;
    stream.setData(QByteArray("prefix") + png);
    stream.open(QIODevice::ReadOnly);
    // Skips the six letters of the prefix; a decoder that went back to the start of the stream
    // would find text there.
    stream.seek(6);
    const QImage decoded = ImageDecoder::Decode(stream);
    ASSERT_EQ(decoded.size(), original.size());
    // All 20 bytes of a row must match, alpha included; PNG loses nothing, so there is no
    // tolerance.
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(std::memcmp(decoded.constScanLine(y), original.constScanLine(y), 5 * 4), 0) << "row " << y;
}

TEST(ImageDecoder, JpegEndCheckRefusesEveryCutAndIgnoresTrailingBytes)
{
    // Kept small because the loop below tries every possible length of the file.
    const QByteArray plain = PlainJpeg(QuadrantPicture(40, 24), 80);
    const QByteArray rotated = WithExifOrientation(plain, 6);
    for (const QByteArray& jpeg : {plain, rotated}) {
        EXPECT_TRUE(ImageDecoder::JpegReachesEnd(jpeg));
        EXPECT_TRUE(ImageDecoder::JpegReachesEnd(jpeg + QByteArray(100, '\0')));
        // Runs from no bytes at all up to a file lacking just its last byte. The assertion ends
        // the test at the first wrong answer instead of reporting hundreds.
        for (qsizetype cut = 0; cut < jpeg.size(); ++cut)
            ASSERT_FALSE(ImageDecoder::JpegReachesEnd(jpeg.left(cut))) << "cut at " << cut << " of " << jpeg.size();
    }
}

TEST(ImageDecoder, MemoryBudgetDecidesWhatFits)
{
    const QByteArray jpeg = PlainJpeg(QuadrantPicture(100, 100));
    // The budget outlives this test, so it is kept here and set back below; a small one left
    // behind would make later decodes fail.
    const qint64 saved = ImageDecoder::MemoryBudget();
    EXPECT_EQ(saved, ImageDecoder::DefaultMemoryBudget);
    // 100 x 100 pixels need 40,000 bytes: a budget of 39,999 refuses them and one of exactly
    // 40,000 lets them in, so the limit itself still fits.
    ImageDecoder::SetMemoryBudget(100 * 100 * 4 - 1);
    EXPECT_NE(DecodeFailure(jpeg).find("needs"), std::string::npos);
    ImageDecoder::SetMemoryBudget(100 * 100 * 4);
    EXPECT_EQ(DecodeFailure(jpeg), "decoded");
    ImageDecoder::SetMemoryBudget(saved);
    EXPECT_THROW(ImageDecoder::SetMemoryBudget(0), std::invalid_argument);
}

TEST(ImageDecoder, DecodesA108MegapixelPhotograph)
{
    // The decoded picture takes 12000 * 9000 * 4 = 432,000,000 bytes, which the default budget has
    // to allow.
    const QByteArray jpeg = LargeJpeg(12000, 9000);
    QElapsedTimer timer;
    timer.start();
    const QImage picture = ImageDecoder::Decode(jpeg);
    const qint64 elapsed = timer.elapsed();
    ASSERT_EQ(picture.size(), QSize(12000, 9000));
    EXPECT_EQ(picture.format(), QImage::Format_ARGB32);
    // The gradient runs red left to right and green top to bottom.
    EXPECT_LT(qRed(picture.pixel(10, 4500)), 30);
    EXPECT_GT(qRed(picture.pixel(11990, 4500)), 225);
    EXPECT_GT(qGreen(picture.pixel(6000, 8990)), 225);
    EXPECT_EQ(qAlpha(picture.pixel(6000, 4500)), 255);
    // The time goes into the test report only; no limit is checked, so a slow machine does not
    // fail the test.
    RecordProperty("decode_ms", static_cast<int>(elapsed));
}
