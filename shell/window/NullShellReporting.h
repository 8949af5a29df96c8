#pragma once

#include "shell/window/IShellReporting.h"

namespace Quorbel {

// The reporting the program has until crash reports and analytics are wired
// in: it records nothing, and a failure nobody caught is only logged.
class NullShellReporting final : public IShellReporting {
public:
    void AddToPageStack(const QString&) override {}
    void AppOpenWith() override {}
    void OnUnhandledFailure(std::exception_ptr failure) override;
};

} // namespace Quorbel
