/*
 * Checks how a TaskCompletionSource passes its one outcome to awaiting coroutines and on which
 * thread they go on. A waiter from a thread with an event loop continues on that thread; one from
 * a thread without a loop continues inside the completing call. The coroutines write what they saw
 * into objects owned by the test, which completes the source and pumps the UI loop where the
 * continuation is queued.
 */
#include "core/async/TaskCompletionSource.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

using namespace Quorbel;
using Quorbel::Testing::OnUiThread;
using Quorbel::Testing::PumpUntil;

namespace {

enum class Outcome { Value, Failure, Cancellation };

// Plain fields suffice, because AwaitInto is started on the UI thread here and resumes there. At
// most one of value, failure and cancelled gets set.
struct Seen {
    std::optional<int> value;
    std::string failure;
    bool cancelled = false;
    bool resumedOnUiThread = false;
    bool done = false;
};

// Owns the task by value, so it lives as long as the wait. The thread is noted after the co_await,
// where the coroutine has resumed, and done is set last, so a reader that sees it finds the rest
// filled in.
QCoro::Task<void> AwaitInto(QCoro::Task<int> task, Seen& seen)
{
    try {
        seen.value = co_await task;
    } catch (const OperationCanceledException&) {
        seen.cancelled = true;
    } catch (const std::exception& error) {
        seen.failure = error.what();
    }
    seen.resumedOnUiThread = OnUiThread();
    seen.done = true;
}

void Complete(const TaskCompletionSource<int>& source, Outcome outcome)
{
    switch (outcome) {
    case Outcome::Value:
        source.TrySetResult(42);
        break;
    case Outcome::Failure:
        source.TrySetException(std::make_exception_ptr(std::runtime_error("disk full")));
        break;
    case Outcome::Cancellation:
        source.TrySetCanceled();
        break;
    }
}

QCoro::Task<void> AwaitFromAnyThread(const TaskCompletionSource<int>& source, std::atomic<bool>& suspended,
                                     std::atomic<int>& value, std::atomic<bool>& resumedOnUi)
{
    auto task = source.Task();
    // Set before the co_await, so it shows that the task was made, not that the coroutine is
    // suspended. The test also waits for the starting thread before it completes the source.
    suspended = true;
    value = co_await task;
    resumedOnUi = OnUiThread();
}

QCoro::Task<void> AwaitOnLoopThread(const TaskCompletionSource<int>& source, std::atomic<int>& value,
                                    std::atomic<QThread*>& resumedOn)
{
    value = co_await source.Task();
    // Written after value, so a test that polls resumedOn until it is not null can read value as
    // well.
    resumedOn = QThread::currentThread();
}

QCoro::Task<void> AwaitVoid(const TaskCompletionSource<>& source, bool& done)
{
    co_await source.Task();
    done = true;
}

} // namespace

TEST(TaskCompletionSource, EachOutcomeReachesAnAwaitingCoroutineOnTheUiThread)
{
    for (const bool fromWorker : {false, true}) {
        for (const auto outcome : {Outcome::Value, Outcome::Failure, Outcome::Cancellation}) {
            SCOPED_TRACE(testing::Message() << "worker " << fromWorker << " outcome " << static_cast<int>(outcome));
            const TaskCompletionSource<int> source;
            Seen seen;
            auto awaiting = AwaitInto(source.Task(), seen);
            EXPECT_FALSE(seen.done);
            if (fromWorker)
                std::thread([&] { Complete(source, outcome); }).join();
            else
                Complete(source, outcome);
            // When a worker completed the source, the continuation is queued to the UI thread and
            // needs this pumping; otherwise it has already run.
            ASSERT_TRUE(PumpUntil([&] { return seen.done; }));
            EXPECT_TRUE(seen.resumedOnUiThread);
            EXPECT_EQ(seen.value.has_value(), outcome == Outcome::Value);
            EXPECT_EQ(seen.failure, outcome == Outcome::Failure ? "disk full" : "");
            EXPECT_EQ(seen.cancelled, outcome == Outcome::Cancellation);
        }
    }
}

TEST(TaskCompletionSource, OnlyTheFirstOutcomeCountsAndEveryTaskSeesIt)
{
    const TaskCompletionSource<int> source;
    Seen early, late;
    auto first = AwaitInto(source.Task(), early);
    EXPECT_FALSE(source.IsCompleted());
    EXPECT_TRUE(source.TrySetResult(7));
    EXPECT_FALSE(source.TrySetResult(8));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_TRUE(source.IsCompleted());
    // Completed on the awaiting thread: the coroutine went on inside the call.
    EXPECT_TRUE(early.done);
    // Awaiting a source that is already completed does not suspend, so late is filled in before
    // the call returns.
    auto second = AwaitInto(source.Task(), late);
    EXPECT_TRUE(late.done);
    EXPECT_EQ(early.value, 7);
    EXPECT_EQ(late.value, 7);
    // The source is completed by now, yet a null exception throws instead of returning false: the
    // argument is checked regardless of the state.
    EXPECT_THROW(source.TrySetException(nullptr), std::invalid_argument);
}

