/*
 * Checks when and on which thread the queue calls work, how it hands results back, and how its
 * flags and lifetime behave. Work is ready at once or held by a completion source or a thread; a
 * test adds it, reads flags and call lists straight after, then lets it end and settles the
 * caller's task. Those early reads depend on admission happening inside AddAsync. Many lambdas and
 * helper coroutines refer to locals of the test, so the tasks have to end before these go.
 */
#include "core/async/CancellationToken.h"
#include "core/async/TaskCompletionSource.h"
#include "core/queues/OperationQueue.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QThread>

#include <gtest/gtest.h>

#include <coroutine>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace Quorbel;
using Quorbel::Operation::OperationQueue;
using Quorbel::Operation::OperationQueueStatus;
using Quorbel::Testing::Settle;

namespace {

QCoro::Task<int> Ready(int value) { co_return value; }

// Resumes the awaiting coroutine on a thread of its own, as work that ends
// somewhere else would.
struct ResumeOnOtherThread {
    std::vector<std::thread>& threads;
    bool await_ready() const { return false; }
    // The awaiting coroutine may run to its end as soon as the thread starts, so nothing of it is
    // touched after that. The thread objects live in the caller's vector, where they can be joined
    // later.
    void await_suspend(std::coroutine_handle<> handle) { threads.emplace_back([handle] { handle.resume(); }); }
    void await_resume() const {}
};

template<typename T>
QCoro::Task<void> Take(QCoro::Task<T>& task, T& value)
{
    value = co_await task;
}

QCoro::Task<void> NoteWhereItResumes(QCoro::Task<void>& task, QThread*& resumedOn)
{
    co_await task;
    resumedOn = QThread::currentThread();
}

} // namespace

TEST(OperationQueue, AddAsyncWithoutWorkOrWithACancelledTokenQueuesNothing)
{
    OperationQueue<int> queue;
    std::function<QCoro::Task<int>(CancellationToken)> absent;
    // Empty work gives a task that has ended with 0, without an error.
    EXPECT_EQ(Settle(queue.AddAsync(0, {}, absent)).Value(), 0);

    CancellationTokenSource cancelled;
    cancelled.Cancel();
    bool called = false;
    auto task = queue.AddAsync(0, cancelled.Token(), [&](CancellationToken) {
        called = true;
        return Ready(1);
    });
    EXPECT_TRUE(Settle(task).IsCanceled());
    EXPECT_FALSE(called);
    EXPECT_TRUE(queue.WaitingOperations().empty());
    EXPECT_TRUE(queue.RuningOperations().empty());
}

TEST(OperationQueue, AdmissionIsSynchronousAndASynchronousEndStartsTheNext)
{
    OperationQueue<int> queue;
    const TaskCompletionSource<void> gate;
    std::vector<int> calls;
    auto first = queue.AddAsync(0, {}, [&](CancellationToken) -> QCoro::Task<void> {
        calls.push_back(1);
        return gate.Task();
    });
    ASSERT_EQ(calls, std::vector<int>{1}); // called before AddAsync returned
    auto second = queue.AddAsync(0, {}, [&](CancellationToken) {
        calls.push_back(2);
        return Ready(2);
    });
    auto third = queue.AddAsync(0, {}, [&](CancellationToken) {
        calls.push_back(3);
        return Ready(3);
    });
    EXPECT_EQ(calls, std::vector<int>{1});
    gate.TrySetResult();
    // The first one's end ran the scan: the others ran to their ends inline.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    // Read before Settle, so the end owes nothing to a later wait: one TrySetResult carried the
    // queue through the remaining operations.
    EXPECT_TRUE(third.isReady());
    EXPECT_EQ(Settle(third).Value(), 3);
    EXPECT_EQ(queue.Status(), OperationQueueStatus::Waiting);
}

TEST(OperationQueue, ResultsOfAnyTypeIncludingMoveOnly)
{
    OperationQueue<int> queue;
    auto task = queue.AddAsync(0, {}, [](CancellationToken) -> QCoro::Task<std::unique_ptr<QString>> {
        co_return std::make_unique<QString>("owned");
    });
    std::unique_ptr<QString> value;
    auto taking = Take(task, value);
    ASSERT_TRUE(Settle(taking).IsCompletedSuccessfully());
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, "owned");
}

