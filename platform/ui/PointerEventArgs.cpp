/*
 * Converts the positions stored in pointer and tap events, which are relative to OriginalSource,
 * into another widget's coordinates. The accessors go through MapBetween and return copies, so the
 * event itself stays unchanged.
 */
#include "platform/ui/PointerEventArgs.h"

namespace Quorbel::Platform {

namespace {

QPointF MapBetween(const QWidget* from, const QWidget* to, QPointF position)
{
    // OriginalSource is a QPointer and reads as null once its widget is destroyed; the position
    // then comes back unmapped.
    if (!from)
        return position;
    const QPointF inWindow = from->mapTo(from->window(), position);
    if (!to)
        return inWindow;
    if (to->window() == from->window())
        return to->mapFrom(to->window(), inWindow);
    // Widgets in different windows have only the screen in common, so the position goes through
    // global coordinates.
    return to->mapFromGlobal(from->mapToGlobal(position));
}

} // namespace

PointerPoint PointerRoutedEventArgs::GetCurrentPoint(const QWidget* relativeTo) const
{
    PointerPoint point = Pointer;
    point.Position = MapBetween(OriginalSource.data(), relativeTo, Pointer.Position);
    return point;
}

std::vector<PointerPoint> PointerRoutedEventArgs::GetStillPoints(const QWidget* relativeTo) const
{
    std::vector<PointerPoint> points = StillPoints;
    for (PointerPoint& point : points)
        point.Position = MapBetween(OriginalSource.data(), relativeTo, point.Position);
    return points;
}

QPointF TappedRoutedEventArgs::GetPosition(const QWidget* relativeTo) const
{
    return MapBetween(OriginalSource.data(), relativeTo, Position);
}

} // namespace Quorbel::Platform
