// A cut of an encoded picture at a scale: where it lies, and its pixels.
#include <gtest/gtest.h>

#include "core/imaging/ImageDecodeException.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "effects-core/CroppedBitmap.h"

#include <QBuffer>

#include <limits>
#include <stdexcept>

namespace Quorbel::Editor::Effects {
namespace {

TEST(CroppedBitmap, CropStaysInsideTheScaledPicture)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        QPointF start;
        QSizeF crop;
        double scale;
        QRect bounds;
    };
    const Case cases[] = {
        {{100, 50}, {200, 100}, 1, {100, 50, 200, 100}},
        // Running over the right edge moves the start back.
        {{900, 0}, {200, 100}, 1, {800, 0, 200, 100}},
        {{900, 0}, {200, 100}, nan, {800, 0, 200, 100}},
        {{0, 480}, {200, 100}, inf, {0, 400, 200, 100}},
        // Half the scale: the picture is 500 x 250, the crop 100 x 50.
        {{300, 101}, {200, 100}, 0.5, {150, 50, 100, 50}},
        {{-40, -1}, {10, 10}, 1, {0, 0, 10, 10}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CroppedBitmap::CropBounds({1000, 500}, c.start, c.crop, c.scale), c.bounds)
            << c.start.x() << ", " << c.start.y() << " at " << c.scale;
    }
    EXPECT_THROW(CroppedBitmap::CropBounds({1000, 500}, {0, 0}, {1001, 10}, 1), std::invalid_argument);
    EXPECT_THROW(CroppedBitmap::CropBounds({1000, 500}, {0, 0}, {10, 0.5}, 1), std::invalid_argument);
}

QByteArray Quadrants()
{
    // 40 x 20: red left half, blue right half.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 20; ++y) {
        for (int x = 20; x < 40; ++x) {
            picture.setPixelColor(x, y, Qt::blue);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

TEST(CroppedBitmap, DecodesTheCutOfAStream)
{
    QByteArray png = Quadrants();
    QBuffer stream(&png);
    stream.open(QIODevice::ReadOnly);
    // Over the right edge at scale 1: the last 10 columns, all blue.
    const auto outcome = Testing::Settle(CroppedBitmap::GetCroppedBitmapAsync(stream, {35, 5}, {10, 10}, 1));
    ASSERT_TRUE(outcome.IsCompletedSuccessfully());
    const QImage& cut = outcome.Value()->Picture();
    ASSERT_EQ(cut.size(), QSize(10, 10));
    EXPECT_EQ(cut.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(cut.pixelColor(9, 9), QColor(Qt::blue));

    // At scale 2 the picture is 80 x 40; a crop around its middle shows both halves.
    stream.seek(0);
    const auto doubled = Testing::Settle(CroppedBitmap::GetCroppedBitmapAsync(stream, {15, 0}, {10, 5}, 2));
    ASSERT_TRUE(doubled.IsCompletedSuccessfully());
    const QImage& middle = doubled.Value()->Picture();
    ASSERT_EQ(middle.size(), QSize(20, 10));
    EXPECT_EQ(middle.pixelColor(2, 5), QColor(Qt::red));
    EXPECT_EQ(middle.pixelColor(17, 5), QColor(Qt::blue));

    QByteArray broken = png.left(30);
    QBuffer bad(&broken);
    bad.open(QIODevice::ReadOnly);
    const auto failed = Testing::Settle(CroppedBitmap::GetCroppedBitmapAsync(bad, {0, 0}, {1, 1}, 1));
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(failed.Exception()), Imaging::ImageDecodeException);
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
