#pragma once

#include "platform/ui/CompositeTransform.h"

#include <QGraphicsObject>

#include <memory>

namespace LumetraC {
class Layer;
}

namespace Quorbel::Editor {

// The picture under the frame on the frame page's canvas: a transparent hit
// area that the user drags, whose place, size and turn its engine layer
// follows. Display units on the canvas, picture pixels in the layer: the
// conversion divides by ScaleK, the page's display units per frame pixel.
class FramePicture : public QGraphicsObject {
    Q_OBJECT

public:
    explicit FramePicture(QGraphicsItem* parent = nullptr);
    ~FramePicture() override;

    static inline double ScaleK = 1.0;

    const std::shared_ptr<LumetraC::Layer>& Layer() const { return m_layer; }

    double Width() const { return m_width; }
    double Height() const { return m_height; }
    void SetSize(double width, double height);
    Platform::CompositeTransform RenderTransform() const { return m_transform; }
    void SetRenderTransform(const Platform::CompositeTransform& transform);
    // Turns the picture about its centre by angle degrees.
    void Rotate(double angle);
    // Copies the item's place onto its layer.
    void SpriteRender();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    // The user dragged the picture.
    void Dragged();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void Apply();

    std::shared_ptr<LumetraC::Layer> m_layer;
    double m_width = 0;
    double m_height = 0;
    Platform::CompositeTransform m_transform;
};

} // namespace Quorbel::Editor
