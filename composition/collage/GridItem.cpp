/*
 * Shows one piece of content inside a rectangle that clips it, and lets it be mirrored, lifted for
 * editing or emptied. Content changes go through SetContent: Delete puts in a PhotoSelector, whose
 * callback calls Fill, which replaces it with a ZoomControl around the picture. Changes of size or
 * scale take effect through Apply.
 */
#include "composition/collage/GridItem.h"
#include "composition/collage/PhotoSelector.h"
#include "composition/collage/ZoomControl.h"

#include <QGraphicsPixmapItem>
#include <QPainterPath>
#include <QPixmap>
#include <QVariantAnimation>

namespace Quorbel::Editor::Collage {

GridItem::GridItem(QGraphicsItem* parent)
    : QGraphicsObject(parent), m_animMirror(new QVariantAnimation(this)), m_transparenting(new QVariantAnimation(this))
{
    m_animMirror->setDuration(MirrorMilliseconds);
    m_animMirror->setEasingCurve(QEasingCurve::InOutQuad);
    // The scale runs through zero on its way to the other sign, which looks like the item turning
    // over.
    connect(m_animMirror, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_ct.ScaleX = value.toDouble();
        Apply();
    });
    // Lifting the item for editing lets it fade in from half opacity.
    m_transparenting->setDuration(300);
    m_transparenting->setStartValue(0.5);
    m_transparenting->setEndValue(1.0);
    connect(m_transparenting, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setOpacity(value.toDouble()); });
    setObjectName(QStringLiteral("GridItem%1").arg(n++));
    ClipOn();
}

GridItem::~GridItem() = default;

void GridItem::Apply()
{
    // The centre is derived from the current size each time, so a flip stays about the middle
    // after a resize.
    m_ct.CenterX = m_size.width() / 2;
    m_ct.CenterY = m_size.height() / 2;
    setTransform(m_ct.ToTransform());
}

void GridItem::SetSize(QSizeF size)
{
    prepareGeometryChange();
    m_size = size;
    // Only these two kinds of content follow the item's size; other content keeps its own, and an
    // empty item matches neither cast.
    if (auto* zoom = dynamic_cast<ZoomControl*>(m_content))
        zoom->SetSize(size);
    else if (auto* selector = dynamic_cast<PhotoSelector*>(m_content))
        selector->SetSize(size);
    Apply();
}

void GridItem::SetContent(QGraphicsItem* content)
{
    // A selector may be handing over its own answer.
    if (auto* selector = dynamic_cast<PhotoSelector*>(m_content))
        selector->Discard();
    else
        delete m_content;
    m_content = content;
    if (m_content)
        m_content->setParentItem(this);
}

void GridItem::ClipOn()
{
    setFlag(ItemClipsChildrenToShape, true);
    setZValue(Z);
}

void GridItem::ClipOff()
{
    // Without this, a second call during editing would restart the fade.
    if (!IsClipped())
        return;
    setFlag(ItemClipsChildrenToShape, false);
    setZValue(EditingZ);
    m_transparenting->stop();
    m_transparenting->start();
}

bool GridItem::IsMirroring() const
{
    return m_animMirror->state() == QAbstractAnimation::Running;
}

void GridItem::Mirror()
{
    m_animMirror->stop();
    // Starting from the present scale lets a flip be reversed midway without a jump: stopped at
    // 0.4 it goes on to -1, at -0.4 back to 1.
    m_animMirror->setStartValue(m_ct.ScaleX);
    m_animMirror->setEndValue(m_ct.ScaleX > 0 ? -1.0 : 1.0);
    m_animMirror->start();
}

void GridItem::Delete()
{
    // A flip still running would write its scale over the reset transform.
    m_animMirror->stop();
    m_ct = {};
    Apply();
    auto* selector = new PhotoSelector;
    selector->SetSize(m_size);
    selector->Chosen = [this](QImage picture, IO::WFile) { Fill(picture); };
    SetContent(selector);
}

void GridItem::Fill(const QImage& picture)
{
    auto* zoom = new ZoomControl;
    zoom->SetContent(new QGraphicsPixmapItem(QPixmap::fromImage(picture)));
    // The picture comes in covering the item, as after a pinch.
    SetContent(zoom);
    zoom->SetSize(m_size);
}

QRectF GridItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

// ItemClipsChildrenToShape clips to this path, so it decides how much of the content shows while
// the item is clipped.
QPainterPath GridItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

// The item has nothing of its own to draw; the content is a child and paints itself.
void GridItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

} // namespace Quorbel::Editor::Collage
