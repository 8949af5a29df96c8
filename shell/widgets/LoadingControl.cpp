/*
 * Paints a dimming layer with a turning three-quarter ring and an optional text over its own area.
 * A timer advances the angle and asks for a repaint around the ring alone; it runs only between
 * the show and hide events, so a hidden control costs no ticks. Each setter stores its value
 * before it emits PropertyChanged, so a listener reads the new one.
 */
#include "shell/widgets/LoadingControl.h"

#include <QPainter>
#include <QTimer>

namespace Quorbel {

LoadingControl::LoadingControl(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_NoSystemBackground);
    m_timer->setInterval(16);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Six degrees every 16 ms make a full turn in 60 ticks, about a second.
        m_angle = (m_angle + 6) % 360;
        // Only the ring turns: repainting the whole of a page-sized overlay,
        // and all it covers, sixty times a second took the UI thread and the
        // window system from the work it waits for.
        update(Ring().toAlignedRect().adjusted(-RingPen, -RingPen, RingPen, RingPen));
    });
}

QRectF LoadingControl::Ring() const
{
    // Centred: a control 200 wide has the ring's left edge at 100 - 24 = 76.
    return QRectF(width() / 2.0 - RingSide / 2.0, height() / 2.0 - RingSide / 2.0, RingSide, RingSide);
}

void LoadingControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The default opacity of 120/255 gives alpha 120; values outside 0 to 1 are clamped.
    painter.fillRect(rect(), QColor(0, 0, 0, qBound(0, qRound(m_backgroundOpacity * 255), 255)));
    const QRectF ring = Ring();
    painter.setPen(QPen(QColor(255, 255, 255, 220), RingPen, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the minus turns the
    // ring clockwise.
    painter.drawArc(ring, -m_angle * 16, 270 * 16);
    if (m_isTextVisible && !m_text.isEmpty()) {
        painter.setPen(Qt::white);
        const QRectF below(0, ring.bottom() + 12, width(), painter.fontMetrics().height() * 2);
        painter.drawText(below, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_text);
    }
}

void LoadingControl::SetIsVisible(bool value)
{
    m_isVisible = value;
    setVisible(value);
    emit PropertyChanged(QStringLiteral("IsVisible"));
}

void LoadingControl::SetText(const QString& value)
{
    m_text = value;
    update();
    emit PropertyChanged(QStringLiteral("Text"));
}

void LoadingControl::SetBackgroundOpacity(double value)
{
    m_backgroundOpacity = value;
    update();
    emit PropertyChanged(QStringLiteral("BackgroundOpacity"));
}

void LoadingControl::SetIsTextVisible(bool value)
{
    m_isTextVisible = value;
    update();
    emit PropertyChanged(QStringLiteral("IsTextVisible"));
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
