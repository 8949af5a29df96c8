#include "effects/point-retouch/RetouchRing.h"

#include "effects/point-retouch/RetouchGeometry.h"

#include <QBrush>
#include <QGraphicsEllipseItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPen>

#include <cmath>

namespace Quorbel::Editor::Effects {

using namespace RetouchGeometry;

RetouchRing::RetouchRing(QGraphicsScene* scene, double diameter) : m_diameter(diameter), m_outer(diameter)
{
    FocusEllips = scene->addEllipse(QRectF(), QPen(QColor(0, 0, 0, 160), 4));
    FocusEllips1 = scene->addEllipse(QRectF(), QPen(Qt::white, 2));
    sizeMypathControlerImg = scene->addPixmap(QPixmap());
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(FocusEllips), static_cast<QGraphicsItem*>(FocusEllips1),
                                static_cast<QGraphicsItem*>(sizeMypathControlerImg)})
        item->setZValue(2);
    PlaceHandle();
}

void RetouchRing::SetHandlePicture(const QImage& picture)
{
    // Shown 40 x 40 whatever the file's size.
    sizeMypathControlerImg->setPixmap(QPixmap::fromImage(
        picture.scaled(int(HandleSize), int(HandleSize), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void RetouchRing::SetVisible(bool visible)
{
    FocusEllips->setVisible(visible);
    FocusEllips1->setVisible(visible);
    sizeMypathControlerImg->setVisible(visible);
}

bool RetouchRing::IsVisible() const
{
    return FocusEllips1->isVisible();
}

bool RetouchRing::HitsRing(const RingFrame& frame, QPointF canvas) const
{
    const QPointF d = canvas - Centre(frame);
    return std::hypot(d.x(), d.y()) <= m_diameter * 0.5;
}

QPointF RetouchRing::HandleLocal(const RingFrame& frame, QPointF canvas) const
{
    return canvas - (frame.canvasCentre + m_handle - QPointF(HandleSize, HandleSize) * 0.5);
}

bool RetouchRing::HitsHandle(const RingFrame& frame, QPointF canvas) const
{
    if (!QRectF(0, 0, HandleSize, HandleSize).contains(HandleLocal(frame, canvas)))
        return false;
    // On a small ring the handle lies over the centre: a press inside the
    // ring that is nearer its centre than the handle's moves the ring.
    if (!HitsRing(frame, canvas))
        return true;
    const QPointF toHandle = canvas - (frame.canvasCentre + m_handle);
    const QPointF toCentre = canvas - Centre(frame);
    return std::hypot(toHandle.x(), toHandle.y()) < std::hypot(toCentre.x(), toCentre.y());
}

void RetouchRing::DragTo(const RingFrame& frame, QPointF canvas)
{
    if (frame.picture.isEmpty() || m_diameter <= 0)
        return;
    m_offset += canvas - Centre(frame);
    Clamp(frame);
}

bool RetouchRing::Clamp(const RingFrame& frame)
{
    if (m_diameter <= 0)
        return false;
    const std::optional<ClampedCentre> clamped = ClampToPicture(frame.pictureToCanvas, frame.picture, Centre(frame));
    if (!clamped)
        return false;
    m_offset = clamped->canvas - frame.canvasCentre;
    m_pictureCentre = clamped->picture;
    PlaceHandle();
    Place(frame);
    return true;
}

void RetouchRing::ResizeWithHandle(const RingFrame& frame, QPointF handleLocal)
{
    const double grown = ResizedRing(m_diameter, handleLocal.x(), HandleSize) - m_diameter;
    m_handle += QPointF(grown, grown) * HandleTravel;
    m_diameter += grown;
    m_outer += grown;
    Place(frame);
}

void RetouchRing::Refit(const RingFrame& frame, QSizeF old, QSizeF now)
{
    const std::optional<RingFit> fit = RefitRing(QSizeF(m_diameter, m_diameter), old, now);
    if (!fit)
        return;
    m_outer *= fit->ring.width() / m_diameter;
    m_diameter = fit->ring.width();
    m_offset /= fit->divisor;
    PlaceHandle();
    Clamp(frame);
    Place(frame);
}

void RetouchRing::Pan(const RingFrame& frame, QPointF delta)
{
    m_offset += delta;
    m_handle += delta;
    Place(frame);
}

void RetouchRing::FollowPinch(const RingFrame& frame, QPointF mid, bool first)
{
    if (first)
        m_anchor = Centre(frame) - mid;
    m_offset = mid + m_anchor - frame.canvasCentre;
    PlaceHandle();
    Place(frame);
}

std::optional<RetouchRing::Circle> RetouchRing::GetCordinateMyPath(const RingFrame& frame, int pixelWidth,
                                                                    double brushZoom) const
{
    bool invertible = false;
    const QTransform canvasToPicture = frame.pictureToCanvas.inverted(&invertible);
    if (frame.picture.width() <= 0 || brushZoom <= 0 || !invertible)
        return std::nullopt;
    const double scalesImg = pixelWidth / frame.picture.width();
    return Circle{canvasToPicture.map(Centre(frame)) * scalesImg, m_diameter / brushZoom * 0.5 * scalesImg};
}

void RetouchRing::PlaceHandle()
{
    m_handle = m_offset + QPointF(m_diameter, m_diameter) * 0.5;
}

void RetouchRing::Place(const RingFrame& frame)
{
    const QPointF centre = Centre(frame);
    FocusEllips1->setRect(QRectF(centre - QPointF(m_diameter, m_diameter) * 0.5, QSizeF(m_diameter, m_diameter)));
    FocusEllips->setRect(QRectF(centre - QPointF(m_outer, m_outer) * 0.5, QSizeF(m_outer, m_outer)));
    sizeMypathControlerImg->setPos(frame.canvasCentre + m_handle - QPointF(HandleSize, HandleSize) * 0.5);
}

} // namespace Quorbel::Editor::Effects
