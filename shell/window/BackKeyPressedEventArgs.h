#pragma once

namespace Quorbel {

// A back request (Escape, the mouse's back button, Alt+Left); a subscriber
// that consumes it sets Handled.
struct BackKeyPressedEventArgs {
    bool Handled = false;
};

} // namespace Quorbel
