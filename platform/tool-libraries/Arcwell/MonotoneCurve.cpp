/*
 * Turns control points into a smooth curve by giving each point a tangent once, in the
 * constructor, and then evaluating one cubic piece per query. ValueAt finds the piece around x and
 * blends its two points and tangents; Lookup samples ValueAt for 8-bit use. Points have to arrive
 * sorted by x, since they are searched but never sorted here.
 */
#include "platform/tool-libraries/Arcwell/MonotoneCurve.h"

#include <algorithm>
#include <cmath>

namespace Arcwell {

MonotoneCurve::MonotoneCurve(std::vector<QPointF> points) : m_points(std::move(points))
{
    const std::size_t n = m_points.size();
    m_tangents.assign(n, 0.0);
    if (n < 2)
        return;
    std::vector<double> slopes(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double dx = m_points[i + 1].x() - m_points[i].x();
        // Two points at the same x would divide by zero, so their piece counts as flat.
        slopes[i] = dx > 0 ? (m_points[i + 1].y() - m_points[i].y()) / dx : 0.0;
    }
    m_tangents[0] = slopes[0];
    m_tangents[n - 1] = slopes[n - 2];
    // Where the slope changes sign or is zero on one side, a tangent of 0 keeps the peak or valley
    // at the point itself. Otherwise the mean of both slopes is taken.
    for (std::size_t i = 1; i + 1 < n; ++i)
        m_tangents[i] = slopes[i - 1] * slopes[i] <= 0 ? 0.0 : (slopes[i - 1] + slopes[i]) / 2;
    // Fritsch–Carlson: limit the tangents so that each piece stays monotone.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (slopes[i] == 0) {
            m_tangents[i] = 0;
            m_tangents[i + 1] = 0;
            continue;
        }
        const double a = m_tangents[i] / slopes[i];
        const double b = m_tangents[i + 1] / slopes[i];
        const double h = a * a + b * b;
        // For points (0, 0), (0.5, 0.05), (1, 1) the first piece has slope 0.1 and tangents 0.1
        // and 1, so a = 1, b = 10 and h = 101. Scaling by 3 / sqrt(101) brings the tangents to
        // about 0.03 and 0.3. Tangents only shrink, so the piece before keeps its limit.
        if (h > 9) {
            const double t = 3 / std::sqrt(h);
            m_tangents[i] = t * a * slopes[i];
            m_tangents[i + 1] = t * b * slopes[i];
        }
    }
}

double MonotoneCurve::ValueAt(double x) const
{
    if (m_points.empty())
        return std::clamp(x, 0.0, 1.0);
    if (m_points.size() == 1 || x <= m_points.front().x())
        return std::clamp(m_points.front().y(), 0.0, 1.0);
    if (x >= m_points.back().x())
        return std::clamp(m_points.back().y(), 0.0, 1.0);
    const auto upper = std::upper_bound(m_points.begin(), m_points.end(), x,
                                        [](double v, const QPointF& p) { return v < p.x(); });
    // The returns above leave x strictly between the first and last point, so both i and i + 1 are
    // valid.
    const std::size_t i = static_cast<std::size_t>(upper - m_points.begin()) - 1;
    const QPointF& p0 = m_points[i];
    const QPointF& p1 = m_points[i + 1];
    const double h = p1.x() - p0.x();
    if (h <= 0)
        return std::clamp(p0.y(), 0.0, 1.0);
    const double t = (x - p0.x()) / h;
    const double t2 = t * t;
    const double t3 = t2 * t;
    // The tangents are multiplied by h because t runs from 0 to 1 over a piece of width h.
    // Halfway, the weights are 0.5 for each point and 0.125 and -0.125 for the tangent terms.
    const double value = (2 * t3 - 3 * t2 + 1) * p0.y() + (t3 - 2 * t2 + t) * h * m_tangents[i] +
                         (-2 * t3 + 3 * t2) * p1.y() + (t3 - t2) * h * m_tangents[i + 1];
    return std::clamp(value, 0.0, 1.0);
}

std::array<std::uint8_t, 256> MonotoneCurve::Lookup() const
{
    std::array<std::uint8_t, 256> lookup{};
    for (int i = 0; i < 256; ++i)
        lookup[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(ValueAt(i / 255.0) * 255));
    return lookup;
}

} // namespace Arcwell
