#pragma once

#include "core/async/OperationCanceledException.h"
#include "core/async/TaskCompletionSource.h"
#include "core/diagnostics/DebugHelper.h"
#include "core/diagnostics/DebugText.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Quorbel::Operation {

// Small task functions: tasks that have already ended, synchronous work
// presented as a task, and awaiting a task without ever failing.
struct TaskExtension {
    TaskExtension() = delete;

    // A task that has already failed with ex; a null ex throws at once.
    template<typename T = void>
    static QCoro::Task<T> TaskFromException(std::exception_ptr ex)
    {
        if (!ex)
            throw std::invalid_argument("ex: TaskFromException needs an error");
        const TaskCompletionSource<T> source;
        source.TrySetException(std::move(ex));
        return source.Task();
    }

    template<typename T = void, typename E>
        requires std::is_base_of_v<std::exception, E>
    static QCoro::Task<T> TaskFromException(const E& ex)
    {
        return TaskFromException<T>(std::make_exception_ptr(ex));
    }

    // A task that has already ended cancelled.
    template<typename T = void>
    static QCoro::Task<T> CanceledTask()
    {
        const TaskCompletionSource<T> source;
        source.TrySetCanceled();
        return source.Task();
    }

    // Runs f on the calling thread before returning, and hands back a task that
    // has already ended with its result, its cancellation
    // (OperationCanceledException) or its failure; nothing escapes as a thrown
    // error. An absent f gives a task completed with the default value. A
    // function that returns a task is not awaited: that task is the value.
    template<typename F, typename R = std::invoke_result_t<F>>
    static QCoro::Task<R> ExecuteAndGetTask(F&& f)
    {
        const TaskCompletionSource<R> source;
        if constexpr (std::is_constructible_v<bool, const F&>) {
            if (!static_cast<bool>(f)) {
                if constexpr (std::is_void_v<R>)
                    source.TrySetResult();
                else
                    source.TrySetResult(R{});
                return source.Task();
            }
        }
        try {
            if constexpr (std::is_void_v<R>) {
                std::forward<F>(f)();
                source.TrySetResult();
            } else {
                source.TrySetResult(std::forward<F>(f)());
            }
        } catch (const OperationCanceledException&) {
            source.TrySetCanceled();
        } catch (...) {
            source.TrySetException(std::current_exception());
        }
        return source.Task();
    }

    // Completes normally once t has ended, whatever its outcome: its value is
    // dropped and its failure or cancellation told only to the debug log.
    template<typename T>
    static QCoro::Task<void> CompletionTaskAsync(QCoro::Task<T> t)
    {
        try {
            co_await t;
        } catch (...) {
            qCDebug(lcQuorbelDebug) << "a task awaited only for its end failed:"
                                    << Diagnostics::ExceptionText(std::current_exception());
        }
    }
};

} // namespace Quorbel::Operation
