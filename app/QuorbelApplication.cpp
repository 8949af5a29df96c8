/*
 * Wraps Qt's event delivery in a catch-all, so an exception costs one event and not the event
 * loop.
 */
#include "QuorbelApplication.h"

#include "shell/window/AppModel.h"
#include "shell/window/IShellReporting.h"
#include "shell/window/NullShellReporting.h"

#include <exception>

namespace Quorbel {

QuorbelApplication::QuorbelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuorbelApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        try {
            // Events can arrive before the model is initialized; a temporary reporter takes the
            // failure then.
            if (AppModel::IsInitialized())
                AppModel::CurrentModel().Reporting()->OnUnhandledFailure(failure);
            else
                NullShellReporting().OnUnhandledFailure(failure);
        } catch (...) {
            // The reporting itself failed; the run goes on regardless.
        }
        // Qt gets false, as for an event nobody handled.
        return false;
    }
}

} // namespace Quorbel
