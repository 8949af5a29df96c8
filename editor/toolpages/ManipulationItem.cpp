#include "editor/toolpages/ManipulationItem.h"

#include <QGraphicsSceneMouseEvent>

namespace Quorbel::Editor {

ManipulationItem::ManipulationItem(QString tag, QGraphicsItem* parent)
    : QGraphicsRectItem(parent)
    , m_tag(std::move(tag))
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

void ManipulationItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Accepting the press makes the item the grabber of the moves.
    event->accept();
    Raise(m_tracker.Press(0, event->scenePos()));
}

void ManipulationItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    Raise(m_tracker.Move(0, event->scenePos()));
}

void ManipulationItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    Raise(m_tracker.Release(0, event->scenePos()));
}

void ManipulationItem::Raise(Platform::ManipulationTracker::Events events)
{
    if (events.Delta && ManipulationDelta)
        ManipulationDelta(*this, *events.Delta);
    if (events.Completed && ManipulationCompleted)
        ManipulationCompleted(*this, *events.Completed);
}

} // namespace Quorbel::Editor
