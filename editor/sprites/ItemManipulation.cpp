/*
 * Turns the mouse and touch events of a graphics item into presses, moves and releases of numbered
 * pointers, and hands what the tracker makes of them to the caller's sink. Mouse and fingers share
 * one tracker, so a gesture's state lives there from one Feed call to the next. The caller has to
 * forward the item's events in the order they arrive; the result tells it whether an event was
 * used.
 */
#include "editor/sprites/ItemManipulation.h"

#include <QGraphicsItem>
#include <QGraphicsSceneMouseEvent>
#include <QTouchEvent>

namespace Quorbel::Editor {

namespace {

// The mouse is pointer 1, a finger 2 plus its touch id, as everywhere else.
constexpr std::uint32_t MousePointer = 1;

// Touch id 0 becomes pointer 2 and id 1 pointer 3, so a finger does not collide with the mouse's
// 1.
std::uint32_t TouchPointer(const QEventPoint& point) { return 2 + static_cast<std::uint32_t>(point.id()); }

} // namespace

ItemManipulation::ItemManipulation(QGraphicsItem& item)
{
    item.setAcceptedMouseButtons(Qt::LeftButton);
    item.setAcceptTouchEvents(true);
}

bool ItemManipulation::Feed(QEvent& event, const Sink& sink)
{
    switch (event.type()) {
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseRelease: {
        auto& mouse = static_cast<QGraphicsSceneMouseEvent&>(event);
        // Another button's press or release is refused before it reaches the tracker, so it can't
        // end a left-button drag.
        if (mouse.button() != Qt::LeftButton)
            return false;
        sink(event.type() == QEvent::GraphicsSceneMousePress ? m_tracker.Press(MousePointer, mouse.scenePos())
                                                             : m_tracker.Release(MousePointer, mouse.scenePos()));
        return true;
    }
    case QEvent::GraphicsSceneMouseMove:
        sink(m_tracker.Move(MousePointer, static_cast<QGraphicsSceneMouseEvent&>(event).scenePos()));
        return true;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        for (const QEventPoint& point : static_cast<QTouchEvent&>(event).points()) {
            switch (point.state()) {
            case QEventPoint::Pressed:
                sink(m_tracker.Press(TouchPointer(point), point.scenePosition()));
                break;
            case QEventPoint::Updated:
                sink(m_tracker.Move(TouchPointer(point), point.scenePosition()));
                break;
            case QEventPoint::Released:
                sink(m_tracker.Release(TouchPointer(point), point.scenePosition()));
                break;
            // A finger that stayed still while another one changed gives the sink nothing.
            default:
                break;
            }
        }
        return true;
    }
    case QEvent::TouchCancel:
        sink(m_tracker.Cancel());
        return true;
    default:
        return false;
    }
}

} // namespace Quorbel::Editor
