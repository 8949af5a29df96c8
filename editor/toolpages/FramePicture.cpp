/*
 * Keeps a draggable scene item and its engine layer in step. Size, transform, rotation and drag
 * changes all go through Apply, which recomputes the centre, sets the item's transform and ends in
 * SpriteRender, which writes the layer. ScaleK is shared by all items and its change is not
 * announced, so SpriteRender must be called again after it.
 */
#include "editor/toolpages/FramePicture.h"

#include "platform/drawing/Layer.h"

#include <QGraphicsSceneMouseEvent>

#include <cmath>

namespace Quorbel::Editor {

FramePicture::FramePicture(QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , m_layer(std::make_shared<LumetraC::Layer>())
{
    m_layer->SetIsCenterTranslation(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

FramePicture::~FramePicture() = default;

void FramePicture::SetSize(double width, double height)
{
    // Must come before the new size is stored, because boundingRect is built from it and the scene
    // has indexed the old one.
    prepareGeometryChange();
    m_width = width;
    m_height = height;
    Apply();
}

void FramePicture::SetRenderTransform(const Platform::CompositeTransform& transform)
{
    m_transform = transform;
    Apply();
}

void FramePicture::Rotate(double angle)
{
    m_transform.Rotation += angle;
    Apply();
}

void FramePicture::Apply()
{
    // Scale and turn about the centre, as the layer does.
    m_transform.CenterX = m_width / 2;
    m_transform.CenterY = m_height / 2;
    setTransform(m_transform.ToTransform());
    SpriteRender();
}

void FramePicture::SpriteRender()
{
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values.
    if (!(m_width > 0) || !(m_height > 0) || !(ScaleK > 0))
        return;
    // A mirrored item has a negative scale, hence the absolute value. Width 400 at ScaleX -1.5 and
    // ScaleK 2 gives 300.
    m_layer->SetWidth(static_cast<float>(m_width * std::abs(m_transform.ScaleX) / ScaleK));
    m_layer->SetHeight(static_cast<float>(m_height * std::abs(m_transform.ScaleY) / ScaleK));
    m_layer->SetRotation(static_cast<float>(m_transform.Rotation));
    // Reads the item's transform, so Apply has to set that first.
    const QPointF centre = mapToParent(QPointF(m_width / 2, m_height / 2));
    m_layer->SetTranslationX(static_cast<float>(centre.x() / ScaleK));
    m_layer->SetTranslationY(static_cast<float>(centre.y() / ScaleK));
}

QRectF FramePicture::boundingRect() const { return {0, 0, m_width, m_height}; }

void FramePicture::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The engine draws the picture; the item is only where it can be taken.
}

// Qt sends the moves of a drag to the item that accepted the press.
void FramePicture::mousePressEvent(QGraphicsSceneMouseEvent* event) { event->accept(); }

void FramePicture::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Both points are mapped before subtracting, so a scaled or turned parent still gives a step
    // in its own units.
    const QGraphicsItem* parent = parentItem();
    const QPointF delta = parent ? parent->mapFromScene(event->scenePos()) - parent->mapFromScene(event->lastScenePos())
                                 : event->scenePos() - event->lastScenePos();
    m_transform.TranslateX += delta.x();
    m_transform.TranslateY += delta.y();
    Apply();
    emit Dragged();
}

} // namespace Quorbel::Editor
