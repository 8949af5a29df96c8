/*
 * Places child widgets in wrapped lines without a QLayout, by watching events. Children get this
 * canvas as event filter when they are added, and their resize, show and hide events, like the
 * canvas's own resize, lead to WP_LayoutUpdated. That method moves children but does not resize
 * them, so a pass does not set itself off again through the filter.
 */
#include "controls/layout/WrapCanvas.h"

#include <QChildEvent>
#include <QEvent>

#include <algorithm>

namespace Quorbel {

WrapCanvas::WrapCanvas(QWidget* parent) : QWidget(parent) {}

void WrapCanvas::WP_LayoutUpdated()
{
    const int width = this->width();
    if (width <= 0)
        return;
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    for (QObject* object : children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // isHidden, unlike !isVisible, does not skip a child merely because the canvas itself is
        // not on screen yet.
        if (!child || child->isWindow() || child->isHidden())
            continue;
        // The x != 0 test lets a child wider than the canvas stay on its line instead of wrapping
        // from an empty one. In width 100, children of 60 and 50 take two lines.
        if (x != 0 && x + child->width() > width) {
            y += lineHeight;
            x = 0;
            lineHeight = 0;
        }
        child->move(x, y);
        x += child->width();
        lineHeight = std::max(lineHeight, child->height());
    }
    setMinimumHeight(y + lineHeight);
}

bool WrapCanvas::event(QEvent* event)
{
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
        QObject* const child = static_cast<QChildEvent*>(event)->child();
        // On ChildAdded the child may still be under construction, so its type is asked through
        // QObject and its size is not read; its Show event brings the layout later.
        if (child->isWidgetType()) {
            if (event->type() == QEvent::ChildAdded)
                child->installEventFilter(this);
            else
                child->removeEventFilter(this);
        }
    }
    if (event->type() == QEvent::ChildRemoved || event->type() == QEvent::LayoutRequest)
        WP_LayoutUpdated();
    return QWidget::event(event);
}

bool WrapCanvas::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        WP_LayoutUpdated();
        break;
    default:
        break;
    }
    // The base filter does not consume the event, so the child still handles it.
    return QWidget::eventFilter(watched, event);
}

void WrapCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    WP_LayoutUpdated();
}

} // namespace Quorbel
