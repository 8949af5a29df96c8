/*
 * Paints a path supplied by the subclass, fill first and outline on top. The setters store a value
 * and schedule a repaint; no path is cached, so each paint asks DefiningGeometry again and fits
 * the result to the widget's current size in RenderedGeometry.
 */
#include "platform/ui/Shape.h"

#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>

namespace Quorbel::Platform {

Shape::Shape(Platform::Stretch stretch, QWidget* parent)
    : QWidget(parent)
    , m_stretch(stretch)
{
}

void Shape::SetFill(const QBrush& fill)
{
    m_fill = fill;
    update();
}

void Shape::SetStroke(const QBrush& stroke)
{
    m_stroke = stroke;
    update();
}

void Shape::SetStrokeThickness(double thickness)
{
    m_strokeThickness = std::max(0.0, thickness);
    update();
}

void Shape::SetStretch(Platform::Stretch stretch)
{
    m_stretch = stretch;
    update();
}

void Shape::GeometryChanged() { update(); }

QPainterPath Shape::RenderedGeometry() const
{
    const QPainterPath geometry = DefiningGeometry();
    if (m_stretch == Platform::Stretch::None || geometry.isEmpty())
        return geometry;
    const QRectF bounds = geometry.boundingRect();
    // Half the pen's width falls outside the path: a thickness of 4 insets each side by 2, leaving
    // 96 of a widget 100 wide.
    const double inset = m_stroke.style() == Qt::NoBrush ? 0 : m_strokeThickness / 2;
    const QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const QRectF target = StretchInto(bounds.size(), area, m_stretch);
    // A line along one axis has no extent there: keep that axis unscaled.
    const double sx = bounds.width() > 0 ? target.width() / bounds.width() : 1;
    const double sy = bounds.height() > 0 ? target.height() / bounds.height() : 1;
    QTransform transform;
    transform.translate(bounds.width() > 0 ? target.left() : area.center().x() - bounds.left(),
                        bounds.height() > 0 ? target.top() : area.center().y() - bounds.top());
    transform.scale(sx, sy);
    // The transform called last acts first: the bounds move to the origin, are scaled, then
    // placed. Bounds from 10 to 30 stretched onto 2 to 98 scale by 4.8, so x = 20 becomes 10, 48
    // and finally 50.
    transform.translate(-bounds.left(), -bounds.top());
    return transform.map(geometry);
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath geometry = RenderedGeometry();
    painter.fillPath(geometry, m_fill);
    // A QPen of width 0 still draws a one-pixel line, so zero thickness has to skip the stroke.
    if (m_stroke.style() != Qt::NoBrush && m_strokeThickness > 0)
        painter.strokePath(geometry, QPen(m_stroke, m_strokeThickness));
}

} // namespace Quorbel::Platform
