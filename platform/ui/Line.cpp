/*
 * Keeps two end points and builds a one-segment path from them on request; SetPoints stores both
 * before it calls GeometryChanged.
 */
#include "platform/ui/Line.h"

namespace Quorbel::Platform {

Line::Line(QWidget* parent)
    : Shape(Platform::Stretch::None, parent)
{
}

void Line::SetPoints(QPointF start, QPointF end)
{
    m_start = start;
    m_end = end;
    GeometryChanged();
}

QPainterPath Line::DefiningGeometry() const
{
    QPainterPath path(m_start);
    path.lineTo(m_end);
    return path;
}

} // namespace Quorbel::Platform
