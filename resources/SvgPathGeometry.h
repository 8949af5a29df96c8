#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QStringView>

#include <vector>

namespace Quorbel::Svg {

// One piece of a path in absolute coordinates: every SVG command comes down
// to moves, lines, cubic curves and closes (quadratic curves and arcs are
// turned into exact or close cubic ones).
struct PathSegment {
    enum Kind { Move, Line, Cubic, Close };
    Kind kind = Move;
    QPointF c1;  // first control point of a cubic
    QPointF c2;  // second control point of a cubic
    QPointF end;
};

// The geometry of SVG path data. Each path starts at (0, 0), so a leading
// "m" is absolute as SVG has it; repeated coordinate sets repeat their
// command (after a move they are lines); a close returns the current point to
// the start of its subpath. Throws SvgFormatError for data that does not
// read or has too few numbers.
class SvgPathGeometry {
public:
    static std::vector<PathSegment> Segments(QStringView data);
    static QPainterPath ToPainterPath(QStringView data);
};

} // namespace Quorbel::Svg
