#pragma once

#include <QLineF>
#include <QPointF>

#include <cmath>

namespace LumetraC {

// Places dab centres along a polyline, `spacing` pixels apart along the path:
// the first point gets a dab, and the distance left over at the end of one
// segment carries into the next, so that the dabs do not depend on how the
// samples were spread over the segments.
class DabSpacing {
public:
    template <typename Place>
    void Feed(QPointF point, float pressure, float spacing, Place place)
    {
        if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
            return;
        if (!m_started) {
            m_started = true;
            m_last = point;
            m_lastPressure = pressure;
            m_toNext = spacing;
            place(point, pressure);
            return;
        }
        const double length = QLineF(m_last, point).length();
        if (length <= 0)
            return;
        double at = m_toNext;
        while (at <= length) {
            const double t = at / length;
            place(m_last + (point - m_last) * t, static_cast<float>(m_lastPressure + (pressure - m_lastPressure) * t));
            at += spacing;
        }
        m_toNext = at - length;
        m_last = point;
        m_lastPressure = pressure;
    }

    // The next point starts a new polyline.
    void Restart() { m_started = false; }

private:
    bool m_started = false;
    QPointF m_last;
    float m_lastPressure = 0;
    double m_toNext = 0;
};

} // namespace LumetraC
