/*
 * Solves the projective matrix that carries a rectangle onto four given corners, maps points
 * through it and tests polygons for convexity. Points are row vectors, so the perspective terms
 * sit in M14 and M24, and TransformPoint has to divide by the weight they yield. The functions
 * keep no state.
 */
#include "editor/sprites/Transforation3D.h"

#include <cmath>
#include <numbers>

namespace Quorbel::Editor {

namespace {

double Cross(QPointF p, QPointF q) { return p.x() * q.y() - p.y() * q.x(); }

} // namespace

Platform::Matrix3D Transforation3D::GetMarix(double w, double h, QPointF ta, QPointF tb, QPointF tc, QPointF td)
{
    // The unit square's projective map onto the figure, with its two
    // perspective terms g and k solved from
    //     g·(tb − tc) + k·(td − tc) = ta − tb + tc − td,
    // then stretched to w × h.
    Platform::Matrix3D m;
    const QPointF side1 = tb - tc;
    const QPointF side2 = td - tc;
    const double den = Cross(side1, side2);
    if (den != 0) {
        const QPointF sum = ta - tb + tc - td;
        // Cramer's rule. A 100 × 100 rectangle onto (0, 0), (100, 0), (200, 200), (0, 100) has den
        // = -30000 and g = k = -1/3. For a parallelogram sum is zero, so both terms vanish and the
        // map is affine.
        const double g = Cross(sum, side2) / den;
        const double k = Cross(side1, sum) / den;
        m.M11 = (tb.x() * (g + 1) - ta.x()) / w;
        m.M12 = (tb.y() * (g + 1) - ta.y()) / w;
        m.M14 = g / w;
        m.M21 = (td.x() * (k + 1) - ta.x()) / h;
        m.M22 = (td.y() * (k + 1) - ta.y()) / h;
        m.M24 = k / h;
    }
    m.OffsetX = ta.x();
    m.OffsetY = ta.y();
    return m;
}

QPointF Transforation3D::TransformPoint(QPointF p, const Platform::Matrix3D& m)
{
    const double w = p.x() * m.M14 + p.y() * m.M24 + m.M44;
    return {(p.x() * m.M11 + p.y() * m.M21 + m.OffsetX) / w, (p.x() * m.M12 + p.y() * m.M22 + m.OffsetY) / w};
}

bool Transforation3D::CheckConvexity(std::span<const QPointF> points)
{
    const std::size_t n = points.size();
    bool gotNegative = false;
    bool gotPositive = false;
    for (std::size_t i = 0; i < n; ++i) {
        // The indices wrap, so the closing corners are tested too. Either winding passes, while a
        // crossed four-sided figure turns both ways and is refused.
        const double c = CrossProductLength(points[i], points[(i + 1) % n], points[(i + 2) % n]);
        gotNegative = gotNegative || c < 0;
        gotPositive = gotPositive || c > 0;
        if (gotNegative && gotPositive)
            return false;
    }
    return true;
}

double Transforation3D::CrossProductLength(QPointF a, QPointF b, QPointF c)
{
    // For (0, 0), (200, 0), (200, 100), clockwise on screen, this gives -20000.
    return (a.x() - b.x()) * (c.y() - b.y()) - (a.y() - b.y()) * (c.x() - b.x());
}

double Transforation3D::GetAngle(QPointF a, QPointF b)
{
    return std::atan2(b.y() - a.y(), b.x() - a.x()) / std::numbers::pi * 180;
}

} // namespace Quorbel::Editor
