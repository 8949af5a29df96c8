#pragma once

#include "core/async/TaskOutcome.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <type_traits>
#include <vector>

namespace Quorbel {

// Waits for every task and reports how each one ended, in the order given. The
// returned task itself never fails. The tasks run already (QCoro tasks start
// at once), so awaiting them one after another waits for all of them together.
template<typename T>
QCoro::Task<std::vector<TaskOutcome<T>>> WhenAllSettled(std::vector<QCoro::Task<T>> tasks)
{
    std::vector<TaskOutcome<T>> outcomes;
    outcomes.reserve(tasks.size());
    for (auto& task : tasks) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                outcomes.push_back(TaskOutcome<T>::FromValue());
            } else {
                outcomes.push_back(TaskOutcome<T>::FromValue(co_await task));
            }
        } catch (...) {
            outcomes.push_back(TaskOutcome<T>::FromError(std::current_exception()));
        }
    }
    co_return outcomes;
}

// Waits for every task, then: when any failed, fails with the first failure in
// the order given; else, when any was cancelled, ends cancelled; else completes
// with the values in the order given. A failure is never hidden behind a
// cancellation.
template<typename T>
auto WhenAll(std::vector<QCoro::Task<T>> tasks)
    -> QCoro::Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>>
{
    const auto outcomes = co_await WhenAllSettled(std::move(tasks));
    std::exception_ptr cancellation;
    for (const auto& outcome : outcomes) {
        if (outcome.IsFaulted())
            std::rethrow_exception(outcome.Exception());
        if (outcome.IsCanceled() && !cancellation)
            cancellation = outcome.Exception();
    }
    if (cancellation)
        std::rethrow_exception(cancellation);
    if constexpr (!std::is_void_v<T>) {
        std::vector<T> values;
        values.reserve(outcomes.size());
        for (const auto& outcome : outcomes)
            values.push_back(outcome.Value());
        co_return values;
    }
}

} // namespace Quorbel
