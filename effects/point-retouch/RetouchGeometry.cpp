#include "effects/point-retouch/RetouchGeometry.h"

#include <algorithm>

namespace Quorbel::Editor::Effects::RetouchGeometry {

std::optional<ClampedCentre> ClampToPicture(const QTransform& pictureToCanvas, QSizeF picture, QPointF centre)
{
    bool invertible = false;
    const QTransform canvasToPicture = pictureToCanvas.inverted(&invertible);
    if (picture.isEmpty() || !invertible)
        return std::nullopt;
    const QPointF c = canvasToPicture.map(centre);
    const QPointF k(std::clamp(c.x(), 0.0, picture.width()), std::clamp(c.y(), 0.0, picture.height()));
    return ClampedCentre{centre + pictureToCanvas.map(k) - pictureToCanvas.map(c), k};
}

double ResizedRing(double diameter, double px, double handleWidth)
{
    return std::clamp((px - handleWidth * 0.5) / HandleTravel + diameter, MinRing, MaxRing);
}

std::optional<double> WheelZoom(double scale, int delta)
{
    const int notches = delta / 50;
    if (notches == 0)
        return std::nullopt;
    return std::clamp(scale * (1 + notches / 50.0), 0.5, 5.0);
}

std::optional<RingFit> RefitRing(QSizeF ring, QSizeF old, QSizeF now)
{
    if (old.isEmpty() || now.isEmpty() || ring.isEmpty())
        return std::nullopt;
    RingFit fit;
    if (now.width() / ring.width() < now.height() / ring.height()) {
        fit.divisor = old.width() / now.width();
        const double w = ring.width() / fit.divisor;
        fit.ring = QSizeF(w, ring.height() / ring.width() * w);
    } else {
        fit.divisor = old.height() / now.height();
        const double h = ring.height() / fit.divisor;
        fit.ring = QSizeF(ring.width() / ring.height() * h, h);
    }
    return fit;
}

QRectF MagnifierSource(QPointF ringTopLeft, double ringWidth, double pixelsPerUnit, double zoom)
{
    const double side = ringWidth * pixelsPerUnit / zoom;
    return {ringTopLeft * pixelsPerUnit, QSizeF(side, side)};
}

QPointF MagnifierOffset(QPointF ring, QSizeF magnifier, QSizeF ringSize, QSizeF picture, double top)
{
    const double zw = magnifier.width(), zh = magnifier.height();
    const double cw = ringSize.width(), ch = ringSize.height();
    const double beside = zw / 1.2 + cw * 0.5;
    if (ring.y() - zh / 1.2 - ch * 0.5 < top) {
        const bool roomLeft = ring.x() - zw - cw > -picture.width() * 0.5;
        return {roomLeft ? ring.x() - beside : ring.x() + beside, top};
    }
    const double y = ring.y() - zh / 1.2 - ch * 0.5;
    if (ring.x() - zw * 0.5 < -picture.width() * 0.5)
        return {ring.x() + beside, y};
    if (ring.x() + zw * 0.5 > picture.width() * 0.5)
        return {ring.x() - beside, y};
    return {ring.x(), y};
}

} // namespace Quorbel::Editor::Effects::RetouchGeometry
