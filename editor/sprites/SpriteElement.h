#pragma once

#include "editor/sprites/ItemManipulation.h"
#include "platform/ui/ManipulationEventArgs.h"

#include <QColor>
#include <QGraphicsObject>
#include <QPolygonF>

namespace Quorbel::Editor {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Center, Bottom };

// A part of an item that the user drags on its own (a handle, an outline):
// it raises the manipulation events of its contacts, in scene coordinates.
// Where it sits in the item is told by its alignment, which the handles'
// arithmetic reads.
class SpriteElement : public QGraphicsObject {
    Q_OBJECT

public:
    explicit SpriteElement(QGraphicsItem* parent = nullptr);

    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Center;

signals:
    void ManipulationStarted(Quorbel::Platform::ManipulationStartedRoutedEventArgs& e);
    void ManipulationDelta(Quorbel::Platform::ManipulationDeltaRoutedEventArgs& e);
    void ManipulationCompleted(Quorbel::Platform::ManipulationCompletedRoutedEventArgs& e);

protected:
    bool sceneEvent(QEvent* event) override;

private:
    ItemManipulation m_manipulation;
};

// Raises the signals of one step of a tracker on element.
template<typename Element>
void RaiseManipulation(Element& element, const Platform::ManipulationTracker::Events& events)
{
    if (auto started = events.Started)
        emit element.ManipulationStarted(*started);
    if (auto delta = events.Delta)
        emit element.ManipulationDelta(*delta);
    if (auto completed = events.Completed)
        emit element.ManipulationCompleted(*completed);
}

// A round handle of a fixed size, centred on its position.
class SpriteHandle : public SpriteElement {
    Q_OBJECT

public:
    static constexpr double Radius = 11;

    explicit SpriteHandle(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

// The outline of a four-sided item: dragging it moves, pinches and turns the
// item. Its fill shows while the figure is refused.
class SpriteOutline : public SpriteElement {
    Q_OBJECT

public:
    SpriteOutline(QColor color, QGraphicsItem* parent = nullptr);

    void SetPolygon(const QPolygonF& polygon);
    const QPolygonF& Polygon() const { return m_polygon; }
    void SetFillOpacity(double opacity);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QColor m_color;
    QPolygonF m_polygon;
    double m_fillOpacity = 0;
};

} // namespace Quorbel::Editor
