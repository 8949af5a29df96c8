#pragma once

#include "platform/ui/Matrix3D.h"

#include <QPointF>

#include <span>

namespace Quorbel::Editor {

// Projective geometry of the items whose four corners are dragged freely: the
// matrix that carries a rectangle onto a four-sided figure, points through it,
// the convexity test that refuses figures no rectangle can become, and edge
// directions.
class Transforation3D {
public:
    Transforation3D() = delete;

    // The matrix that maps (0, 0), (w, 0), (w, h) and (0, h) onto ta, tb, tc
    // and td. When tb, tc and td lie on one line no projective map exists; the
    // result is then the translation by ta.
    static Platform::Matrix3D GetMarix(double w, double h, QPointF ta, QPointF tb, QPointF tc, QPointF td);

    // p through m as a projective map of the plane (third row and column unused).
    static QPointF TransformPoint(QPointF p, const Platform::Matrix3D& m);

    // Whether the polygon turns one way only at every corner; corners on a
    // straight line count for neither way, and an empty polygon is convex.
    static bool CheckConvexity(std::span<const QPointF> points);

    // (a − b) × (c − b): positive for a turn one way, negative the other, 0 on a line.
    static double CrossProductLength(QPointF a, QPointF b, QPointF c);

    // The direction from a to b in degrees, y downwards as on screen.
    static double GetAngle(QPointF a, QPointF b);
};

} // namespace Quorbel::Editor
