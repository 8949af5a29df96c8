#pragma once

namespace Quorbel {

struct OnCloseEventArgs {
    // Set by a handler to keep the popup open.
    bool Cancel = false;
    // The popup was confirmed (Enter, the OK button).
    bool Ok = false;
};

} // namespace Quorbel
