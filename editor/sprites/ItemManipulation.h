#pragma once

#include "platform/ui/ManipulationTracker.h"

#include <functional>

class QEvent;
class QGraphicsItem;

namespace Quorbel::Editor {

// The manipulation of one graphics item, fed from the mouse and touch events
// that reach the item. Positions and translations are in scene coordinates
// (the canvas's pixels), so that a handler can map them into any item.
class ItemManipulation {
public:
    // Makes item take the left mouse button and touches.
    explicit ItemManipulation(QGraphicsItem& item);

    using Sink = std::function<void(const Platform::ManipulationTracker::Events&)>;

    // Hands the manipulation events that event gives to sink, one contact's
    // change at a time; false when event is none of the item's pointer events.
    bool Feed(QEvent& event, const Sink& sink);

    Platform::ManipulationTracker& Tracker() { return m_tracker; }

private:
    Platform::ManipulationTracker m_tracker;
};

} // namespace Quorbel::Editor
