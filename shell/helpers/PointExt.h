#pragma once

#include <QPointF>

#include <cmath>

namespace Quorbel {

// Point arithmetic of the pinch-zoom and move handling.
struct PointExt {
    static QPointF Plus(QPointF p1, QPointF p2) { return {p1.x() + p2.x(), p1.y() + p2.y()}; }
    static QPointF Minus(QPointF p1, QPointF p2) { return {p1.x() - p2.x(), p1.y() - p2.y()}; }
    static double Length(QPointF p) { return std::sqrt(p.x() * p.x() + p.y() * p.y()); }
    static QPointF MidPoint(QPointF p1, QPointF p2) { return {(p1.x() + p2.x()) * 0.5, (p1.y() + p2.y()) * 0.5}; }
};

} // namespace Quorbel
