#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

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
    // accepts or the attempts run out. Answers whether the frame accepted.
    static QCoro::Task<bool> NavigateWithinContaionerPageAsync(Platform::Frame* frame, QString containerPageType,
                                                               QString pageType, QVariant parameter,
                                                               bool isRepeatingEnabled);
};

} // namespace Quorbel
