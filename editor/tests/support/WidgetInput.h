/*
 * Builds mouse and key events and hands them straight to a widget with sendEvent, so its handlers
 * have run by the time a helper returns; Press, Move and Release all go through Mouse.
 */
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace Quorbel::Editor::Testing {

// Mouse and key input delivered to a widget as the window system would.
inline void Mouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons = Qt::LeftButton)
{
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent event(type, at, at, global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void Press(QWidget* widget, QPointF at) { Mouse(widget, QEvent::MouseButtonPress, at); }
inline void Move(QWidget* widget, QPointF at) { Mouse(widget, QEvent::MouseMove, at); }
// No button is held once the release arrives, so the held set is empty while the button that
// changed is still the left one.
inline void Release(QWidget* widget, QPointF at) { Mouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton); }

inline void Key(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace Quorbel::Editor::Testing
