#pragma once

namespace Quorbel::Controls {

// What the brush and gradient panels report; each fills its own members and
// leaves the others 0.
struct OnBrushSettingsChanged {
    double BrushSize = 0;
    double Hardness = 0;
    double Opacity = 0;
    double GardientAngle = 0;
    double GradientStop = 0;
    double GradientRadius = 0;
};

} // namespace Quorbel::Controls
