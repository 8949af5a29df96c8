#pragma once

#include "composition/collage/DeformerHelper.h"

#include <QGraphicsObject>
#include <QSizeF>

#include <utility>
#include <vector>

namespace Quorbel::Editor::Collage {

// A handle on the line between grid cells: dragging it across the line
// moves every edge it is linked to, as far as the cells stay usable.
class ItemDeformer : public QGraphicsObject {
    Q_OBJECT

public:
    static constexpr double Radius = 18;

    // point: the middle of the handle's first edge, in canvas pixels without
    // border; angle: that edge's direction in radians.
    ItemDeformer(QSizeF size, QPointF point, double angle, QGraphicsItem* parent = nullptr);

    std::vector<DeformerHelper> DeformerHelpers;
    // Links each entry to its cell, once the list is complete.
    void Attach();

    double Border() const { return m_border; }
    void SetBorder(double border);
    // Places the handle on the middle of the gap for its border.
    void SetPosition();

    // The drag's offset across the line, clamped to the range the linked
    // cells allow; moves the edges.
    double Value() const { return m_value; }
    void SetValue(double offset);
    // The offsets the linked cells allow now.
    std::pair<double, double> DragRange() const;

    // Runs when a drag ends (the canvas measures its largest border again).
    std::function<void()> DeformComplited;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void Place();

    QSizeF m_size;
    QPointF m_point;
    double m_angle;
    double m_border = 0;
    double m_value = 0;
    std::pair<double, double> m_maxdeform;
    double m_dragStart = 0;
    QPointF m_pressAt;
};

} // namespace Quorbel::Editor::Collage
