#include "editor/toolpages/BandedPng.h"

#include <QImage>

#include <gtest/gtest.h>

namespace Quorbel::Editor {
namespace {

// Every channel varies, alpha included, so that a filter or byte-order slip shows.
QImage Varied(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba((x * 31 + y) % 256, (y * 17) % 256, (x ^ y) % 256, (x * 7 + y * 3) % 256));
    return image;
}

TEST(BandedPngTest, DecodesToThePixelsItWasGivenInOneBandOrMany)
{
    // One pixel; an odd width; fewer rows than a band; many bands.
    const QSize sizes[] = {{1, 1}, {7, 3}, {33, 63}, {5, 64}, {301, 2049}};
    for (const QSize size : sizes) {
        const QImage source = Varied(size.width(), size.height());
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(BandedPng::Encode(source), "PNG")) << size.width() << "x" << size.height();
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32), source) << size.width() << "x" << size.height();
    }
    // A premultiplied picture is written with straight alpha.
    QImage premultiplied(2, 1, QImage::Format_ARGB32_Premultiplied);
    premultiplied.setPixel(0, 0, qRgba(50, 25, 0, 100));
    premultiplied.setPixel(1, 0, 0);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(BandedPng::Encode(premultiplied), "PNG"));
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32), premultiplied.convertToFormat(QImage::Format_ARGB32));
}

} // namespace
} // namespace Quorbel::Editor