TEST(OperationQueue, FlagsAndStatusPrecedence)
{
    OperationQueue<int> queue;
    queue.SetIsStoped(true);
    // A stop shows as a pause too, while Status names the stop.
    EXPECT_TRUE(queue.IsPaused());
    EXPECT_EQ(queue.Status(), OperationQueueStatus::Stopped);
    queue.SetIsPaused(true);
    queue.SetIsStoped(false);
    EXPECT_FALSE(queue.IsPaused()); // clearing the stop clears the pause too
    queue.SetIsPaused(true);
    EXPECT_FALSE(queue.IsStoped());
    EXPECT_EQ(queue.Status(), OperationQueueStatus::Paused);

    // A queue made stopped admits nothing until Start, even without the pause flag.
    OperationQueue<int> stopped(std::make_shared<Operation::OperationRuleTable<int>>(), false, true);
    bool ran = false;
    auto task = stopped.AddAsync(0, {}, [&](CancellationToken) {
        ran = true;
        return Ready(0);
    });
    // AddAsync calls admitted work before it returns, so an unset flag here means that the
    // operation was held back.
    EXPECT_FALSE(ran);
    stopped.Start();
    EXPECT_TRUE(ran);
}

TEST(OperationQueue, BookkeepingStaysOnTheAddingThreadWhereverWorkEnds)
{
    OperationQueue<int> queue;
    std::vector<std::thread> threads;
    QThread* endedOn = nullptr;
    QThread* nextCalledOn = nullptr;
    QThread* callerResumedOn = nullptr;
    auto first = queue.AddAsync(0, {}, [&](CancellationToken) -> QCoro::Task<void> {
        // What follows runs on the new thread, so the first operation ends away from the thread
        // that added it.
        co_await ResumeOnOtherThread{threads};
        endedOn = QThread::currentThread();
    });
    auto second = queue.AddAsync(0, {}, [&](CancellationToken) {
        nextCalledOn = QThread::currentThread();
        return Ready(2);
    });
    auto watching = NoteWhereItResumes(first, callerResumedOn);
    ASSERT_TRUE(Testing::PumpUntil([&] { return second.isReady() && callerResumedOn; }));
    // A thread left unjoined would end the program when the vector goes; joining also completes
    // the write to endedOn before it is read.
    for (auto& thread : threads)
        thread.join();
    EXPECT_NE(endedOn, QThread::currentThread());
    EXPECT_EQ(nextCalledOn, QThread::currentThread());
    EXPECT_EQ(callerResumedOn, QThread::currentThread());
}

namespace {

// The last owner goes as the value arrives, which may be while the queue is still finishing the
// operation further up the stack. The value is taken first, and owner refers to the test's own
// pointer, so the test can see it become null.
QCoro::Task<int> DropOwnerOnEnd(QCoro::Task<int>& task, std::shared_ptr<OperationQueue<int>>& owner)
{
    const int value = co_await task;
    owner.reset();
    co_return value;
}

QCoro::Task<int> Answer(const TaskCompletionSource<int>& source) { return source.Task(); }

} // namespace

TEST(OperationQueue, TheQueueMayGoWhileItsOperationsWaitOrAsTheyEnd)
{
    // A caller lets the last owner go as soon as its operation has ended.
    auto queue = std::make_shared<OperationQueue<int>>();
    // The copy captured by the lambda shares its state with this one: setting 7 here ends the task
    // that the operation waits for.
    const TaskCompletionSource<int> work;
    auto adding = queue->AddAsync(0, {}, [work](CancellationToken) { return Answer(work); });
    auto dropping = DropOwnerOnEnd(adding, queue);
    work.TrySetResult(7);
    EXPECT_EQ(Settle(dropping).Value(), 7);
    EXPECT_EQ(queue, nullptr);

    // The queue goes while an operation runs: the operation's later end is
    // still delivered and touches nothing of the queue.
    auto gone = std::make_shared<OperationQueue<int>>();
    const TaskCompletionSource<int> later;
    bool started = false;
    auto running = gone->AddAsync(0, {}, [later, &started](CancellationToken) {
        started = true;
        return Answer(later);
    });
    ASSERT_TRUE(Testing::PumpUntil([&started] { return started; }));
    gone.reset();
    later.TrySetResult(3);
    EXPECT_EQ(Settle(running).Value(), 3);
}
