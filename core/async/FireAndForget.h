#pragma once

#include <QCoro/QCoroTask>

#include <cstddef>
#include <exception>
#include <utility>

namespace Quorbel {

namespace Detail {

// Hands a failure to the unhandled-failure handler (the application's crash
// reports); without a handler, or when the handler fails, it is logged.
void ReportForgottenFailure(std::exception_ptr failure) noexcept;

// Counts a forgotten task from its start to its end.
class ForgottenTaskCount {
public:
    ForgottenTaskCount();
    ~ForgottenTaskCount();
    ForgottenTaskCount(const ForgottenTaskCount&) = delete;
    ForgottenTaskCount& operator=(const ForgottenTaskCount&) = delete;
};

template<typename T>
QCoro::Task<void> AwaitForgotten(QCoro::Task<T> task)
{
    const ForgottenTaskCount counted;
    try {
        co_await task;
    } catch (...) {
        ReportForgottenFailure(std::current_exception());
    }
}

} // namespace Detail

// How many tasks handed to FireAndForget have not ended yet.
std::size_t RunningForgottenTasks();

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
