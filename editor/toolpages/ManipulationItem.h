#pragma once

#include "platform/ui/ManipulationEventArgs.h"
#include "platform/ui/ManipulationTracker.h"

#include <QGraphicsRectItem>
#include <QString>

#include <functional>

namespace Quorbel::Editor {

// A rectangle of a tool canvas that turns the mouse held down on it into
// manipulation events (pan only: one contact), in scene units. Tag names the
// element to the handlers, as the views' tags do.
class ManipulationItem : public QGraphicsRectItem {
public:
    explicit ManipulationItem(QString tag, QGraphicsItem* parent = nullptr);

    const QString& Tag() const { return m_tag; }

    std::function<void(ManipulationItem&, Platform::ManipulationDeltaRoutedEventArgs&)> ManipulationDelta;
    std::function<void(ManipulationItem&, Platform::ManipulationCompletedRoutedEventArgs&)> ManipulationCompleted;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void Raise(Platform::ManipulationTracker::Events events);

    QString m_tag;
    Platform::ManipulationTracker m_tracker{0};
};

} // namespace Quorbel::Editor
