#include "shell/controls/LoadingControl.h"

#include <QPainter>
#include <QTimer>

namespace Quorbel {

LoadingControl::LoadingControl(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_NoSystemBackground);
    m_timer->setInterval(16);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 6) % 360;
        update();
    });
}

void LoadingControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 120));
    const int side = 48;
    const QRectF ring(width() / 2.0 - side / 2.0, height() / 2.0 - side / 2.0, side, side);
    painter.setPen(QPen(QColor(255, 255, 255, 220), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, -m_angle * 16, 270 * 16);
}

void LoadingControl::showEvent(QShowEvent*)
{
    m_timer->start();
}

void LoadingControl::hideEvent(QHideEvent*)
{
    m_timer->stop();
}

} // namespace Quorbel
