/*
 * Outlines its shape as the ellipse that touches all four sides of rect().
 */
#include "platform/ui/Ellipse.h"

namespace Quorbel::Platform {

Ellipse::Ellipse(QWidget* parent)
    : Shape(Platform::Stretch::Fill, parent)
{
}

QPainterPath Ellipse::DefiningGeometry() const
{
    QPainterPath path;
    path.addEllipse(QRectF(rect()));
    return path;
}

} // namespace Quorbel::Platform
