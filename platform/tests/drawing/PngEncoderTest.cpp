/*
 * Checks the PNG encoder by decoding its output with Qt's own reader and comparing rows byte for
 * byte with the source picture. Generated pictures supply the input: seeded noise covers
 * translucent pixels, and ramps give large smooth images. A further test runs the encoder on the
 * global thread pool, cut to one thread, while the main thread paints. A null image has to raise
 * DrawingError.
 */
#include "platform/drawing/DrawingError.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/PngEncoder.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <gtest/gtest.h>

namespace LumetraC {
namespace {

// Premultiplied pixels of every alpha, clear ones included.
QImage Noise(int width, int height, quint32 seed)
{
    // The fixed seed gives the same picture on every run, so a failing case can be repeated.
    QRandomGenerator random(seed);
    QImage image(width, height, PixelMath::kTextureFormat);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // About a quarter of the pixels are forced opaque; the rest draw their alpha from 0 to
            // 255.
            const int alpha = random.bounded(4) == 0 ? 255 : random.bounded(256);
            image.setPixel(x, y, qPremultiply(qRgba(random.bounded(256), random.bounded(256), random.bounded(256), alpha)));
        }
    return image;
}

// A photo-like picture: smooth ramps, where the row filter matters.
QImage Ramps(int width, int height)
{
    QImage image(width, height, PixelMath::kTextureFormat);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + 2 * y) % 256));
    return image;
}

TEST(PngEncoder, DecodesToThePicturesOwnPixels)
{
    struct Case {
        const char* name;
        QImage image;
    };
    const Case cases[] = {
        {"one pixel", Noise(1, 1, 1)},
        {"fewer rows than a strip", Noise(7, 3, 2)},
        {"strips of unequal height, odd width", Noise(301, 1000, 3)},
        {"more rows than the most strips hold evenly", Ramps(640, 64 * 40 + 17)},
        {"one column", Noise(1, 700, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray png = PngEncoder::Encode(c.image);
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(png, "PNG"));
        ASSERT_EQ(decoded.size(), c.image.size());
        // Both sides are compared as straight ARGB32. The source is premultiplied, so this
        // conversion gives the values a decoded PNG should hold.
        const QImage expected = c.image.convertToFormat(QImage::Format_ARGB32);
        decoded = decoded.convertToFormat(QImage::Format_ARGB32);
        int wrong = 0;
        for (int y = 0; y < expected.height(); ++y)
            wrong += std::memcmp(decoded.constScanLine(y), expected.constScanLine(y), expected.width() * 4) != 0;
        EXPECT_EQ(wrong, 0) << "rows that differ";
    }
}

// On a one-core machine the program's pool has one thread. A save encodes
// there while the window draws a scaled picture, which Qt cuts into parts
// for that same pool and waits for: the encoder must not need the pool too.
TEST(PngEncoder, EncodesOnTheProgramsOnlyPoolThreadWhileADrawingWaitsForThatPool)
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    // The pool is shared by the whole process, so its limit is remembered here and put back after
    // the rounds.
    const int threads = pool.maxThreadCount();
    pool.setMaxThreadCount(1);
    const QImage picture = Ramps(1200, 2400);
    for (int round = 0; round < 5; ++round) {
        // The lambda holds the picture by reference, so the picture has to outlive the task. It is
        // declared outside the loop and is only read by both threads.
        QFuture<QByteArray> encoded = QtConcurrent::run([&picture] { return PngEncoder::Encode(picture); });
        QImage canvas(2400, 2400, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Stretching 1200 × 2400 to 2400 × 2400 makes this a smooth, scaled draw, large enough for
        // Qt to share out over the pool.
        painter.drawImage(canvas.rect(), picture);
        painter.end();
        // Waiting with a limit of 20 seconds per round turns an encode that never finishes into a
        // failed check. Calling result() straight away would block without end.
        const QDeadlineTimer deadline(20000);
        while (!encoded.isFinished() && !deadline.hasExpired())
            QThread::msleep(5);
        ASSERT_TRUE(encoded.isFinished()) << "round " << round;
        EXPECT_FALSE(encoded.result().isEmpty());
    }
    pool.setMaxThreadCount(threads);
}

TEST(PngEncoder, ANullPictureIsRefused)
{
    EXPECT_THROW(PngEncoder::Encode(QImage()), DrawingError);
}

} // namespace
} // namespace LumetraC
