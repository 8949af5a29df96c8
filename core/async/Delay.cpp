#include "core/async/Delay.h"

#include "core/async/OperationCanceledException.h"
#include "core/async/ResumeContext.h"
#include "core/async/TaskCompletionSource.h"

#include <QCoreApplication>
#include <QTimer>

namespace Quorbel {

QCoro::Task<void> Delay(std::chrono::milliseconds delay, CancellationToken token)
{
    token.ThrowIfCancellationRequested();
    const TaskCompletionSource<void> source;
    const auto registration = token.Register([source] { source.TrySetCanceled(); });

    const auto start = [source, delay](QObject* context) {
        QTimer::singleShot(delay, context, [source] { source.TrySetResult(); });
    };
    if (QObject* const here = Detail::ResumeContext::CurrentLoopObject()) {
        start(here);
    } else if (QCoreApplication* const app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, [start, app] { start(app); }, Qt::QueuedConnection);
    } else {
        throw std::logic_error("Delay needs an event loop: no QCoreApplication exists");
    }
    co_await source.Task();
}

} // namespace Quorbel
