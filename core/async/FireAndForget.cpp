#include "core/async/FireAndForget.h"

#include "core/async/OperationCanceledException.h"
#include "core/async/ShutdownDrain.h"
#include "platform/ui/UnhandledFailure.h"

#include <QtGlobal>

#include <atomic>

namespace Quorbel::Detail {

namespace {

// Set while the handler runs on this thread: a forgotten task of the handler's
// own (a report being sent) that fails at once is only logged, so a failing
// report cannot report itself for ever.
thread_local bool reporting = false;

std::atomic<std::size_t> running{0};

} // namespace

ForgottenTaskCount::ForgottenTaskCount() { running.fetch_add(1, std::memory_order_relaxed); }

ForgottenTaskCount::~ForgottenTaskCount() { running.fetch_sub(1, std::memory_order_relaxed); }

void ReportForgottenFailure(std::exception_ptr failure) noexcept
{
    try {
        // The cancellations the end of the program brings are its own doing.
        if (ShutdownDrain::IsRunning()) {
            try {
                std::rethrow_exception(failure);
            } catch (const OperationCanceledException&) {
                return;
            } catch (...) {
            }
        }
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

namespace Quorbel {

std::size_t RunningForgottenTasks() { return Detail::running.load(std::memory_order_relaxed); }

} // namespace Quorbel
