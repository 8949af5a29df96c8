/*
 * Paints the ring with a small cross at its middle, and converts between the widget's top-left
 * corner and the centre point.
 */
#include "editor/toolpages/FocusRing.h"

#include <QPainter>
#include <QPen>

namespace Quorbel::Editor {

FocusRing::FocusRing(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FocusGrid"));
    setFixedSize(Side, Side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void FocusRing::SetColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QPointF FocusRing::Centre() const
{
    return QPointF(pos()) + QPointF(Side * 0.5, Side * 0.5);
}

// Widgets sit on whole pixels: a centre at x = 120.3 puts the corner at 70, and Centre() then
// gives 120.
void FocusRing::SetCentre(QPointF centre)
{
    move((centre - QPointF(Side * 0.5, Side * 0.5)).toPoint());
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the 14-wide pen, which reaches 7 beyond the line; the 10-wide one
    // over it leaves 2 dark on each side.
    const QRectF ring = QRectF(rect()).adjusted(8, 8, -8, -8);
    painter.setPen(QPen(QColor(0, 0, 0, 160), 14));
    painter.drawEllipse(ring);
    painter.setPen(QPen(m_color, 10));
    painter.drawEllipse(ring);
    painter.setPen(QPen(QColor(0, 0, 0, 160), 2));
    painter.drawLine(QPointF(Side * 0.5 - 6, Side * 0.5), QPointF(Side * 0.5 + 6, Side * 0.5));
    painter.drawLine(QPointF(Side * 0.5, Side * 0.5 - 6), QPointF(Side * 0.5, Side * 0.5 + 6));
}

} // namespace Quorbel::Editor
