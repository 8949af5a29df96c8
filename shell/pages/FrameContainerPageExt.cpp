/*
 * Wraps a page type and its parameter into a container's parameter and navigates the given frame
 * to that container, either in a single try or through the repeating helper.
 */
#include "shell/pages/FrameContainerPageExt.h"

#include "shell/pages/FrameContainerPage.h"
#include "shell/runtime/FrameworkElementExtensions.h"

#include "platform/ui/Frame.h"

#include <stdexcept>

namespace Quorbel {

// The strings and the parameter are taken by value, so the coroutine holds its own copies while it
// is suspended between tries.
QCoro::Task<bool> FrameContainerPageExt::NavigateWithinContaionerPageAsync(Platform::Frame* frame,
                                                                           QString containerPageType,
                                                                           QString pageType, QVariant parameter,
                                                                           bool isRepeatingEnabled,
                                                                           std::optional<Platform::NavigationTransitionInfo> transition)
{
    if (!frame)
        throw std::invalid_argument("NavigateWithinContaionerPageAsync: no frame");
    const QVariantMap containerParameter = FrameContainerPage::ContainerParameter(pageType, parameter);
    // The overload without a transition is kept apart so that the frame can use its own default.
    if (transition) {
        if (!isRepeatingEnabled)
            co_return frame->Navigate(containerPageType, containerParameter, *transition);
        auto navigated = FrameworkElementExtensions::TryUntilNavigatedAsync(frame, containerPageType,
                                                                            containerParameter, *transition);
        co_return co_await navigated;
    }
    if (!isRepeatingEnabled)
        co_return frame->Navigate(containerPageType, containerParameter);
    auto navigated = FrameworkElementExtensions::TryUntilNavigatedAsync(frame, containerPageType, containerParameter);
    co_return co_await navigated;
}

} // namespace Quorbel
