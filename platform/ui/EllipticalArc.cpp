/*
 * Turns an arc given by its two end points into cubic Bézier curves: it finds the ellipse's centre
 * and the swept angle, then cuts the sweep into pieces of at most a quarter turn.
 */
#include "platform/ui/EllipticalArc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorbel::Platform {

std::vector<ArcCubic> EllipticalArc(QPointF start, double rx, double ry, double rotationDegrees, bool largeArc,
                                    bool sweep, QPointF end)
{
    rx = std::abs(rx);
    ry = std::abs(ry);
    const double phi = rotationDegrees * std::numbers::pi / 180;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx = (start.x() - end.x()) / 2, dy = (start.y() - end.y()) / 2;
    // Half the chord, turned into the ellipse's own axes with the chord's midpoint as origin.
    const double x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    // Radii too short to span the chord grow in proportion: radii of 1 for points 4 apart give
    // lambda 4 and become 2.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After such growth the numerator is about zero, and rounding may take it below.
    double factor = std::sqrt(std::max(0.0, numerator / denominator));
    // Two centres fit, one on each side of the chord; the flags pick one.
    if (largeArc == sweep)
        factor = -factor;
    const double cx1 = factor * rx * y1 / ry, cy1 = -factor * ry * x1 / rx;
    const QPointF centre(cosPhi * cx1 - sinPhi * cy1 + (start.x() + end.x()) / 2,
                         sinPhi * cx1 + cosPhi * cy1 + (start.y() + end.y()) / 2);
    const auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double theta = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // atan2 gives the shorter way round; a full turn makes the sign follow sweep, so -90 degrees
    // becomes 270.
    if (!sweep && delta > 0)
        delta -= 2 * std::numbers::pi;
    else if (sweep && delta < 0)
        delta += 2 * std::numbers::pi;

    // The small allowance keeps rounding from splitting an exact quarter turn in two.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    const double step = delta / pieces;
    const double handle = 4.0 / 3.0 * std::tan(step / 4);
    // Offsets on the unit circle mapped onto the rotated ellipse.
    const auto rotated = [&](double x, double y) { return QPointF(cosPhi * x - sinPhi * y, sinPhi * x + cosPhi * y); };
    const auto point = [&](double t) { return centre + rotated(rx * std::cos(t), ry * std::sin(t)); };
    const auto tangent = [&](double t) { return rotated(-rx * std::sin(t), ry * std::cos(t)); };
    std::vector<ArcCubic> cubics;
    cubics.reserve(pieces);
    QPointF from = start;
    for (int i = 0; i < pieces; ++i) {
        const double t0 = theta + i * step, t1 = t0 + step;
        // The last piece takes end itself, so no rounding gap is left.
        const QPointF to = i + 1 == pieces ? end : point(t1);
        cubics.push_back({from + handle * tangent(t0), to - handle * tangent(t1), to});
        from = to;
    }
    return cubics;
}

} // namespace Quorbel::Platform
