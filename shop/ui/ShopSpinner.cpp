#include "shop/ui/ShopSpinner.h"

#include <QPainter>

namespace Quorbel::Shop {

ShopSpinner::ShopSpinner(QWidget* parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
}

void ShopSpinner::SetAngle(double angle)
{
    m_angle = angle;
    update();
}

void ShopSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = QRectF(rect()).adjusted(3, 3, -3, -3);
    QPen pen(palette().color(QPalette::ButtonText), 2.5);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Three quarters of a ring, turned by the storyboard; Qt counts arcs in
    // sixteenths of a degree, anticlockwise.
    painter.drawArc(ring, static_cast<int>(-m_angle * 16), 270 * 16);
}

} // namespace Quorbel::Shop