TEST(TaskCompletionSource, DroppingEverySourceFailsTheWaiter)
{
    Seen seen;
    QCoro::Task<void> awaiting;
    {
        const TaskCompletionSource<int> source;
        const TaskCompletionSource<int> copy = source;
        // The coroutine holds a task but no source. When both copies go at the closing brace, the
        // waiter is failed from there, with no loop running; a task that kept its source alive
        // would leave it waiting for good.
        awaiting = AwaitInto(source.Task(), seen);
    }
    EXPECT_TRUE(seen.done);
    EXPECT_EQ(seen.failure, AbandonedOperationException().what());
}

TEST(TaskCompletionSource, AwaiterWithoutEventLoopContinuesOnTheCompletingThread)
{
    // A pool thread and a plain thread: neither delivers queued calls, so the
    // continuation must run inline where the source is completed (here the UI
    // thread), or it would never run at all.
    for (const bool pool : {true, false}) {
        SCOPED_TRACE(pool ? "pool thread" : "plain thread");
        const TaskCompletionSource<int> source;
        std::atomic<bool> suspended{false};
        std::atomic<bool> resumedOnUi{false};
        std::atomic<int> value{0};
        std::optional<QCoro::Task<void>> awaiting;
        // The optional lets the coroutine start on the other thread while its task stays with the
        // test and outlives that thread.
        const auto body = [&] { awaiting.emplace(AwaitFromAnyThread(source, suspended, value, resumedOnUi)); };
        std::thread plain;
        if (pool)
            QThreadPool::globalInstance()->start(body);
        else
            plain = std::thread(body);
        ASSERT_TRUE(PumpUntil([&] { return suspended.load(); }));
        if (plain.joinable())
            plain.join();
        // Once the pool body, or the plain thread joined above, has finished, the coroutine is
        // certainly suspended, so the completion below cannot overtake it.
        QThreadPool::globalInstance()->waitForDone();
        source.TrySetResult(5);
        // No pumping in between: the continuation ran inside TrySetResult, on the UI thread that
        // called it.
        EXPECT_EQ(value, 5);
        EXPECT_TRUE(resumedOnUi);
    }
}

TEST(TaskCompletionSource, AwaiterOnAWorkerLoopContinuesOnThatThread)
{
    QThread worker;
    worker.start();
    QObject context;
    // A call invoked on context is now queued to the worker's loop, so the coroutine below starts
    // on a thread that can take queued continuations.
    context.moveToThread(&worker);
    const TaskCompletionSource<int> source;
    std::atomic<int> value{0};
    std::atomic<QThread*> resumedOn{nullptr};
    std::optional<QCoro::Task<void>> awaiting;
    std::atomic<bool> started{false};
    QMetaObject::invokeMethod(&context, [&] {
        awaiting.emplace(AwaitOnLoopThread(source, value, resumedOn));
        started = true;
    });
    ASSERT_TRUE(PumpUntil([&] { return started.load(); }));
    source.TrySetResult(9);
    ASSERT_TRUE(PumpUntil([&] { return resumedOn.load() != nullptr; }));
    EXPECT_EQ(value, 9);
    EXPECT_EQ(resumedOn.load(), &worker);
    // The coroutine sets resumedOn shortly before it ends. This call queues behind it on the
    // worker, so the frame is destroyed only after it has finished and on its own thread. It has
    // to come before quit, since a stopped loop would never deliver it and the blocking call would
    // hang.
    QMetaObject::invokeMethod(&context, [&] { awaiting.reset(); }, Qt::BlockingQueuedConnection);
    worker.quit();
    worker.wait();
}

TEST(TaskCompletionSource, VoidSourceCompletesAWaitingCoroutine)
{
    const TaskCompletionSource<> source;
    bool done = false;
    auto awaiting = AwaitVoid(source, done);
    EXPECT_FALSE(done);
    std::thread([&] { source.TrySetResult(); }).join();
    // The join only proves that the source is completed; the continuation is queued to this thread
    // and still needs the loop.
    EXPECT_TRUE(PumpUntil([&] { return done; }));
}
