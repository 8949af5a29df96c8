/*
 * Turns the steps of one manipulation into paging, pulling, panning or zooming, and keeps the
 * photo's scale and offset between manipulations. Started clears the sums and flags but not the
 * zoom; Delta or Pinched then feed steps, and Completed names the outcome for the caller to carry
 * out. The first step decides the kind: once a drag has begun pinch steps are ignored, and after a
 * pinch step a plain move no longer pages.
 */
#include "social/browser/BrowserGestures.h"

#include <algorithm>
#include <cmath>

namespace Quorbel {

void BrowserGestures::Started()
{
    deltaSwipe = deltaUp = 0;
    forceComplete = isYTransformed = isScale = isTranslate = pulling = false;
}

bool BrowserGestures::Delta(QPointF translation, double stepScale, QPointF centre, bool canOpenRelated)
{
    if (stepScale != 1.0) {
        if (isTranslate)
            return false;
        isScale = true;
        // The translation goes in first, so that ZoomAbout looks up the photo point under the
        // centre in the photo as already moved.
        offset += translation;
        ZoomAbout(centre, std::clamp(scale * stepScale, MinScale, MaxScale));
        forceComplete = true;
        return false;
    }
    if (IsZoomed()) {
        offset += translation;
        return false;
    }
    if (isScale)
        return false;
    isTranslate = true;
    deltaUp += translation.y();
    deltaSwipe += translation.x();
    // Only the dominant axis counts; a tie is a vertical drag.
    if (std::abs(deltaSwipe) > std::abs(deltaUp))
        deltaUp = 0;
    else
        deltaSwipe = 0;
    if (std::abs(deltaSwipe) > view.width())
        return true;
    pulling = deltaSwipe == 0 && deltaUp <= 0 && canOpenRelated;
    return false;
}

void BrowserGestures::Pinched(double newScale, QPointF newOffset)
{
    if (isTranslate)
        return;
    isScale = true;
    forceComplete = true;
    scale = std::clamp(newScale, MinScale, MaxScale);
    offset = newOffset;
}

BrowserGestures::Outcome BrowserGestures::Completed(bool canOpenRelated)
{
    // Tested before IsZoomed, since a pinch that ends at 1.05 still counts as zoomed. Without a
    // pinch the same 1.05, reached with the wheel, is kept.
    if (forceComplete && scale < KeepZoomScale) {
        ResetZoom();
        return Outcome::ZoomEnded;
    }
    if (IsZoomed())
        return Outcome::None;
    // In a view 1000 wide a swipe of 301 to the right goes to the previous photo, one of 300
    // springs back.
    if (deltaSwipe > PageSwipeShare * view.width())
        return Outcome::GoPrevious;
    if (deltaSwipe < -PageSwipeShare * view.width())
        return Outcome::GoNext;
    if (-deltaUp > view.height() / 3 && canOpenRelated) {
        isYTransformed = true;
        return Outcome::OpenRelated;
    }
    return Outcome::SpringBack;
}

BrowserGestures::WheelAction BrowserGestures::Wheel(bool relatedOpen, Qt::KeyboardModifiers modifiers,
                                                    QPoint angleDelta, QPointF pointer)
{
    const int delta = angleDelta.y();
    if (relatedOpen || delta == 0)
        return WheelAction::None;
    if (modifiers != Qt::ControlModifier && !IsZoomed())
        return delta < 0 ? WheelAction::GoNext : WheelAction::GoPrevious;
    ZoomAbout(pointer, WheelScale(scale, delta));
    // Zooming out to 1 about the pointer can leave an offset, which would hold the unzoomed photo
    // off its place.
    if (!IsZoomed())
        ResetZoom();
    return WheelAction::Zoom;
}

double BrowserGestures::WheelScale(double scale, int delta)
{
    // One notch in from scale 3 gives 4; two give 5.33, which is held at 5.
    return std::clamp(scale * std::pow(4.0 / 3.0, delta / 120.0), MinScale, MaxScale);
}

void BrowserGestures::DoubleTap(QPointF at)
{
    if (IsZoomed())
        ResetZoom();
    else
        ZoomAbout(at, DoubleTapScale);
}

void BrowserGestures::ResetZoom()
{
    scale = MinScale;
    offset = {};
}

// From scale 1 without offset, zooming to 3 about x = 100 gives the offset 100 − 100 × 3 = −200,
// and the point is still drawn at 100 × 3 − 200 = 100.
void BrowserGestures::ZoomAbout(QPointF centre, double newScale)
{
    if (newScale == scale)
        return;
    // The photo point under the centre stays under it.
    const QPointF photoPoint = (centre - offset) / scale;
    scale = newScale;
    offset = centre - photoPoint * scale;
}

} // namespace Quorbel
