/*
 * Turns the page-relative points of two fingers into a new scale and shift of the picture grid's
 * transform. Presses put a point into both maps; a pinch step reads the latest and the previous
 * point of both fingers, changes the transform and then moves the stepped finger's records on by
 * one. The anchor is dropped when a press leaves two tracked pointers and is taken anew at the
 * next paired step.
 */
#include "editor/canvas/PointerRecords.h"

#include "shell/helpers/PointExt.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace Quorbel::Editor {

namespace {

// The panel's coordinates to the page's, through the grid's render transform.
QTransform PageFromPanel(const Platform::CompositeTransform& transform, PanelPlacement placement)
{
    // QTransform products apply from left to right: first the panel's offset, then the render
    // transform, then the grid's offset.
    return QTransform::fromTranslate(placement.PanelPosition.x(), placement.PanelPosition.y()) * transform.ToTransform()
           * QTransform::fromTranslate(placement.GridPosition.x(), placement.GridPosition.y());
}

} // namespace

// Both maps start from the press point, so the first move is measured from it and a pointer found
// in one map is also in the other.
void PointerRecords::Record(const Platform::PointerPoint& point)
{
    pointerList[point.PointerId] = point;
    oldPointerList[point.PointerId] = point;
}

void PointerRecords::Press(const Platform::PointerPoint& point)
{
    isPressed = true;
    Record(point);
    if (pointerList.size() == 2)
        firstMidlePoint.reset();
}

void PointerRecords::Forget()
{
    oldPointerList.clear();
    pointerList.clear();
    isPressed = false;
}

bool PointerRecords::PressOneOfTwo(const Platform::PointerPoint& point)
{
    if (pointerList.contains(point.PointerId))
        return false;
    isPressed = true;
    Record(point);
    if (oldPointerList.size() > 2) {
        oldPointerList.erase(point.PointerId);
        pointerList.erase(point.PointerId);
    }
    if (pointerList.size() == 2)
        firstMidlePoint.reset();
    return true;
}

void PointerRecords::Release(std::uint32_t pointerId)
{
    oldPointerList.erase(pointerId);
    pointerList.erase(pointerId);
    isPressed = false;
}

bool PointerRecords::PointerMoved(const Platform::PointerRoutedEventArgs& e, const QWidget* page,
                                  Platform::CompositeTransform& transform, PanelPlacement placement, ZoomBounds bounds)
{
    if (!IsPinching())
        return false;
    // The moved finger goes first: its step stores this frame's id, with which a still finger then
    // pairs.
    bool changed = ZoomTranslate(e.GetCurrentPoint(page), transform, placement, bounds);
    for (const Platform::PointerPoint& still : e.GetStillPoints(page)) {
        const auto own = pointerList.find(still.PointerId);
        // Every moved point of the frame carries the still ones; feeding one
        // twice would apply the frame's zoom twice.
        if (own == pointerList.end() || own->second.FrameId == still.FrameId)
            continue;
        // The call stands left of ||, so it runs even when changed is already true.
        changed = ZoomTranslate(still, transform, placement, bounds) || changed;
    }
    return changed;
}

bool PointerRecords::ZoomTranslate(const Platform::PointerPoint& cur, Platform::CompositeTransform& transform,
                                   PanelPlacement placement, ZoomBounds bounds)
{
    const auto own = pointerList.find(cur.PointerId);
    if (own == pointerList.end())
        return false;
    const Platform::PointerPoint prev = own->second;
    const auto other = std::find_if(pointerList.begin(), pointerList.end(), [&cur](const auto& entry) {
        return entry.first != cur.PointerId && entry.second.FrameId == cur.FrameId;
    });
    bool changed = false;
    if (other != pointerList.end()) {
        const Platform::PointerPoint& otherNow = other->second;
        // The other finger was already stepped in this frame, so its point before the frame is in
        // the old map. Distances of 100 and then 150 px give k = 1.5.
        const Platform::PointerPoint& otherPrev = oldPointerList.at(other->first);
        const QPointF now = PointExt::Minus(cur.Position, otherNow.Position);
        const QPointF before = PointExt::Minus(prev.Position, otherPrev.Position);
        const QPointF mid = PointExt::MidPoint(cur.Position, otherNow.Position);
        double k = PointExt::Length(now) / PointExt::Length(before);
        // Fingers that touched, or came to touch, give no usable factor; a
        // scale of 0 could never be pinched back.
        if (!std::isfinite(k) || k <= 0)
            k = 1;
        if (!firstMidlePoint)
            firstMidlePoint = PageFromPanel(transform, placement).inverted().map(mid);
        if (!bounds.Clamp
            && ((transform.ScaleX > bounds.MaxScale && k > 1) || (transform.ScaleX < bounds.MinScale && k < 1)))
            k = 1;
        double s = transform.ScaleX * k;
        if (bounds.Clamp)
            s = std::clamp(s, bounds.MinScale, bounds.MaxScale);
        transform.ScaleX = s;
        transform.ScaleY = s;
        // Mapped at the new scale, the anchor has drifted from the midpoint by d; adding d to the
        // translations brings it back.
        const QPointF d = PointExt::Minus(mid, PageFromPanel(transform, placement).map(*firstMidlePoint));
        transform.TranslateX += d.x();
        transform.TranslateY += d.y();
        changed = true;
    }
    // Unpaired points are recorded too, so that the next finger of this frame can pair with them.
    oldPointerList[cur.PointerId] = prev;
    pointerList[cur.PointerId] = cur;
    return changed;
}

} // namespace Quorbel::Editor
