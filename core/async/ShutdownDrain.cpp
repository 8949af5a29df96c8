#include "core/async/ShutdownDrain.h"

#include "core/async/FireAndForget.h"
#include "core/async/PendingCompletions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>

namespace Quorbel {

namespace {

std::atomic<bool> running{false};

// Work that waits on something other than a completion (a timer of its own, a
// signal) gets this long to end by itself.
constexpr qint64 SettleMs = 100;
// A coroutine that answers each cancellation with a new wait cannot hold the
// end of the program for ever.
constexpr int MaxEnded = 10000;

void DeliverQueued()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

ShutdownDrain::~ShutdownDrain() { Run(); }

bool ShutdownDrain::IsRunning() { return running.load(); }

void ShutdownDrain::Run()
{
    const QCoreApplication* const app = QCoreApplication::instance();
    if (!app || app->thread() != QThread::currentThread() || running.exchange(true))
        return;
    QElapsedTimer clock;
    clock.start();
    int ended = 0;
    for (;;) {
        DeliverQueued();
        // One wait at a time, the oldest first: the innermost wait of a chain
        // ends first and the ones above it then end through their own code,
        // in the order they would in the program's life. Ending an outer wait
        // first would let its caller go on, and perhaps drop what the inner
        // operations still run on.
        const auto pending = Detail::PendingCompletions();
        if (!pending.empty() && ended < MaxEnded) {
            pending.front()->CancelForShutdown();
            ++ended;
            continue;
        }
        if (RunningForgottenTasks() == 0 || clock.elapsed() >= SettleMs)
            break;
        QThread::msleep(2);
    }
    running = false;
}

} // namespace Quorbel
