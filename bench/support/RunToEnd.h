/*
 * Blocks a plain caller on a coroutine: a small wrapper awaits the task and sets a local, while
 * the loop runs events until that local is set.
 */
#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <optional>

namespace Quorbel::Bench {

// Runs the UI thread's events until the task has finished; its result.
template <typename T>
T RunToEnd(QCoro::Task<T> task)
{
    std::optional<T> result;
    // Captures would die with this temporary lambda while its coroutine is suspended, so the
    // locals go in as reference parameters.
    auto waiting = [](QCoro::Task<T>& task, std::optional<T>& result) -> QCoro::Task<void> {
        result = co_await task;
    }(task, result);
    while (!result)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return *result;
}

inline void RunToEnd(QCoro::Task<void> task)
{
    bool done = false;
    auto waiting = [](QCoro::Task<void>& task, bool& done) -> QCoro::Task<void> {
        co_await task;
        done = true;
    }(task, done);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace Quorbel::Bench
