#pragma once

#include <QGraphicsView>
#include <QPointF>
#include <QTransform>

class QGraphicsItem;
class QGraphicsProxyWidget;
class QGraphicsScene;

namespace Quorbel::Platform {

// The canvas of a tool page: a scene whose items carry render transforms
// (CompositeTransform, ScaleTransform, PlaneProjection, projective where
// needed). Scene coordinates are the view's pixels, origin at its top left;
// there are no scroll bars and the scene grows with the view. The canvas is
// drawn on with the pointer and takes no keys, so it is no stop of the Tab
// chain; a page whose canvas reads keys gives it a focus policy and a name.
class ToolCanvas : public QGraphicsView {
    Q_OBJECT

public:
    explicit ToolCanvas(QWidget* parent = nullptr);

    QGraphicsScene* Scene() const { return m_scene; }

    // Adds a widget as an element of the canvas at position; the canvas owns it.
    QGraphicsProxyWidget* AddElement(QWidget* element, QPointF position = {});

    // Gives item a render transform in its own coordinates, applied about
    // origin (a fraction of the item's bounds, 0,0 being its top left).
    static void SetRenderTransform(QGraphicsItem* item, const QTransform& transform, QPointF origin = {});

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QGraphicsScene* m_scene;
};

} // namespace Quorbel::Platform
