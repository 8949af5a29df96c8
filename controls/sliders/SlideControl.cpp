/*
 * Turns touch events into a horizontal offset for one content widget and ends a drag by animating
 * that offset to a page boundary. Touch begin, update and end go through event() to the three
 * Manipulation methods, and each new offset passes through set_Position, which moves the content.
 * The page index follows each move of a drag, but during a snap it waits for the animation to
 * finish. The time and x of the last move, kept in dt and m_lastX, give the release speed.
 */
#include "controls/sliders/SlideControl.h"

#include <QElapsedTimer>
#include <QEasingCurve>
#include <QEvent>
#include <QTouchEvent>
#include <QVariantAnimation>

#include <cmath>

namespace Quorbel {

SlideControl::SlideControl(QWidget* parent) : QWidget(parent), m_snap(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    m_snap->setDuration(SnapMs);
    m_snap->setEasingCurve(QEasingCurve::OutCirc);
    connect(m_snap, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { set_Position(value.toDouble()); });
    connect(m_snap, &QVariantAnimation::finished, this, &SlideControl::Sb_Completed);
    m_clock = [] {
        static QElapsedTimer timer;
        if (!timer.isValid())
            timer.start();
        return timer.elapsed();
    };
    // Has to follow the assignment of m_clock, since calling an empty std::function throws.
    dt = m_clock();
}

double SlideControl::SnapTarget(double x, double speed, double step)
{
    // The second fmod brings a negative x into the range 0 to step: x = -100 with step 480 gives
    // -100, then 380, so a slow release ends at -100 + 480 - 380 = 0.
    const double m = std::fmod(std::fmod(x, step) + step, step);
    if (std::abs(speed) > FlickSpeed)
        return speed < 0 ? x - m : x + step - m;
    return m < step / 2 ? x - m : x + step - m;
}

double SlideControl::ReleaseSpeed(double speed, double secondsSinceLastMove)
{
    // 500 px/s after a rest of 0.5 s becomes 500 / 2.5 = 200, which no longer exceeds FlickSpeed.
    return speed / (1 + 3 * secondsSinceLastMove);
}

int SlideControl::IndexFor(double x, double step)
{
    return static_cast<int>(std::trunc(x / step));
}

void SlideControl::set_Position(double value)
{
    m_position = value;
    if (m_content)
        m_content->move(static_cast<int>(std::lround(value)), 0);
}

void SlideControl::set_StepIndex(int value)
{
    if (value == stepindex)
        return;
    stepindex = value;
    emit StepIndexChaged(this);
}

void SlideControl::SetContent(QWidget* content)
{
    m_content = content;
    if (!content)
        return;
    // Changing the parent hides a widget, hence the show() below.
    content->setParent(this);
    content->resize(content->width(), height());
    content->show();
    set_Position(m_position);
}

bool SlideControl::IsSnapping() const
{
    return m_snap->state() == QAbstractAnimation::Running;
}

void SlideControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_content)
        m_content->resize(m_content->width(), height());
}

bool SlideControl::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto* touch = static_cast<QTouchEvent*>(event);
        if (touch->points().isEmpty())
            return true;
        const double x = touch->points().first().position().x();
        if (event->type() == QEvent::TouchBegin)
            ManipulationStarted(x);
        else if (event->type() == QEvent::TouchUpdate)
            ManipulationDelta(x);
        else
            ManipulationCompleted();
        // Qt sends the updates and the end of a touch to the widget that accepted its begin.
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

void SlideControl::ManipulationStarted(double x)
{
    // A new touch during a snap takes over from where the content is.
    m_snap->stop();
    dt = m_clock();
    speed = 0;
    m_lastX = x;
}

void SlideControl::ManipulationDelta(double x)
{
    const qint64 now = m_clock();
    const double seconds = (now - dt) / 1000.0;
    dt = now;
    const double dx = x - m_lastX;
    m_lastX = x;
    // Two moves within one millisecond keep the earlier speed instead of dividing by zero.
    if (seconds > 0)
        speed = dx / seconds;
    set_Position(m_position + dx);
    set_StepIndex(IndexFor(m_position, Step));
}

void SlideControl::ManipulationCompleted()
{
    const double seconds = (m_clock() - dt) / 1000.0;
    speed = ReleaseSpeed(speed, seconds);
    m_snap->setStartValue(m_position);
    m_snap->setEndValue(SnapTarget(m_position, speed, Step));
    m_snap->start();
}

void SlideControl::Sb_Completed()
{
    set_StepIndex(IndexFor(m_position, Step));
}

} // namespace Quorbel
