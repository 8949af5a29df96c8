// Textures: loading from files, streams and buffers, the refusal of what is
// not a picture, and saving whole, cut to a rectangle and into a buffer.
#include "platform/drawing/DrawingError.h"
#include "platform/tests/drawing/DrawingTestSupport.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <vector>

namespace LumetraC {
namespace {

using Testing::Gradient;
using Testing::MaxChannelDifference;

// A picture with translucent pixels, as premultiplied texture pixels.
QImage Translucent(int width, int height)
{
    // Goes to straight ARGB32 first, so that writing an alpha leaves the colour channels alone.
    // The closing conversion then premultiplies them, as the texture expects.
    QImage image = Gradient(width, height).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb p = image.pixel(x, y);
            image.setPixel(x, y, qRgba(qRed(p), qGreen(p), qBlue(p), (x * 37 + y * 11) % 256));
        }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QString HomeFile(const QString& name)
{
    return QDir(Quorbel::Testing::CurrentQuorbelHome()).filePath(name);
}

QImage ReadBack(const QByteArray& encoded)
{
    // The bytes are set before the buffer is opened, because QBuffer ignores setData while it is
    // open.
    QBuffer buffer;
    buffer.setData(encoded);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(Texture, LoadsFromAFileAStreamAndABuffer)
{
    DrawingContext context;
    const QImage picture = Gradient(31, 17);
    ASSERT_TRUE(picture.save(HomeFile("picture.png")));

    XUImage fromFile;
    fromFile.SetSource(context, HomeFile("picture.png"));
    EXPECT_TRUE(fromFile.IsLoaded());
    EXPECT_EQ(fromFile.PixelWidth(), 31.f);
    EXPECT_EQ(fromFile.PixelHeight(), 17.f);
    EXPECT_EQ(MaxChannelDifference(fromFile.Pixels(), picture), 0);

    QFile file(HomeFile("picture.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    XUImage fromStream;
    fromStream.SetSource(context, &file);
    EXPECT_EQ(MaxChannelDifference(fromStream.Pixels(), picture), 0);

    // Straight BGRA bytes, half transparent red: the texture holds it premultiplied.
    const QByteArray bgra = QByteArray::fromHex("000080800000ff80");
    XUImage fromBuffer;
    fromBuffer.SetSource(context, bgra, 2, 1);
    // Red is scaled by alpha: 128 × 128 / 255 rounds to 64, while a full 255 becomes 128.
    EXPECT_EQ(fromBuffer.Pixels().pixel(0, 0), qRgba(64, 0, 0, 128));
    EXPECT_EQ(fromBuffer.Pixels().pixel(1, 0), qRgba(128, 0, 0, 128));
    QByteArray back(8, '\0');
    // Going back, 64 × 255 / 128 = 127.5 cannot give 128 exactly in whole numbers, which is why
    // the loop allows a difference of one.
    fromBuffer.SaveImage(context, reinterpret_cast<uchar*>(back.data()), 2, 1);
    for (int i = 0; i < 8; ++i) // straight values survive premultiplication to within one step
        EXPECT_NEAR(static_cast<uchar>(back[i]), static_cast<uchar>(bgra[i]), 1) << "byte " << i;
}

TEST(Texture, RefusesWhatIsNotAPictureAndKeepsItsPixels)
{
    DrawingContext context;
    XUImage texture;
    // A small green texture is set up first, so the checks after the refused calls can show that
    // both its size and its pixels were kept.
    texture.SetSource(context, BitmapInfo(4, 3));
    texture.Clear(context, Qt::green);

    QFile text(HomeFile("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not an image");
    text.close();
    EXPECT_THROW(texture.SetSource(context, HomeFile("notes.png")), DrawingError);
    EXPECT_THROW(texture.SetSource(context, HomeFile("missing.png")), DrawingError);
    // A 2 × 2 picture at four bytes a pixel needs 16 bytes, and only 10 are given.
    EXPECT_THROW(texture.SetSource(context, QByteArray(10, '\0'), 2, 2), DrawingError) << "buffer too small";
    EXPECT_THROW(texture.SetSource(context, BitmapInfo(20000, 10)), DrawingError) << "too large";
    EXPECT_EQ(texture.PixelWidth(), 4.f);
    EXPECT_EQ(texture.Pixels().pixel(1, 1), qRgb(0, 255, 0));

    XUImage empty;
    // A negative size is not an error here: the texture counts as loaded but has no pixels. Only
    // saving it throws.
    empty.SetSource(context, BitmapInfo(-3, 5));
    EXPECT_TRUE(empty.IsLoaded());
    EXPECT_EQ(empty.PixelWidth(), 0.f);
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    EXPECT_THROW(empty.SaveImage(&sink, context), DrawingError) << "nothing to encode";
}

TEST(Texture, SavesAsPngAndReadsBackEqual)
{
    DrawingContext context;
    XUImage texture;
    texture.SetSource(context, Translucent(23, 9));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    texture.SaveImage(&png, context);
    EXPECT_EQ(MaxChannelDifference(ReadBack(png.data()), texture.Pixels()), 0);
}

// The four numbers are left, top, width and height in texture pixels, the same order as
// QImage::copy, against which the result is compared.
TEST(Texture, SaveAfterResizeEncodesTheRectangleAtItsSize)
{
    DrawingContext context;
    XUImage texture;
    texture.SetSource(context, Gradient(40, 30));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    texture.SaveAfterResize(&png, context, 10, 5, 20, 12);
    const QImage part = ReadBack(png.data());
    EXPECT_EQ(part.size(), QSize(20, 12));
    EXPECT_EQ(MaxChannelDifference(part, texture.Pixels().copy(10, 5, 20, 12)), 0);

    // A rectangle reaching past the texture comes out transparent there.
    QBuffer beyond;
    beyond.open(QIODevice::WriteOnly);
    texture.SaveAfterResize(&beyond, context, 30, 20, 20, 20);
    const QImage edge = ReadBack(beyond.data());
    EXPECT_EQ(edge.size(), QSize(20, 20));
    // Pixel (5, 5) of the cut is (35, 25) in the 40 × 30 texture and so still inside. Pixel (15,
    // 15) would be (45, 35), past both edges.
    EXPECT_EQ(edge.pixel(5, 5), texture.Pixels().pixel(35, 25));
    EXPECT_EQ(qAlpha(edge.pixel(15, 15)), 0);

    QBuffer none;
    none.open(QIODevice::WriteOnly);
    EXPECT_THROW(texture.SaveAfterResize(&none, context, 0, 0, 0, 10), DrawingError);
}

// The 8 × 8 texture is written into a 4 × 3 buffer, so the picture is fitted to the buffer. With
// one flat colour the expected pixels do not depend on how the scaling samples.
TEST(Texture, SavesIntoABufferAtTheBuffersSize)
{
    DrawingContext context;
    XUImage texture;
    texture.SetSource(context, BitmapInfo(8, 8));
    texture.Clear(context, Qt::blue);
    QByteArray buffer(4 * 3 * 4, '\0');
    texture.SaveImage(context, reinterpret_cast<uchar*>(buffer.data()), 4, 3);
    // Wraps the buffer without copying it, so the buffer must outlive the image. The 16 is the row
    // length in bytes, 4 pixels × 4 bytes.
    const QImage out(reinterpret_cast<const uchar*>(buffer.constData()), 4, 3, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(out.pixel(x, y), qRgb(0, 0, 255));
}

// Each row an alpha, each column a channel value under it: 256 rows, so the
// rows are converted in bands, both ways.
TEST(Texture, ConvertsEveryValueInAndOutAsQtsOwnConversionDoes)
{
    DrawingContext context;
    QImage premultiplied(256, 256, QImage::Format_ARGB32_Premultiplied);
    QImage straight(256, 256, QImage::Format_ARGB32);
    for (int a = 0; a < 256; ++a)
        for (int v = 0; v < 256; ++v) {
            // Premultiplied channels may not exceed their alpha. With v = 200 and a = 128, c is
            // 128 and the pixel becomes (128, 0, 64, 128), which keeps to that limit.
            const int c = std::min(v, a);
            premultiplied.setPixel(v, a, qRgba(c, a - c, c / 2, a));
            // Straight channels have no such limit, so v is used as it is, even in the row where
            // alpha is 0.
            straight.setPixel(v, a, qRgba(v, 255 - v, v / 2, a));
        }
    XUImage saving;
    saving.SetSource(context, premultiplied);
    std::vector<uchar> saved(256 * 256 * 4);
    saving.SaveImage(context, saved.data(), 256, 256);
    const QImage unpremultiplied = premultiplied.convertToFormat(QImage::Format_ARGB32);
    // Each row holds one alpha, so the first row that differs names the alpha in the message, and
    // the fatal check stops there.
    for (int y = 0; y < 256; ++y)
        ASSERT_EQ(std::memcmp(saved.data() + y * 256 * 4, unpremultiplied.constScanLine(y), 256 * 4), 0)
            << "saved, alpha " << y;

    XUImage loading;
    loading.SetSource(context, straight.constBits(), 256, 256);
    const QImage expected = straight.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 256; ++y)
        ASSERT_EQ(std::memcmp(loading.Pixels().constScanLine(y), expected.constScanLine(y), 256 * 4), 0)
            << "loaded, alpha " << y;
}

TEST(Texture, ReportsWhatChangedSinceARevision)
{
    DrawingContext context;
    XUImage texture;
    texture.SetSource(context, BitmapInfo(100, 100));
    // Taken after SetSource, so loading the texture does not count as a change since this
    // revision.
    const auto revision = texture.Revision();
    EXPECT_TRUE(texture.ChangedSince(revision).isEmpty());
    texture.MarkChanged(QRect(10, 10, 5, 5));
    texture.MarkChanged(QRect(50, 60, 5, 5));
    // The answer is one rectangle around both marks: from (10, 10) to the far edge of the second
    // at 55 and 65, hence 45 × 55.
    EXPECT_EQ(texture.ChangedSince(revision), QRect(10, 10, 45, 55));
    // Forty further marks push the revision out of what the texture remembers. It then reports its
    // full area, so a caller may redraw too much but never too little.
    for (int i = 0; i < 40; ++i)
        texture.MarkChanged(QRect(0, 0, 1, 1));
    EXPECT_EQ(texture.ChangedSince(revision), QRect(0, 0, 100, 100)) << "too old to tell: all of it";
}

} // namespace
} // namespace LumetraC
