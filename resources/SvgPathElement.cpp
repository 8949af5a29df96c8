/*
 * Draws one path of an SVG drawing as a widget: path data becomes geometry when it is set, and
 * paintEvent fills that geometry before stroking over it.
 */
#include "resources/SvgPathElement.h"

#include "resources/SvgPathGeometry.h"

#include <QPainter>

namespace Quorbel::Svg {

SvgPathElement::SvgPathElement(QWidget* parent) : Platform::Path(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SvgPathElement::SetStringData(const QString& data)
{
    // The data is parsed first, so data that throws leaves both the old geometry and the old
    // string in place.
    SetData(SvgPathGeometry::ToPainterPath(data));
    m_stringData = data;
}

void SvgPathElement::SetLineCap(Qt::PenCapStyle cap)
{
    m_cap = cap;
    update();
}

void SvgPathElement::SetLineJoin(Qt::PenJoinStyle join)
{
    m_join = join;
    update();
}

void SvgPathElement::SetOpacity(double opacity)
{
    m_opacity = opacity;
    update();
}

void SvgPathElement::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    const QPainterPath geometry = RenderedGeometry();
    painter.fillPath(geometry, Fill());
    // The thickness test matters because a QPen of width 0 still draws a hairline.
    if (Stroke().style() != Qt::NoBrush && StrokeThickness() > 0)
        painter.strokePath(geometry, QPen(Stroke(), StrokeThickness(), Qt::SolidLine, m_cap, m_join));
}

} // namespace Quorbel::Svg
