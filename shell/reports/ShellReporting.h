#pragma once

#include "shell/window/IShellReporting.h"
#include "foundation/reports/ExceptionData.h"

#include <exception>

namespace Quorbel {

class CrashlyticsManager;

// The shell's reporting wired to crash reports and analytics: pages shown go
// into the page history, opening the program with a picture is an analytics
// event, and a failure nobody caught becomes a report.
//
// A failure of a kind the program lives with (a cancelled operation, a
// failed web request, a page that did not load, a session state that could
// not be saved, a binding or converter failure) is marked handled and its
// report posted at once; any other is kept for the next start.
class ShellReporting final : public IShellReporting {
public:
    explicit ShellReporting(CrashlyticsManager& manager);

    void AddToPageStack(const QString& pageName) override;
    void AppOpenWith() override;
    void OnUnhandledFailure(std::exception_ptr failure) override;

    // Reports failure; answers whether it counts as handled.
    bool App_UnhandledException(std::exception_ptr failure);

    // What a report says of failure: its class name, message and, where
    // there is one, its stack.
    static ExceptionData Describe(std::exception_ptr failure);
    // Whether a failure with this description is one the program lives with.
    static bool IsHandledKind(std::exception_ptr failure, const QString& message);

    // Makes std::terminate keep a report (with the stack at that point)
    // before the program ends.
    static void InstallTerminateHandler(CrashlyticsManager& manager);

private:
    CrashlyticsManager& m_manager;
};

} // namespace Quorbel
