#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "core/async/TaskOutcome.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <optional>
#include <type_traits>

namespace Quorbel::Testing {

inline bool OnUiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// Runs the UI thread's event loop until done() holds or the time runs out;
// answers whether done() held.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

namespace Detail {

template<typename T>
QCoro::Task<void> SettleInto(QCoro::Task<T>& task, std::optional<TaskOutcome<T>>& outcome)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            outcome = TaskOutcome<T>::FromValue();
        } else {
            outcome = TaskOutcome<T>::FromValue(co_await task);
        }
    } catch (...) {
        outcome = TaskOutcome<T>::FromError(std::current_exception());
    }
}

} // namespace Detail

// How the task ended, running the UI thread's loop until it has. (QCoro's
// waitFor never returns for a task that fails.) The minute is only a bound
// for a task that hangs: on a loaded machine an image task may well take ten
// times as long as on a quiet one.
template<typename T>
TaskOutcome<T> Settle(QCoro::Task<T>& task)
{
    std::optional<TaskOutcome<T>> outcome;
    auto settling = Detail::SettleInto(task, outcome);
    if (!PumpUntil([&] { return outcome.has_value(); }, std::chrono::minutes(1)))
        throw std::runtime_error("the task did not end in time");
    return *outcome;
}

template<typename T>
TaskOutcome<T> Settle(QCoro::Task<T>&& task)
{
    return Settle(task);
}

} // namespace Quorbel::Testing
