/*
 * Turns pointer input into drag signals for the parts of an item. A scene event goes to the
 * manipulation tracker first, whose callback emits the element's signals; what the tracker doesn't
 * claim takes Qt's ordinary route. Handle and outline inherit that path and add just their
 * geometry and painting.
 */
#include "editor/sprites/SpriteElement.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace Quorbel::Editor {

SpriteElement::SpriteElement(QGraphicsItem* parent) : QGraphicsObject(parent), m_manipulation(*this) {}

bool SpriteElement::sceneEvent(QEvent* event)
{
    if (m_manipulation.Feed(*event, [this](const auto& events) { RaiseManipulation(*this, events); })) {
        // A press or touch begin left unaccepted would be offered to the items below, and its
        // later moves would not arrive here.
        event->accept();
        return true;
    }
    return QGraphicsObject::sceneEvent(event);
}

SpriteHandle::SpriteHandle(QGraphicsItem* parent) : SpriteElement(parent) {}

QRectF SpriteHandle::boundingRect() const { return {-Radius - 1, -Radius - 1, 2 * Radius + 2, 2 * Radius + 2}; }

QPainterPath SpriteHandle::shape() const
{
    QPainterPath path;
    path.addEllipse(QPointF(), Radius, Radius);
    return path;
}

void SpriteHandle::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(30, 30, 30), 1.5));
    painter->setBrush(QColor(245, 245, 245));
    painter->drawEllipse(QPointF(), Radius - 1, Radius - 1);
}

SpriteOutline::SpriteOutline(QColor color, QGraphicsItem* parent) : SpriteElement(parent), m_color(color) {}

void SpriteOutline::SetPolygon(const QPolygonF& polygon)
{
    // Has to come before the assignment: the scene indexes the item by boundingRect(), which is
    // computed from m_polygon.
    prepareGeometryChange();
    m_polygon = polygon;
}

void SpriteOutline::SetFillOpacity(double opacity)
{
    m_fillOpacity = opacity;
    update();
}

QRectF SpriteOutline::boundingRect() const { return m_polygon.boundingRect().adjusted(-2, -2, 2, 2); }

QPainterPath SpriteOutline::shape() const
{
    QPainterPath path;
    // The whole interior takes hits, even at fill opacity 0, as hit testing goes by shape and not
    // by paint.
    path.addPolygon(m_polygon);
    path.closeSubpath();
    return path;
}

void SpriteOutline::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QColor fill = m_color;
    fill.setAlphaF(static_cast<float>(m_fillOpacity));
    painter->setBrush(fill);
    QPen pen(m_color, 1.5);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->drawPolygon(m_polygon);
}

} // namespace Quorbel::Editor
