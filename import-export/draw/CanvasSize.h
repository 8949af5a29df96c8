#pragma once

namespace Quorbel::Controls {

// A size the user typed into the custom size popup, in pixels.
struct CanvasSize {
    int With = 0;
    int Height = 0;
};

} // namespace Quorbel::Controls
