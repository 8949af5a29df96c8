#pragma once

#include "platform/ui/CompositeTransform.h"
#include "platform/ui/PointerEventArgs.h"

#include <QPointF>

#include <cstdint>
#include <map>
#include <optional>

namespace Quorbel::Editor {

// How far one page lets the picture be pinched. The bounds are stops, not
// clamps: beyond one the scale no longer moves outward but may come back, and
// a single step may carry it past.
struct ZoomBounds {
    double MaxScale = 8;
    double MinScale = 0.5;
    // Hold the scale inside the bounds instead: a step that would leave them
    // ends on the bound.
    bool Clamp = false;
};

// Where the pinched picture panel sits: its parent grid, whose render
// transform the pinch changes, at GridPosition in the page; the panel at
// PanelPosition inside the grid. Both are plain offsets, so the transform's
// translations are page pixels.
struct PanelPlacement {
    QPointF GridPosition;
    QPointF PanelPosition;
};

// The two-finger zoom and pan of the pages that show the picture under a
// transformed grid. A page keeps one of these, feeds its pointer presses and
// releases through one of the two record rules below, and while IsPinching
// calls ZoomTranslate from its pointer-move handler with the point relative
// to the page.
class PointerRecords {
public:
    // A pointer is down on the page's pointer surface.
    bool isPressed = false;
    // The latest point of each tracked pointer, and the one before it; both
    // always hold the same pointers.
    std::map<std::uint32_t, Platform::PointerPoint> pointerList;
    std::map<std::uint32_t, Platform::PointerPoint> oldPointerList;
    // The pinch anchor in the panel's coordinates: the picture point under the
    // fingers' midpoint at the pinch's first step.
    std::optional<QPointF> firstMidlePoint;

    // Pages where lifting any finger ends the gesture. A press records the
    // pointer (again, if it was tracked); a second pointer starts a new pinch.
    void Press(const Platform::PointerPoint& point);
    // The release and the exit: the whole gesture is forgotten, and a finger
    // still down is not tracked until it is pressed anew.
    void Forget();

    // The add page: at most two pointers. A press of a pointer already tracked
    // is ignored (false); a third finger is not tracked (true, unrecorded).
    bool PressOneOfTwo(const Platform::PointerPoint& point);
    // A release forgets only the lifted pointer; the pinch resumes after a
    // new press.
    void Release(std::uint32_t pointerId);

    bool IsPinching() const { return isPressed && pointerList.size() == 2; }

    // What a page's pointer-move handler calls while IsPinching: the pinch
    // step for the moved pointer, then for each tracked finger that the same
    // touch event reports held still. Qt raises no move for a still finger,
    // so without that a pinch about one resting finger would never pair.
    // Points are taken relative to page. True when the transform was changed.
    bool PointerMoved(const Platform::PointerRoutedEventArgs& e, const QWidget* page,
                      Platform::CompositeTransform& transform, PanelPlacement placement, ZoomBounds bounds = {});

    // One pinch step for the pointer point cur. The two fingers pair only when
    // the other finger's latest record came in cur's input frame, so the step
    // runs once a frame, on its second pointer: the transform is scaled by the
    // change of the fingers' distance and shifted so that the anchor stays
    // under their current midpoint. A step without a finite positive factor
    // (the previous or current distance 0) keeps the scale and still pans.
    // True when the transform was changed.
    bool ZoomTranslate(const Platform::PointerPoint& cur, Platform::CompositeTransform& transform,
                       PanelPlacement placement, ZoomBounds bounds = {});

private:
    void Record(const Platform::PointerPoint& point);
};

} // namespace Quorbel::Editor
