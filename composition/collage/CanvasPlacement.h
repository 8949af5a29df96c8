#pragma once

namespace Quorbel::Editor::Collage {

// Where a free-form item goes on the collage canvas, for whoever places it:
// position, stacking when not edited, size and turn in degrees.
struct CanvasPlacement {
    double X = 0;
    double Y = 0;
    int Z = 0;
    double W = 0;
    double H = 0;
    double Angle = 0;
};

} // namespace Quorbel::Editor::Collage
