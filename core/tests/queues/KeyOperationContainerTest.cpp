/*
 * One operation at a time is registered per key, and these tests start, join, watch, stop and
 * cancel such operations. Most of them pass in the work of a Gate, end it by hand through its
 * completion source, settle the resulting tasks and look at whether the key still has an entry.
 * The entry and the work have separate lives: a stop or the caller's cancel removes the entry at
 * once, while the work runs on and still delivers its own result to whoever started it.
 */
#include "core/async/CancellationToken.h"
#include "core/async/TaskCompletionSource.h"
#include "core/queues/KeyOperationContainer.h"
#include "core/queues/OperationInfo.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

using namespace Quorbel;
using Quorbel::Operation::KeyOperationContainer;
using Quorbel::Operation::OperationInfo;
using Quorbel::Testing::Settle;

namespace {

using Container = KeyOperationContainer<QString, OperationInfo>;

// An operation whose end the test decides.
struct Gate {
    TaskCompletionSource<int> source;
    // Shows whether the container invoked the work at all; a start that joins or is already
    // cancelled must leave it false.
    bool called = false;
    auto Work()
    {
        // The lambda captures this, so the Gate must stay in place while the work can still be
        // called. It ignores its token, so a cancellation never ends the work by itself.
        return [this](CancellationToken) {
            called = true;
            return source.Task();
        };
    }
};

} // namespace

TEST(KeyOperationContainer, RegistersEachKeyWhileItsOperationRuns)
{
    Container container;
    Gate a;
    Gate b;
    CancellationTokenSource caller;
    auto taskA = container.StartOperationAsync(QString("a"), caller.Token(), a.Work());
    // Started without a token, which is why its info reports below that it cannot be cancelled.
    auto taskB = container.StartOperationAsync(QString("b"), [&] { return b.source.Task(); });
    const auto infoA = container.GetOperationInfo("a");
    const auto infoB = container.GetOperationInfo("b");
    ASSERT_TRUE(infoA && infoB);
    EXPECT_NE(infoA, infoB);
    EXPECT_TRUE(infoA->CanBeCanceled());
    EXPECT_FALSE(infoB->CanBeCanceled());

    b.source.TrySetResult(2);
    EXPECT_EQ(Settle(taskB).Value(), 2);
    // The entry is gone once the starter has its result, and the end of one key leaves the other
    // registered.
    EXPECT_EQ(container.GetOperationInfo("b"), nullptr);
    EXPECT_EQ(container.GetOperationInfo("a"), infoA);
    a.source.TrySetResult(1);
    EXPECT_EQ(Settle(taskA).Value(), 1);
    EXPECT_EQ(container.GetOperationInfo("a"), nullptr);
}

