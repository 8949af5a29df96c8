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
constexpr int MaxRounds = 100;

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
    for (int round = 0; round < MaxRounds; ++round) {
        DeliverQueued();
        const auto pending = Detail::PendingCompletions();
        for (const auto& completion : pending)
            completion->CancelForShutdown();
        if (!pending.empty())
            continue;
        if (RunningForgottenTasks() == 0 || clock.elapsed() >= SettleMs)
            break;
        QThread::msleep(2);
    }
    running = false;
}

} // namespace Quorbel
