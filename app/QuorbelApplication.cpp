#include "QuorbelApplication.h"

#include "shell/app/AppModel.h"
#include "shell/app/IShellReporting.h"
#include "shell/app/NullShellReporting.h"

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
            if (AppModel::IsInitialized())
                AppModel::CurrentModel().Reporting()->OnUnhandledFailure(failure);
            else
                NullShellReporting().OnUnhandledFailure(failure);
        } catch (...) {
            // The reporting itself failed; the run goes on regardless.
        }
        return false;
    }
}

} // namespace Quorbel
