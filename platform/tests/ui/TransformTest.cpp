#include "platform/ui/CompositeTransform.h"
#include "platform/ui/PlaneProjection.h"
#include "platform/ui/ScaleTransform.h"
#include "platform/ui/ToolCanvas.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLineF>
#include <QPolygonF>

#include <gtest/gtest.h>

namespace Quorbel::Platform {
namespace {

const QPolygonF Corners{{0, 0}, {100, 0}, {100, 50}, {0, 50}};

void ExpectCorners(const QTransform& transform, const QPolygonF& expected)
{
    const QPolygonF mapped = transform.map(Corners);
    for (int i = 0; i < Corners.size(); ++i) {
        // The 3-D placement is computed in single precision.
        EXPECT_NEAR(mapped[i].x(), expected[i].x(), 1e-3) << "corner " << i;
        EXPECT_NEAR(mapped[i].y(), expected[i].y(), 1e-3) << "corner " << i;
    }
}

TEST(RenderTransforms, CompositeAndScaleTransformsMapTheCorners)
{
    struct Case {
        const char* name;
        QTransform transform;
        QPolygonF expected;
    };
    const Case cases[] = {
        {"identity", CompositeTransform{}.ToTransform(), Corners},
        {"translate", CompositeTransform{.TranslateX = 5, .TranslateY = -3}.ToTransform(),
         {{5, -3}, {105, -3}, {105, 47}, {5, 47}}},
        {"scale about centre", ScaleTransform{50, 25, 2, 0.5}.ToTransform(),
         {{-50, 12.5}, {150, 12.5}, {150, 37.5}, {-50, 37.5}}},
        {"quarter turn clockwise about the origin", CompositeTransform{.Rotation = 90}.ToTransform(),
         {{0, 0}, {0, 100}, {-50, 100}, {-50, 0}}},
        {"half turn about the centre", CompositeTransform{.CenterX = 50, .CenterY = 25, .Rotation = 180}.ToTransform(),
         {{100, 50}, {0, 50}, {0, 0}, {100, 0}}},
        {"skew x 45 degrees", CompositeTransform{.SkewX = 45}.ToTransform(), {{0, 0}, {100, 0}, {150, 50}, {50, 50}}},
        // Scale first, then rotation, then translation.
        {"scale, turn, move", CompositeTransform{.ScaleX = 2, .Rotation = 90, .TranslateX = 10}.ToTransform(),
         {{10, 0}, {10, 200}, {-40, 200}, {-40, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectCorners(c.transform, c.expected);
    }
}

TEST(RenderTransforms, PlaneProjectionTurnsInPerspective)
{
    const QSizeF size(100, 50);
    ExpectCorners(PlaneProjection{}.ToTransform(size), Corners);
    // A turn about Z is the flat rotation about the centre.
    ExpectCorners(PlaneProjection{.RotationZ = 30}.ToTransform(size),
                  CompositeTransform{.CenterX = 50, .CenterY = 25, .Rotation = 30}.ToTransform().map(Corners));
    // Half the camera distance nearer doubles the size about the centre.
    ExpectCorners(PlaneProjection{.GlobalOffsetZ = PlaneProjection::CameraDistance(size) / 2}.ToTransform(size),
                  {{-50, -25}, {150, -25}, {150, 75}, {-50, 75}});

    // A turn about Y narrows the element, makes its near edge taller than its
    // far edge, and keeps it symmetric about the horizontal centre line.
    const auto turned = PlaneProjection{.RotationY = 60}.ToTransform(size);
    EXPECT_FALSE(turned.isAffine());
    const QPolygonF quad = turned.map(Corners);
    const double left = QLineF(quad[0], quad[3]).length();
    const double right = QLineF(quad[1], quad[2]).length();
    EXPECT_GT(std::max(left, right), 50);
    EXPECT_LT(std::min(left, right), 50);
    EXPECT_LT(quad.boundingRect().width(), 100);
    EXPECT_NEAR(quad[0].y() + quad[3].y(), 50, 1e-3);
    EXPECT_NEAR(quad[1].y() + quad[2].y(), 50, 1e-3);
    // Edge-on, the element collapses to its vertical axis.
    const QPolygonF edgeOn = PlaneProjection{.RotationY = 90}.ToTransform(size).map(Corners);
    EXPECT_NEAR(edgeOn.boundingRect().width(), 0, 1e-3);
}

TEST(RenderTransforms, CanvasItemsCarryTheirTransformAboutTheirOrigin)
{
    ToolCanvas canvas;
    canvas.resize(300, 200);
    auto* element = new QWidget; // owned by the canvas's scene
    element->resize(100, 50);
    auto* item = canvas.AddElement(element, {20, 10});
    ToolCanvas::SetRenderTransform(item, CompositeTransform{.Rotation = 180}.ToTransform(), {0.5, 0.5});
    const QPolygonF mapped = item->mapToScene(QRectF(0, 0, 100, 50));
    EXPECT_EQ(mapped.boundingRect(), QRectF(20, 10, 100, 50));
    EXPECT_EQ(mapped[0], QPointF(120, 60));
    EXPECT_THROW(ToolCanvas::SetRenderTransform(nullptr, {}), std::invalid_argument);
}

} // namespace
} // namespace Quorbel::Platform
