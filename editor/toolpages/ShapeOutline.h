#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QStringList>

class QPainter;

namespace Quorbel::Editor {

// The outlines of the shape crop tool and how a shape filled with the
// picture is drawn, shared by the shape crop and border pages so that the
// screen and the saved file are drawn the same way.
struct ShapeOutline {
    // The packaged outlines (Assets/shapes/crop_shapes.json) in button
    // order; empty when the list cannot be read.
    static QStringList PackagedShapes();

    // The outline stretched over rect, mirrored about the rect's centre by
    // the signs mirrorX and mirrorY.
    static QPainterPath Fitted(const QPainterPath& outline, const QRectF& rect, int mirrorX = 1, int mirrorY = 1);

    // Fills shape with the picture, unmirrored, drawn at `scale` display
    // units per picture pixel, with the picture point `pictureOffset`
    // (relative to the picture's centre) at `anchor`.
    static void PaintPicture(QPainter& painter, const QPainterPath& shape, const QImage& picture, QPointF anchor,
                             QPointF pictureOffset, double scale);
};

} // namespace Quorbel::Editor
