#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <utility>

namespace Quorbel {

namespace Detail {

// Hands a failure to the unhandled-failure handler (the application's crash
// reports); without a handler, or when the handler fails, it is logged.
void ReportForgottenFailure(std::exception_ptr failure) noexcept;

template<typename T>
QCoro::Task<void> AwaitForgotten(QCoro::Task<T> task)
{
    try {
        co_await task;
    } catch (...) {
        ReportForgottenFailure(std::current_exception());
    }
}

} // namespace Detail

// Lets a started task run on with nobody awaiting it. QCoro keeps a task's
// failure until someone awaits the task and drops it with a task nobody
// awaits; a task handed here has its failure reported instead. Every task the
// program starts and forgets goes through here.
template<typename T>
void FireAndForget(QCoro::Task<T> task)
{
    // The awaiting coroutine frees itself when the task has ended; dropping
    // its handle here does not stop it.
    static_cast<void>(Detail::AwaitForgotten(std::move(task)));
}

} // namespace Quorbel
