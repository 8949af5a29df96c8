/*
 * Draws a small white chevron at the current angle; SetAngle stores the angle and schedules the
 * repaint that shows it.
 */
#include "effects/menu/ChooserArrow.h"

#include <QPainter>
#include <QPainterPath>

namespace Quorbel::Editor::Mask::ChooserMenuUserControl {

ChooserArrow::ChooserArrow(QWidget* parent) : QWidget(parent)
{
    // Clicks pass through to the widget beneath, so the arrow does not block the button it lies
    // on.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(20, 20);
}

void ChooserArrow::SetAngle(double angle)
{
    m_angle = angle;
    update();
}

void ChooserArrow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the centre first, so the rotation turns the chevron about its own
    // middle.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(m_angle);
    QPainterPath chevron;
    // Pointing down at angle 0, the open panel's state: a press folds it.
    chevron.moveTo(-5, -2.5);
    chevron.lineTo(0, 2.5);
    chevron.lineTo(5, -2.5);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevron);
}

}  // namespace Quorbel::Editor::Mask::ChooserMenuUserControl
