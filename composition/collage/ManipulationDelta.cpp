/*
 * Turns a wheel event with Ctrl or Alt into one manipulation step; with both held Ctrl wins, and a
 * notch of -120 gives a scale of 0.9.
 */
#include "composition/collage/ManipulationDelta.h"

#include <QGraphicsSceneWheelEvent>

namespace Quorbel::Editor::Collage {

std::optional<ManipulationDelta> ManipulationDelta::FromWheel(const QGraphicsSceneWheelEvent& event)
{
    // 120 to a notch.
    ManipulationDelta delta;
    if (event.modifiers() & Qt::ControlModifier)
        delta.Scale = event.delta() / 1200.0 + 1.0;
    else if (event.modifiers() & Qt::AltModifier)
        delta.Rotation = event.delta() / 12.0;
    else
        return std::nullopt;
    return delta;
}

} // namespace Quorbel::Editor::Collage
