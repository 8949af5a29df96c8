#pragma once

#include "core/async/TaskCompletionSource.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <type_traits>
#include <utility>

namespace Quorbel::Operation::Detail {

template<typename>
struct TaskResult;

template<typename T>
struct TaskResult<QCoro::Task<T>> {
    using type = T;
};

// T of the QCoro::Task<T> that F returns when called with Args.
template<typename F, typename... Args>
using TaskResultT = typename TaskResult<std::invoke_result_t<F&, Args...>>::type;

// A task that has already ended successfully.
inline QCoro::Task<void> CompletedTask() { co_return; }

// Hands the outcome of task to target.
template<typename T>
QCoro::Task<void> RelayInto(QCoro::Task<T> task, TaskCompletionSource<T> target)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            target.TrySetResult();
        } else {
            target.TrySetResult(co_await task);
        }
    } catch (...) {
        target.TrySetException(std::current_exception());
    }
}

// Awaits task and continues in the caller's context (its thread, when that
// thread runs an event loop) whichever thread the task ends on: awaiting a
// QCoro task directly would continue where the task ended. The bookkeeping of
// the queues relies on staying on the thread that added the operation.
inline QCoro::Task<void> ResumeOnCallerContext(QCoro::Task<void> task)
{
    const TaskCompletionSource<void> ended;
    auto relay = RelayInto(std::move(task), ended);
    auto waiting = ended.Task();
    co_await waiting;
}

} // namespace Quorbel::Operation::Detail
