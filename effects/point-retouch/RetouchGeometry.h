#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <optional>

namespace Quorbel::Editor::Effects::RetouchGeometry {

// The ring's diameter bounds and how far the handle travels per unit of
// growth.
inline constexpr double MinRing = 13;
inline constexpr double MaxRing = 470;
inline constexpr double HandleTravel = 0.5253;
// The drag handle's shown size.
inline constexpr double HandleSize = 40;
// The blemish magnifier's side.
inline constexpr double MagnifierSide = 100;

// A cursor centre (canvas coordinates) moved onto the picture element:
// the corrected centre and the same point in the element's coordinates.
// None before layout.
struct ClampedCentre {
    QPointF canvas;
    QPointF picture;
};
std::optional<ClampedCentre> ClampToPicture(const QTransform& pictureToCanvas, QSizeF picture, QPointF centre);

// The ring diameter for a handle drag: px is the pointer's x in the handle's
// own coordinates, so a press on the handle's centre changes nothing.
double ResizedRing(double diameter, double px, double handleWidth);

// One Ctrl+wheel step from scale: a notch of 120 is 4 percent; the result
// stays within 0.5 .. 5. Nothing when the step rounds to no change.
std::optional<double> WheelZoom(double scale, int delta);

// The ring's size and offset after the picture element went from old to
// now (layout units): the ring covers the same part of the picture.
struct RingFit {
    QSizeF ring;
    double divisor = 1;
};
std::optional<RingFit> RefitRing(QSizeF ring, QSizeF old, QSizeF now);

// The part of the picture, in pixels, that the blemish magnifier shows: the
// ring's square. ringTopLeft is in the picture element's own coordinates,
// pixelsPerUnit its pixels per layout unit, zoom the view's zoom.
QRectF MagnifierSource(QPointF ringTopLeft, double ringWidth, double pixelsPerUnit, double zoom);

// Where the magnifier goes, as an offset from the canvas centre like the
// ring's: above the ring, beside it when the ring is near the top limit or
// near a side of the picture.
QPointF MagnifierOffset(QPointF ring, QSizeF magnifier, QSizeF ringSize, QSizeF picture, double top);

} // namespace Quorbel::Editor::Effects::RetouchGeometry
