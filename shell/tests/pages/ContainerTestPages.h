#pragma once

#include "shell/pages/FrameContainerPage.h"

namespace Quorbel::Testing {

// A page that keeps the parameter it was opened with.
class InnerPage final : public CorePage {
public:
    QVariant Parameter;

protected:
    void LoadState(LoadStateEventArgs& e) override { Parameter = e.NavigationParameter; }
};

class ContainerPage final : public FrameContainerPage {};

} // namespace Quorbel::Testing
