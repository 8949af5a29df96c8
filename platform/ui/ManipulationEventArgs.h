#pragma once

#include <QPointF>

namespace Quorbel::Platform {

// A change of a manipulation: a pan (translation in pixels), a pinch (scale
// factor) and a turn (rotation in degrees, clockwise on screen).
struct ManipulationDelta {
    QPointF Translation;
    float Scale = 1;
    float Rotation = 0;
    float Expansion = 0; // change of the distance between two fingers, in pixels
};

struct ManipulationStartedRoutedEventArgs {
    QPointF Position;
    ManipulationDelta Cumulative;
    bool Handled = false;
};

struct ManipulationDeltaRoutedEventArgs {
    QPointF Position;
    ManipulationDelta Delta;
    ManipulationDelta Cumulative;
    bool IsInertial = false; // always false: manipulations end when the fingers lift
    bool Handled = false;
};

struct ManipulationCompletedRoutedEventArgs {
    QPointF Position;
    ManipulationDelta Cumulative;
    bool IsInertial = false;
    bool Handled = false;
};

} // namespace Quorbel::Platform