TEST(KeyOperationContainer, ObserversEndAsTheOperationEnds)
{
    Container container;
    // Watching a key with no operation gives a task that has already succeeded, not an error or an
    // endless wait. Joining an empty container does the same.
    EXPECT_TRUE(Settle(container.GetOperationTask("idle")).IsCompletedSuccessfully());
    EXPECT_TRUE(Settle(container.JoinAllTasks()).IsCompletedSuccessfully());

    struct Case {
        const char* name;
        std::function<void(const TaskCompletionSource<int>&)> end;
        TaskStatus status;
    };
    const Case cases[] = {
        {"value", [](const auto& s) { s.TrySetResult(5); }, TaskStatus::RanToCompletion},
        {"failure", [](const auto& s) { s.TrySetException(std::make_exception_ptr(std::runtime_error("x"))); },
         TaskStatus::Faulted},
        {"cancellation", [](const auto& s) { s.TrySetCanceled(); }, TaskStatus::Canceled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gate gate;
        // The same key serves every round. That works only because the end of the previous
        // operation removed its entry; otherwise this start would join the old one and the new
        // gate would never be used.
        auto task = container.StartOperationAsync(QString("k"), CancellationToken::None(), gate.Work());
        auto first = container.GetOperationTask("k");
        // Two observers of one operation each get a task that ends with its status.
        auto second = container.GetOperationTask("k");
        c.end(gate.source);
        EXPECT_EQ(Settle(task).Status(), c.status);
        EXPECT_EQ(Settle(first).Status(), c.status);
        EXPECT_EQ(Settle(second).Status(), c.status);
    }

    Gate ok;
    Gate bad;
    auto okTask = container.StartOperationAsync(QString("ok"), CancellationToken::None(), ok.Work());
    auto badTask = container.StartOperationAsync(QString("bad"), CancellationToken::None(), bad.Work());
    auto all = container.JoinAllTasks();
    bad.source.TrySetException(std::make_exception_ptr(std::runtime_error("bad")));
    // One operation has failed by now, yet the joint task waits for the other before it reports
    // the fault.
    EXPECT_FALSE(all.isReady());
    ok.source.TrySetResult(1);
    EXPECT_TRUE(Settle(all).IsFaulted());
}

TEST(KeyOperationContainer, ASecondStartJoinsTheRunningOperation)
{
    Container container;
    Gate first;
    Gate second;
    auto running = container.StartOperationAsync(QString("k"), CancellationToken::None(), first.Work());
    const auto info = container.GetOperationInfo("k");
    auto joined = container.StartOperationAsync(QString("k"), CancellationToken::None(), second.Work());
    CancellationTokenSource leaving;
    // This joiner has a token of its own, to show that leaving ends its wait alone.
    auto joinedThenLeft = container.StartOperationAsync(QString("k"), leaving.Token(), second.Work());
    // The work handed in by a joiner is dropped without being called.
    EXPECT_FALSE(second.called);
    EXPECT_EQ(container.GetOperationInfo("k"), info);

    leaving.Cancel(); // only the joiner's own wait ends
    EXPECT_TRUE(Settle(joinedThenLeft).IsCanceled());
    EXPECT_EQ(container.GetOperationInfo("k"), info);
    EXPECT_FALSE(running.isReady());

    first.source.TrySetResult(7);
    EXPECT_EQ(Settle(running).Value(), 7);
    // The joiner gets 7 from the first gate, although it passed the work of the second.
    EXPECT_EQ(Settle(joined).Value(), 7);

    container.StartOperation("manual");
    // Unlike StartOperationAsync, which joins, StartOperation refuses a key that is already
    // registered. No work stands behind this entry, so nothing ends it between the two calls.
    EXPECT_THROW(container.StartOperation("manual"), std::invalid_argument);
}

TEST(KeyOperationContainer, CancellingTheCallerEndsTheEntryButNotTheWork)
{
    Container container;
    CancellationTokenSource already;
    already.Cancel();
    Gate never;
    // With a token cancelled beforehand the start ends as cancelled and leaves the key free for
    // the start below.
    EXPECT_TRUE(Settle(container.StartOperationAsync(QString("k"), already.Token(), never.Work())).IsCanceled());
    EXPECT_FALSE(never.called);

    CancellationTokenSource caller;
    TaskCompletionSource<int> work;
    // Keeps the token that the work receives, which a Gate would ignore, so the test can see the
    // caller's cancel arrive there.
    CancellationToken seen;
    auto task = container.StartOperationAsync(QString("k"), caller.Token(), [&](CancellationToken token) {
        seen = token;
        return work.Task();
    });
    auto observer = container.GetOperationTask("k");
    // Cancelled on another thread, as a cancellation may come.
    std::thread([&] { caller.Cancel(); }).join();
    EXPECT_TRUE(seen.IsCancellationRequested());
    // Nothing is pumped between the join and this check, so the entry must be removed within the
    // Cancel call, on the worker thread.
    EXPECT_EQ(container.GetOperationInfo("k"), nullptr);
    // The observer ends as cancelled, whereas the starter's task goes on to return 3 from the same
    // operation.
    EXPECT_TRUE(Settle(observer).IsCanceled());
    work.TrySetResult(3); // the work decides its own end
    EXPECT_EQ(Settle(task).Value(), 3);
}

TEST(KeyOperationContainer, AnOperationEndsOnlyItsOwnEntry)
{
    Container container;
    CancellationTokenSource firstCaller;
    Gate first;
    auto firstTask = container.StartOperationAsync(QString("k"), firstCaller.Token(), first.Work());
    container.StopOperation("k"); // from outside, while the work runs on
    // Stopping a key that has no entry is silently accepted.
    container.StopOperation("unknown");

    Gate second;
    auto secondTask = container.StartOperationAsync(QString("k"), CancellationToken::None(), second.Work());
    const auto secondInfo = container.GetOperationInfo("k");
    // The stop freed the key, so this start ran its own work and did not join the first, which is
    // still pending.
    ASSERT_TRUE(second.called);

    // Neither the first one's end nor its caller's later cancel touches the second entry.
    first.source.TrySetResult(1);
    EXPECT_EQ(Settle(firstTask).Value(), 1);
    firstCaller.Cancel();
    // Both operations used the key "k", so an ending that removed its entry by key alone would
    // have thrown out the second one here.
    EXPECT_EQ(container.GetOperationInfo("k"), secondInfo);

    container.StopOperation("k", std::make_exception_ptr(std::runtime_error("stopped")));
    EXPECT_EQ(container.GetOperationInfo("k"), nullptr);
    second.source.TrySetResult(2);
    // The exception given to the stop does not reach the starter, whose task still returns the 2
    // of the work.
    EXPECT_EQ(Settle(secondTask).Value(), 2);

    EXPECT_THROW(container.StopOperation(QString()), std::invalid_argument);
    // A null key is an error when stopping, but a lookup merely finds nothing.
    EXPECT_EQ(container.GetOperationInfo(QString()), nullptr);
}

TEST(KeyOperationContainer, AnOperationThatOutlivesItsContainerStillDeliversItsEnd)
{
    // The owner of the container goes while a download runs; the download
    // ends later, with a value or a failure.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failure" : "value");
        auto container = std::make_unique<Container>();
        Gate gate;
        auto task = container->StartOperationAsync(QString("k"), CancellationToken(), gate.Work());
        // The operation is still pending here. Its later end finds no container to take the entry
        // from and must still complete the task, which the test holds separately.
        container.reset();
        if (fails)
            gate.source.TrySetException(std::make_exception_ptr(std::runtime_error("late")));
        else
            gate.source.TrySetResult(4);
        const auto outcome = Settle(task);
        EXPECT_EQ(outcome.IsFaulted(), fails);
        // The value is asked for only in the round that succeeded, since a faulted outcome has
        // none.
        if (!fails) {
            EXPECT_EQ(outcome.Value(), 4);
        }
    }
}
