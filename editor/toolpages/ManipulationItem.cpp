/*
 * Offers each scene event to the input tracker first, passes what it reports on to the two
 * optional handlers, and leaves events the tracker does not take to the base rectangle.
 */
#include "editor/toolpages/ManipulationItem.h"

#include <QEvent>

namespace Quorbel::Editor {

ManipulationItem::ManipulationItem(QString tag, QGraphicsItem* parent)
    : QGraphicsRectItem(parent)
    , m_tag(std::move(tag))
    , m_input(*this)
{
}

bool ManipulationItem::sceneEvent(QEvent* event)
{
    // Accepting the press (or the first touch) makes the item the grabber of
    // what follows.
    if (m_input.Feed(*event, [this](const auto& events) { Raise(events); })) {
        event->accept();
        return true;
    }
    return QGraphicsRectItem::sceneEvent(event);
}

void ManipulationItem::Raise(const Platform::ManipulationTracker::Events& events)
{
    // Delta goes out before completion, so a handler that corrects the final position has already
    // received the last movement.
    if (events.Delta && ManipulationDelta) {
        Platform::ManipulationDeltaRoutedEventArgs delta = *events.Delta;
        ManipulationDelta(*this, delta);
    }
    if (events.Completed && ManipulationCompleted) {
        Platform::ManipulationCompletedRoutedEventArgs completed = *events.Completed;
        ManipulationCompleted(*this, completed);
    }
}

} // namespace Quorbel::Editor
