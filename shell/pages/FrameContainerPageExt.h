#pragma once

#include "platform/ui/NavigationTransitionInfo.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

#include <optional>

namespace Quorbel {

namespace Platform {
class Frame;
}

class FrameContainerPageExt final {
public:
    FrameContainerPageExt() = delete;

    // Opens pageType inside a new container page of containerPageType in
    // frame, the container's parameter carrying pageType and parameter. With
    // isRepeatingEnabled a refused navigation is tried again until the frame
    // accepts or the attempts run out. The container comes in with the given
    // transition, or the frame's default without one. Answers whether the
    // frame accepted.
    static QCoro::Task<bool> NavigateWithinContaionerPageAsync(
        Platform::Frame* frame, QString containerPageType, QString pageType, QVariant parameter,
        bool isRepeatingEnabled, std::optional<Platform::NavigationTransitionInfo> transition = std::nullopt);
};

} // namespace Quorbel
