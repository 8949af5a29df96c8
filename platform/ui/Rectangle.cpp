/*
 * Gives Shape a path covering the widget's current rect, with rounded corners when both radii are
 * positive.
 */
#include "platform/ui/Rectangle.h"

namespace Quorbel::Platform {

Rectangle::Rectangle(QWidget* parent)
    : Shape(Platform::Stretch::Fill, parent)
{
}

void Rectangle::SetRadius(double radiusX, double radiusY)
{
    m_radiusX = radiusX;
    m_radiusY = radiusY;
    GeometryChanged();
}

QPainterPath Rectangle::DefiningGeometry() const
{
    QPainterPath path;
    const QRectF bounds(rect());
    // One radius of zero is enough for square corners: 8 and 0 give a plain rectangle.
    if (m_radiusX > 0 && m_radiusY > 0)
        path.addRoundedRect(bounds, m_radiusX, m_radiusY);
    else
        path.addRect(bounds);
    return path;
}

} // namespace Quorbel::Platform
