/*
 * Checks the stretch modes first as bare arithmetic on rectangles, then through the widgets that
 * place a picture or an outline by them. A last test renders shapes into an image and samples
 * single pixels, to show that fill and stroke reach the right places.
 */
#include "platform/ui/Ellipse.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Path.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/Stretch.h"

#include <gtest/gtest.h>

namespace Quorbel::Platform {
namespace {

TEST(Stretch, ContentLandsWhereEachModePutsIt)
{
    struct Case {
        QSizeF content;
        QRectF area;
        Stretch stretch;
        QRectF expected;
    };
    // Uniform takes the smaller of the two scales and UniformToFill the larger, and the result is
    // centred in the area. For 100x400 in 200x100 the scales are 2 and 0.25: Uniform gives 25x100
    // at x = (200 - 25) / 2 = 87.5, UniformToFill gives 200x800 at y = (100 - 800) / 2 = -350.
    // Content without a width has no scale and becomes an empty rectangle at the area's centre.
    const Case cases[] = {
        {{200, 100}, {0, 0, 100, 100}, Stretch::None, {-50, 0, 200, 100}},
        {{50, 20}, {10, 10, 100, 100}, Stretch::None, {35, 50, 50, 20}},
        {{200, 100}, {0, 0, 100, 100}, Stretch::Fill, {0, 0, 100, 100}},
        {{200, 100}, {0, 0, 100, 100}, Stretch::Uniform, {0, 25, 100, 50}},
        {{100, 400}, {0, 0, 200, 100}, Stretch::Uniform, {87.5, 0, 25, 100}},
        {{10, 10}, {0, 0, 300, 100}, Stretch::Uniform, {100, 0, 100, 100}},
        {{200, 100}, {0, 0, 100, 100}, Stretch::UniformToFill, {-50, 0, 200, 100}},
        {{100, 400}, {0, 0, 200, 100}, Stretch::UniformToFill, {0, -350, 200, 800}},
        {{0, 100}, {0, 0, 100, 100}, Stretch::Uniform, {50, 50, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "content " << c.content.width() << "x" << c.content.height() << " mode "
                                        << static_cast<int>(c.stretch));
        const QRectF placed = StretchInto(c.content, c.area, c.stretch);
        EXPECT_DOUBLE_EQ(placed.x(), c.expected.x());
        EXPECT_DOUBLE_EQ(placed.y(), c.expected.y());
        EXPECT_DOUBLE_EQ(placed.width(), c.expected.width());
        EXPECT_DOUBLE_EQ(placed.height(), c.expected.height());
    }
}

TEST(Stretch, WidgetsPlaceTheirContentByTheirMode)
{
    ImageView image;
    image.resize(100, 100);
    // Only the picture's size matters here, so its pixels are left unset.
    image.SetSource(QImage(40, 20, QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(image.PictureRect(), QRectF(0, 25, 100, 50)); // Uniform by default
    image.SetStretch(Stretch::UniformToFill);
    EXPECT_EQ(image.PictureRect(), QRectF(-50, 0, 200, 100));

    Path path;
    path.resize(100, 100);
    path.SetData(QStringLiteral("M10,10 L30,10 L30,20 Z"));
    EXPECT_EQ(path.RenderedGeometry().boundingRect(), QRectF(10, 10, 20, 10)); // None: as given
    path.SetStretch(Stretch::Uniform);
    EXPECT_EQ(path.RenderedGeometry().boundingRect(), QRectF(0, 25, 100, 50));
    // The outline stays inside: half the stroke is kept free on each side.
    path.SetStroke(Qt::black);
    path.SetStrokeThickness(10);
    // A stroke of 10 takes 5 from each side and leaves 90x90. The 20x10 outline is scaled by 4.5
    // to 90x45, and its top is 5 + (90 - 45) / 2 = 27.5.
    EXPECT_EQ(path.RenderedGeometry().boundingRect(), QRectF(5, 27.5, 90, 45));

    Rectangle rectangle;
    rectangle.resize(60, 30);
    EXPECT_EQ(rectangle.RenderedGeometry().boundingRect(), QRectF(0, 0, 60, 30));
}

TEST(Stretch, ShapesPaintTheirFillAndStroke)
{
    const auto paint = [](QWidget& shape) {
        QImage image(shape.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Without the window background flag, pixels the shape doesn't paint stay transparent,
        // which the alpha checks below rely on.
        shape.render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    };
    Ellipse ellipse;
    ellipse.resize(40, 40);
    ellipse.SetFill(Qt::red);
    const QImage round = paint(ellipse);
    EXPECT_EQ(round.pixelColor(20, 20), QColor(Qt::red));
    // The corner pixel lies about 27 from the centre, outside the radius of 20.
    EXPECT_EQ(round.pixelColor(1, 1).alpha(), 0);

    Rectangle frame;
    frame.resize(40, 40);
    frame.SetStroke(Qt::blue);
    frame.SetStrokeThickness(4);
    const QImage outline = paint(frame);
    // The stroke lies inside the widget and covers the first 4 pixels from the left edge; with no
    // fill set, the middle stays clear.
    EXPECT_EQ(outline.pixelColor(1, 20), QColor(Qt::blue));
    EXPECT_EQ(outline.pixelColor(20, 20).alpha(), 0);
}

} // namespace
} // namespace Quorbel::Platform
