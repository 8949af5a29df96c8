#pragma once

#include "editor/sprites/ItemManipulation.h"
#include "platform/ui/ManipulationEventArgs.h"

#include <QGraphicsRectItem>
#include <QString>

#include <functional>

namespace Quorbel::Editor {

// A rectangle of a tool canvas that turns the mouse held down on it, or the
// fingers on it, into manipulation events (pan, and pinch and turn with two
// fingers), in scene units. Tag names the element to the handlers, as the
// views' tags do.
class ManipulationItem : public QGraphicsRectItem {
public:
    explicit ManipulationItem(QString tag, QGraphicsItem* parent = nullptr);

    const QString& Tag() const { return m_tag; }

    std::function<void(ManipulationItem&, Platform::ManipulationDeltaRoutedEventArgs&)> ManipulationDelta;
    std::function<void(ManipulationItem&, Platform::ManipulationCompletedRoutedEventArgs&)> ManipulationCompleted;

protected:
    bool sceneEvent(QEvent* event) override;

private:
    void Raise(const Platform::ManipulationTracker::Events& events);

    QString m_tag;
    ItemManipulation m_input;
};

} // namespace Quorbel::Editor
