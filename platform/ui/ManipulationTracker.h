#pragma once

#include "platform/ui/ManipulationEventArgs.h"

#include <QPointF>

#include <cstdint>
#include <map>
#include <optional>

namespace Quorbel::Platform {

// Turns the contacts of one element (mouse button or fingers, by pointer id)
// into a manipulation: it starts once the contacts have moved a few pixels
// from where they came down, reports pan, pinch and turn changes while they
// move (pinch and turn from the first two contacts), and completes when the
// last contact lifts. No inertia.
class ManipulationTracker {
public:
    struct Events {
        std::optional<ManipulationStartedRoutedEventArgs> Started;
        std::optional<ManipulationDeltaRoutedEventArgs> Delta;
        std::optional<ManipulationCompletedRoutedEventArgs> Completed;
    };

    explicit ManipulationTracker(double startDistance = 4) : m_startDistance(startDistance) {}

    Events Press(std::uint32_t pointerId, QPointF position);
    Events Move(std::uint32_t pointerId, QPointF position);
    Events Release(std::uint32_t pointerId, QPointF position);
    // Every contact is lost at once (a cancelled touch sequence).
    Events Cancel();

    bool IsActive() const { return m_active; }
    std::size_t ContactCount() const { return m_contacts.size(); }

private:
    QPointF Centroid() const;
    Events Complete();

    double m_startDistance;
    std::map<std::uint32_t, QPointF> m_contacts;
    QPointF m_pressPosition;
    bool m_active = false;
    ManipulationDelta m_cumulative;
};

} // namespace Quorbel::Platform
