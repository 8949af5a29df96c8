#pragma once

#include "core/async/CancellationToken.h"
#include "core/async/OperationCanceledException.h"
#include "core/async/TaskCompletionSource.h"

#include <QCoreApplication>
#include <QObject>

#include <QCoro/QCoroTask>

#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Quorbel {

namespace Detail {

template<typename F>
struct InvokeResult {
    using type = std::conditional_t<std::is_invocable_v<F, CancellationToken>,
                                    std::invoke_result<F, CancellationToken>, std::invoke_result<F>>::type;
};

template<typename F>
using InvokeResultT = typename InvokeResult<F>::type;

template<typename F>
InvokeResultT<F> CallWithToken(F& act, const CancellationToken& token)
{
    if constexpr (std::is_invocable_v<F, CancellationToken>)
        return act(token);
    else
        return act();
}

} // namespace Detail

// Runs act as one queued work item on the thread of context (the UI thread for
// any widget or the application object) and completes with its result. act
// takes the token or nothing. A token cancelled before the call ends the task
// cancelled and queues nothing; one cancelled before the work item runs ends it
// cancelled without calling act; cancelling later does not stop the wait. A
// failure of act fails the task; a context that is missing, or that goes away
// before the work item ran, fails it too.
template<typename F>
QCoro::Task<Detail::InvokeResultT<F>> InvokeAsync(QObject* context, CancellationToken token, F act)
{
    using R = Detail::InvokeResultT<F>;
    token.ThrowIfCancellationRequested();
    if (!context)
        throw std::invalid_argument("InvokeAsync: no dispatcher to run the work item on");
    TaskCompletionSource<R> source;
    auto task = source.Task();
    // The queued call holds the only copy of the source: when Qt drops the
    // call (its context was destroyed) the source goes with it and abandons
    // the task.
    QMetaObject::invokeMethod(
        context,
        [source = std::move(source), token, act = std::move(act)]() mutable {
            if (token.IsCancellationRequested()) {
                source.TrySetCanceled();
                return;
            }
            try {
                if constexpr (std::is_void_v<R>) {
                    Detail::CallWithToken(act, token);
                    source.TrySetResult();
                } else {
                    source.TrySetResult(Detail::CallWithToken(act, token));
                }
            } catch (const OperationCanceledException&) {
                source.TrySetCanceled();
            } catch (...) {
                source.TrySetException(std::current_exception());
            }
        },
        Qt::QueuedConnection);
    co_return co_await task;
}

// InvokeAsync onto the UI thread.
template<typename F>
QCoro::Task<Detail::InvokeResultT<F>> InvokeAsync(F act, CancellationToken token = {})
{
    return InvokeAsync(QCoreApplication::instance(), std::move(token), std::move(act));
}

} // namespace Quorbel
