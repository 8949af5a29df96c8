/*
 * Turns a drag on a handle into new values for the cell edges linked to it. A press freezes the
 * allowed range and the starting offset, a move projects the pointer's shift onto the handle's
 * normal, and SetValue clamps it, places the handle, stores each edge's share and has its cell
 * recompute. The helper entries are shared with the cells by pointer, so the list must be complete
 * before Attach runs.
 */
#include "composition/collage/ItemDeformer.h"
#include "composition/collage/CollageShapeItem.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorbel::Editor::Collage {

ItemDeformer::ItemDeformer(QSizeF size, QPointF point, double angle, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_size(size), m_point(point), m_angle(angle)
{
    setZValue(101);
    setRotation(angle * 180 / M_PI);
    setCursor(Qt::SizeAllCursor);
    SetPosition();
}

void ItemDeformer::Attach()
{
    // The cells keep addresses of these entries, so adding to or shrinking the vector afterwards
    // would leave them dangling.
    for (DeformerHelper& helper : DeformerHelpers)
        if (helper.Cell)
            helper.Cell->DeformerHelpers.push_back(&helper);
}

void ItemDeformer::SetBorder(double border)
{
    m_border = border;
    SetPosition();
}

void ItemDeformer::SetPosition()
{
    Place();
}

void ItemDeformer::Place()
{
    const QPointF c(m_size.width() / 2, m_size.height() / 2);
    // The border pulls the point towards the canvas centre: at width 1000 and border 10 the factor
    // is 0.98, so x = 0 becomes 10 and x = 500 stays.
    const QPointF p(c.x() + (m_point.x() - c.x()) * (1 - 2 * m_border / m_size.width()),
                    c.y() + (m_point.y() - c.y()) * (1 - 2 * m_border / m_size.height()));
    // The drag moves the handle across its line: along its own y axis.
    setPos(p + QPointF(-std::sin(m_angle), std::cos(m_angle)) * m_value);
}

std::pair<double, double> ItemDeformer::DragRange() const
{
    double low = std::numeric_limits<double>::lowest();
    double high = std::numeric_limits<double>::max();
    for (const DeformerHelper& helper : DeformerHelpers) {
        if (!helper.Cell)
            continue;
        const double c = std::cos(m_angle - helper.Cell->angles()[size_t(helper.Number) % helper.Cell->angles().size()]);
        // An edge at right angles to the handle's line is not moved by it, and dividing by this c
        // would blow up.
        if (std::abs(c) < 1e-9)
            continue;
        // The edge's own range is of its Value; the handle's offset is
        // −Value / c. The cell's range is taken with this handle's move
        // undone, so that the range stays put during a drag.
        const auto [vmin, vmax] = helper.Cell->GetMaxDeform(helper.Number);
        const double from = helper.Value + (vmin == std::numeric_limits<double>::lowest() ? -1e12 : vmin);
        const double to = helper.Value + vmax;
        // For Value 0, c = 1 and an edge range of -30 to 50, a is 30 and b is -50, so the offset
        // may run from -50 to 30. A negative c flips the order, hence the min and max below.
        const double a = -from / c;
        const double b = -to / c;
        low = std::max(low, std::min(a, b));
        high = std::min(high, std::max(a, b));
    }
    return {low, high};
}

void ItemDeformer::SetValue(double offset)
{
    // The range is {0, 0} until the first press, so an offset set before that becomes 0.
    m_value = std::clamp(offset, m_maxdeform.first, m_maxdeform.second);
    Place();
    for (DeformerHelper& helper : DeformerHelpers) {
        if (!helper.Cell)
            continue;
        const double dir = helper.Cell->angles()[size_t(helper.Number) % helper.Cell->angles().size()];
        helper.Value = std::cos(m_angle - dir) * -m_value;
        helper.Cell->setnewpts();
    }
}

QRectF ItemDeformer::boundingRect() const
{
    return {-Radius - 2, -Radius - 2, 2 * Radius + 4, 2 * Radius + 4};
}

void ItemDeformer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Qt::white, 3));
    painter->setBrush(QColor(0, 0, 0, 96));
    painter->drawEllipse(QPointF(), Radius, Radius);
    painter->setBrush(Qt::white);
    painter->drawEllipse(QPointF(), 4, 4);
}

void ItemDeformer::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    m_maxdeform = DragRange();
    m_dragStart = m_value;
    m_pressAt = event->scenePos();
    event->accept();
}

void ItemDeformer::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!parentItem())
        return;
    // Both points are mapped to the parent, so the handle's own movement does not feed back into
    // the distance.
    const QPointF moved = parentItem()->mapFromScene(event->scenePos()) - parentItem()->mapFromScene(m_pressAt);
    const double across = moved.x() * -std::sin(m_angle) + moved.y() * std::cos(m_angle);
    SetValue(m_dragStart + across);
}

void ItemDeformer::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    if (DeformComplited)
        DeformComplited();
}

} // namespace Quorbel::Editor::Collage
