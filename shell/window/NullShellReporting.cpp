/*
 * Logs an uncaught failure by rethrowing it, since an exception_ptr yields its text only once
 * caught.
 */
#include "shell/window/NullShellReporting.h"

#include <QtGlobal>

#include <stdexcept>

namespace Quorbel {

void NullShellReporting::OnUnhandledFailure(std::exception_ptr failure)
{
    try {
        // Rethrowing a null exception_ptr is undefined behaviour, so null logs nothing.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        qWarning("quorbel: unhandled failure: %s", e.what());
    } catch (...) {
        qWarning("quorbel: unhandled failure of an unknown kind");
    }
}

} // namespace Quorbel
