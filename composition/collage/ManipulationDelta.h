#pragma once

#include <QPointF>

#include <optional>

class QGraphicsSceneWheelEvent;

namespace Quorbel::Editor::Collage {

// One step of a move, pinch and turn of a free-form item's picture: the
// finger's shift in scene coordinates, the factor of the pinch and the turn
// in degrees.
struct ManipulationDelta {
    QPointF Translation;
    double Scale = 1;
    double Rotation = 0;

    // The wheel as a pinch (Ctrl, a tenth a notch) or a turn (Alt, 10° a
    // notch); none for a plain turn of the wheel.
    static std::optional<ManipulationDelta> FromWheel(const QGraphicsSceneWheelEvent& event);
};

} // namespace Quorbel::Editor::Collage
