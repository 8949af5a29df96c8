#pragma once

#include <functional>

namespace Quorbel {
namespace Platform {
class Frame;
}

// The ways the pages of the features reach the home page, which stands above
// them: the frame that shows it (their pages open there, over it) and the
// opening of its notifications. The home page fills them in. UI thread only.
class HomeRoutes {
public:
    // Null until a home page was shown, and once its frame is gone.
    static Platform::Frame* BaseFrame();
    static void SetBaseFrame(Platform::Frame* frame);

    // Opens the notifications over the home page shown in the window; nothing
    // when the window shows none.
    static void OpenNotifications();
    static void SetNotificationsOpener(std::function<void()> opener);
};

} // namespace Quorbel
