#include "core/async/FireAndForget.h"

#include "platform/ui/UnhandledFailure.h"

#include <QtGlobal>

namespace Quorbel::Detail {

namespace {

// Set while the handler runs on this thread: a forgotten task of the handler's
// own (a report being sent) that fails at once is only logged, so a failing
// report cannot report itself for ever.
thread_local bool reporting = false;

} // namespace

void ReportForgottenFailure(std::exception_ptr failure) noexcept
{
    try {
        if (reporting)
            std::rethrow_exception(failure);
        reporting = true;
        struct Reset {
            ~Reset() { reporting = false; }
        } reset;
        Platform::UnhandledFailure::RunGuarded([&failure] { std::rethrow_exception(failure); });
    } catch (const std::exception& e) {
        qWarning("quorbel: work nobody awaited failed: %s", e.what());
    } catch (...) {
        qWarning("quorbel: work nobody awaited failed");
    }
}

} // namespace Quorbel::Detail
