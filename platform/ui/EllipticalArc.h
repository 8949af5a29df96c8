#pragma once

#include <QPointF>

#include <vector>

namespace Quorbel::Platform {

// One cubic curve of an arc: its two control points and its end.
struct ArcCubic {
    QPointF control1;
    QPointF control2;
    QPointF end;
};

// The elliptical arc from start to end in SVG's endpoint form, as cubic curves
// of at most a quarter turn each; radii too small for the two points grow
// until the arc fits, and the last curve ends exactly at end. Callers handle
// the two cases that are no arc: start equal to end (nothing) and a zero
// radius (a straight line).
std::vector<ArcCubic> EllipticalArc(QPointF start, double rx, double ry, double rotationDegrees, bool largeArc,
                                    bool sweep, QPointF end);

} // namespace Quorbel::Platform
