#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace Quorbel::Platform {

enum class PointerDeviceType {
    Touch,
    Pen,
    Mouse,
};

struct PointerPointProperties {
    bool IsLeftButtonPressed = false;
    bool IsRightButtonPressed = false;
    bool IsMiddleButtonPressed = false;
    // 0 … 1; 0.5 for devices without pressure.
    float Pressure = 0.5F;
    // Wheel movement in eighths of a degree (120 is one notch); positive away
    // from the user (or to the right for a horizontal wheel).
    int MouseWheelDelta = 0;
    bool IsHorizontalMouseWheel = false;
};

// One pointer at one moment. The mouse is pointer 1; a touch point is 2 plus
// its touch id, stable while the finger is down. FrameId names the input
// frame the sample came in: the points of one touch event share it, and every
// mouse or wheel event has one of its own (0 only for points made by hand).
struct PointerPoint {
    std::uint32_t PointerId = 0;
    std::uint32_t FrameId = 0;
    QPointF Position;
    bool IsInContact = false;
    PointerDeviceType DeviceType = PointerDeviceType::Mouse;
    PointerPointProperties Properties;
    std::uint64_t Timestamp = 0;
};

// A pointer event of an element. Position is in the coordinates of the element
// that raised it; GetCurrentPoint maps it into any other element's.
struct PointerRoutedEventArgs {
    PointerPoint Pointer;
    Qt::KeyboardModifiers KeyModifiers;
    QPointer<QWidget> OriginalSource;
    bool Handled = false;
    // The touch points of the same input frame that were held still. Qt
    // raises no event for a finger that does not move, so a two-finger
    // gesture learns of it only here. Positions as Pointer's.
    std::vector<PointerPoint> StillPoints;

    // The point relative to relativeTo (none: the window's coordinates).
    PointerPoint GetCurrentPoint(const QWidget* relativeTo) const;
    // StillPoints relative to relativeTo.
    std::vector<PointerPoint> GetStillPoints(const QWidget* relativeTo) const;
};

// A tap or double tap at a position of the element that raised it.
struct TappedRoutedEventArgs {
    QPointF Position;
    Platform::PointerDeviceType PointerDeviceType = Platform::PointerDeviceType::Mouse;
    QPointer<QWidget> OriginalSource;
    bool Handled = false;

    QPointF GetPosition(const QWidget* relativeTo) const;
};

} // namespace Quorbel::Platform
