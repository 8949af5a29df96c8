#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <vector>

namespace Quorbel::Testing {

// A left-button press, moves and release on a widget, delivered as the window
// delivers them, with the keys held throughout; a press and release at one
// point is a tap.
inline void MouseGesture(QWidget* widget, const std::vector<QPointF>& points,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (points.empty())
        return;
    const auto send = [widget, modifiers](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, modifiers);
        QCoreApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, points.front(), Qt::LeftButton);
    for (std::size_t i = 1; i < points.size(); ++i)
        send(QEvent::MouseMove, points[i], Qt::LeftButton);
    send(QEvent::MouseButtonRelease, points.back(), Qt::NoButton);
}

} // namespace Quorbel::Testing
