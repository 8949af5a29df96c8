/*
 * Checks how TaskExtension turns plain callables, exceptions and other tasks into tasks with a
 * known ending. Most cases go through EndedOutcome, which first expects the task to be ready and
 * then has Settle turn it into a TaskOutcome, so a check can read a status or a value instead of
 * catching what the task threw. Where a task has to stay pending for a while, a
 * TaskCompletionSource holds it open until the test ends it by hand.
 */
#include "core/async/TaskCompletionSource.h"
#include "core/async/TaskOutcome.h"
#include "core/extensions/TaskExtension.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Quorbel;
using Quorbel::Operation::TaskExtension;

namespace {

// How a task that has already ended ended, read without running the loop.
template<typename T>
TaskOutcome<T> EndedOutcome(QCoro::Task<T> task)
{
    // A non-fatal check, because the ASSERT macros leave with a plain return and so cannot stand
    // in a function that gives a value.
    EXPECT_TRUE(task.isReady());
    return Quorbel::Testing::Settle(task);
}

} // namespace

TEST(TaskExtension, ExecuteAndGetTaskRunsAtOnceAndCapturesTheOutcome)
{
    int calls = 0;
    const auto value = EndedOutcome(TaskExtension::ExecuteAndGetTask([&] { return ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(value.Value(), 1);

    // The type of the exception picks the status: OperationCanceledException gives Canceled, the
    // runtime_error below gives Faulted.
    EXPECT_EQ(EndedOutcome(TaskExtension::ExecuteAndGetTask([]() -> int { throw OperationCanceledException(); }))
                  .Status(),
              TaskStatus::Canceled);
    const auto failed =
        EndedOutcome(TaskExtension::ExecuteAndGetTask([]() -> int { throw std::runtime_error("no memory"); }));
    EXPECT_EQ(failed.Status(), TaskStatus::Faulted);
    EXPECT_THROW(failed.Value(), std::runtime_error);

    // An empty std::function would throw std::bad_function_call if it were called. The task
    // succeeds instead, with 0 as its int.
    EXPECT_EQ(EndedOutcome(TaskExtension::ExecuteAndGetTask(std::function<int()>())).Value(), 0);
    EXPECT_TRUE(EndedOutcome(TaskExtension::ExecuteAndGetTask(std::function<void()>())).IsCompletedSuccessfully());
    bool ran = false;
    EXPECT_TRUE(EndedOutcome(TaskExtension::ExecuteAndGetTask([&] { ran = true; })).IsCompletedSuccessfully());
    EXPECT_TRUE(ran);
}

TEST(TaskExtension, ExecuteAndGetTaskDoesNotAwaitATaskItReturns)
{
    const TaskCompletionSource<int> inner;
    // The result is a task inside a task. The outer one is ready once the lambda has returned,
    // although the inner one is pending, and waitFor takes off only the outer layer.
    auto outer = TaskExtension::ExecuteAndGetTask([&] { return inner.Task(); });
    ASSERT_TRUE(outer.isReady());
    auto unfinished = QCoro::waitFor(outer);
    EXPECT_FALSE(unfinished.isReady());
    inner.TrySetResult(3);
    EXPECT_EQ(Quorbel::Testing::Settle(unfinished).Value(), 3);
}

TEST(TaskExtension, ReadyMadeTasksAndCompletionThatNeverFails)
{
    EXPECT_EQ(EndedOutcome(TaskExtension::CanceledTask<int>()).Status(), TaskStatus::Canceled);
    const auto failed = EndedOutcome(TaskExtension::TaskFromException<int>(std::logic_error("bad state")));
    EXPECT_EQ(failed.Status(), TaskStatus::Faulted);
    EXPECT_THROW(failed.Value(), std::logic_error);
    EXPECT_EQ(EndedOutcome(TaskExtension::TaskFromException(std::make_exception_ptr(OperationCanceledException())))
                  .Status(),
              TaskStatus::Canceled);
    // A null exception_ptr is refused by the call itself; nothing awaits the task here, so a
    // stored exception would not satisfy this check.
    EXPECT_THROW(TaskExtension::TaskFromException<int>(std::exception_ptr()), std::invalid_argument);

    for (const auto outcome : {TaskStatus::RanToCompletion, TaskStatus::Faulted, TaskStatus::Canceled}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        const TaskCompletionSource<std::string> source;
        auto completion = TaskExtension::CompletionTaskAsync(source.Task());
        EXPECT_FALSE(completion.isReady());
        if (outcome == TaskStatus::RanToCompletion)
            source.TrySetResult("done");
        else if (outcome == TaskStatus::Faulted)
            source.TrySetException(std::make_exception_ptr(std::runtime_error("lost")));
        else
            source.TrySetCanceled();
        // The Try call has to resume the waiting task itself: EndedOutcome expects it to be ready
        // before any event loop has run.
        EXPECT_TRUE(EndedOutcome(std::move(completion)).IsCompletedSuccessfully());
    }
    EXPECT_TRUE(EndedOutcome(TaskExtension::CompletionTaskAsync(TaskExtension::CanceledTask())).IsCompletedSuccessfully());
}
