/*
 * Reduces the contacts on an element to one pan, pinch and turn. Press records a contact, Move
 * opens the manipulation and works out the change, and Release or Cancel closes it through
 * Complete. They share the contact map, the active flag and the running total, and hand their
 * results back as optional events.
 */
#include "platform/ui/ManipulationTracker.h"

#include <QLineF>

#include <cmath>

namespace Quorbel::Platform {

QPointF ManipulationTracker::Centroid() const
{
    QPointF sum;
    for (const auto& [id, position] : m_contacts)
        sum += position;
    return m_contacts.empty() ? sum : sum / static_cast<double>(m_contacts.size());
}

ManipulationTracker::Events ManipulationTracker::Press(std::uint32_t pointerId, QPointF position)
{
    m_contacts.insert_or_assign(pointerId, position);
    if (m_contacts.size() == 1 && !m_active)
        m_pressPosition = position;
    return {};
}

ManipulationTracker::Events ManipulationTracker::Move(std::uint32_t pointerId, QPointF position)
{
    const auto found = m_contacts.find(pointerId);
    if (found == m_contacts.end())
        return {};
    Events events;
    if (!m_active) {
        // The start distance holds back a lone contact: with the default 4, a move of 3 pixels
        // reports nothing. The stored position is left alone, so the first delta covers the whole
        // way moved.
        if (m_contacts.size() == 1 && QLineF(m_pressPosition, position).length() < m_startDistance) {
            return events;
        }
        m_active = true;
        m_cumulative = {};
        events.Started = ManipulationStartedRoutedEventArgs{Centroid(), m_cumulative};
    }

    const QPointF centroidBefore = Centroid();
    std::optional<QLineF> spanBefore;
    if (m_contacts.size() >= 2) {
        // The map is ordered by id, so the span joins the two lowest ids. It must be taken before
        // the new position is stored.
        auto second = std::next(m_contacts.begin());
        spanBefore = QLineF(m_contacts.begin()->second, second->second);
    }
    found->second = position;
    const QPointF centroidAfter = Centroid();

    ManipulationDelta delta;
    delta.Translation = centroidAfter - centroidBefore;
    if (spanBefore) {
        auto second = std::next(m_contacts.begin());
        const QLineF spanAfter(m_contacts.begin()->second, second->second);
        if (spanBefore->length() > 0) {
            delta.Scale = static_cast<float>(spanAfter.length() / spanBefore->length());
            // QLineF angles run counter-clockwise on screen.
            double turn = spanBefore->angleTo(spanAfter);
            // angleTo gives 0 to 360, so a clockwise turn of 10 degrees reads as 350, becomes -10
            // here and is negated to 10.
            if (turn > 180)
                turn -= 360;
            delta.Rotation = static_cast<float>(-turn);
        }
        delta.Expansion = static_cast<float>(spanAfter.length() - spanBefore->length());
    }
    m_cumulative.Translation += delta.Translation;
    // Scales multiply where the others add: 2 and then 1.5 makes 3.
    m_cumulative.Scale *= delta.Scale;
    m_cumulative.Rotation += delta.Rotation;
    m_cumulative.Expansion += delta.Expansion;
    events.Delta = ManipulationDeltaRoutedEventArgs{centroidAfter, delta, m_cumulative};
    return events;
}

ManipulationTracker::Events ManipulationTracker::Release(std::uint32_t pointerId, QPointF position)
{
    Events events;
    // A position not yet seen goes through Move while the contact is still known, so its delta is
    // reported along with the completion.
    if (m_contacts.contains(pointerId) && m_contacts.at(pointerId) != position)
        events = Move(pointerId, position);
    m_contacts.erase(pointerId);
    if (m_contacts.empty() && m_active) {
        const auto completed = Complete();
        events.Completed = completed.Completed;
        events.Completed->Position = position;
    }
    return events;
}

ManipulationTracker::Events ManipulationTracker::Cancel()
{
    // Taken before the contacts are cleared, or there would be nothing left to average.
    const QPointF last = Centroid();
    m_contacts.clear();
    if (!m_active)
        return {};
    auto events = Complete();
    events.Completed->Position = last;
    return events;
}

ManipulationTracker::Events ManipulationTracker::Complete()
{
    m_active = false;
    Events events;
    events.Completed = ManipulationCompletedRoutedEventArgs{{}, m_cumulative};
    return events;
}

} // namespace Quorbel::Platform
