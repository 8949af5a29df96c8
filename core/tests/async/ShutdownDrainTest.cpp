/*
 * Checks that ShutdownDrain::Run ends forgotten tasks that are still suspended, so that their
 * frames are freed, and that the cancellations it causes itself are not reported as failures.
 * Waiting wraps a wait, records its end in a Watch and counts its own frame through Alive. The
 * tests start such tasks with FireAndForget, run the drain on the same thread and then look at the
 * Watch or at the reported messages.
 */
#include "core/async/Delay.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "core/async/ShutdownDrain.h"
#include "core/async/TaskCompletionSource.h"
#include "core/tests/async/ReportedFailures.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QMetaObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Quorbel;
using Quorbel::Testing::ReportedFailures;
using namespace std::chrono_literals;

namespace {

// How a forgotten wait ended, and whether its frame is still there.
struct Watch {
    int live = 0;
    QString ended;
};

// Counts a coroutine frame as live from the start of its body until its locals are destroyed,
// whether the body ran to its end or the frame was dropped while suspended.
struct Alive {
    explicit Alive(Watch& watch) : watch(watch) { ++watch.live; }
    ~Alive() { --watch.live; }
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;
    Watch& watch;
};

using Wait = std::function<QCoro::Task<void>()>;

// wait is taken by value, so the function object stays in the frame for as long as the coroutine
// is suspended on it.
QCoro::Task<void> Waiting(Watch& watch, Wait wait)
{
    const Alive alive(watch);
    try {
        co_await wait();
        watch.ended = QStringLiteral("done");
    } catch (const OperationCanceledException&) {
        watch.ended = QStringLiteral("cancelled");
    } catch (const std::exception& e) {
        watch.ended = QString::fromUtf8(e.what());
    }
}

// A coroutine that holds the source of what it awaits, as a wait on an
// animation does: dropping every other copy cannot abandon it.
QCoro::Task<void> OwnSource()
{
    const TaskCompletionSource<> source;
    co_await source.Task();
}

QCoro::Task<void> QueuedFailure()
{
    const TaskCompletionSource<> source;
    const auto fail = [source] { source.TrySetException(std::make_exception_ptr(std::runtime_error("queued"))); };
    // Only posted here, so it runs when events are next processed. The drain has to deliver it
    // before cancelling the wait, or the case would end as "cancelled" instead of "queued".
    QMetaObject::invokeMethod(QCoreApplication::instance(), fail, Qt::QueuedConnection);
    co_await source.Task();
}

// Answers the cancellation with another wait, which must end as well.
QCoro::Task<void> WaitsAgainWhenCancelled()
{
    try {
        co_await Delay(1h);
    } catch (const OperationCanceledException&) {
    }
    // Begins while the drain is already cancelling. Its cancellation is not caught here, so it
    // travels on to Waiting.
    co_await Delay(1h);
}

QCoro::Task<void> BreaksWhenCancelled()
{
    try {
        co_await Delay(1h);
    } catch (const OperationCanceledException&) {
        throw std::logic_error("broke while ending");
    }
}

} // namespace

TEST(ShutdownDrain, EndsWaitsThatNothingElseWouldEnd)
{
    struct Case {
        const char* name;
        Wait wait;
        QString ended;
    };
    // The last case waits on a QCoro timer and not on Delay. It is expected to end as "done", so
    // the drain has to keep processing events until those 5 ms are over.
    const Case cases[] = {
        {"a timer far off", [] { return Delay(1h); }, "cancelled"},
        {"a source only the waiter holds", [] { return OwnSource(); }, "cancelled"},
        {"a completion queued before the end", [] { return QueuedFailure(); }, "queued"},
        {"a wait started by the cancellation", [] { return WaitsAgainWhenCancelled(); }, "cancelled"},
        {"a short timer of its own", [] { return QCoro::sleepFor(5ms); }, "done"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Watch watch;
        FireAndForget(Waiting(watch, c.wait));
        ASSERT_EQ(watch.live, 1) << "the wait is suspended";
        ShutdownDrain::Run();
        // A count of 0 proves more than a filled ended: the frame's locals are destroyed, not just
        // its wait finished.
        EXPECT_EQ(watch.live, 0) << "the frame has ended and freed itself";
        EXPECT_EQ(watch.ended, c.ended);
    }
}

TEST(ShutdownDrain, OnlyItsOwnCancellationsGoUnreported)
{
    ReportedFailures reported;
    FireAndForget(Delay(1h));
    FireAndForget(BreaksWhenCancelled());
    ShutdownDrain::Run();
    // Two tasks were cancelled by the drain, but only the one that answered with a different
    // exception shows up.
    EXPECT_EQ(reported.messages, QStringList{"broke while ending"});
    EXPECT_FALSE(ShutdownDrain::IsRunning());

    // Outside a drain a cancelled forgotten task is reported as before.
    CancellationTokenSource cancel;
    FireAndForget(Delay(1h, cancel.Token()));
    // The delay resumes and fails inside Cancel, so the message is there on the next line without
    // pumping.
    cancel.Cancel();
    EXPECT_EQ(reported.messages, (QStringList{"broke while ending", "The operation was canceled."}));
}
