#pragma once

#include "core/async/CancellationToken.h"
#include "core/async/InvokeAsync.h"
#include "core/async/OperationCanceledException.h"
#include "core/async/TaskCompletionSource.h"
#include "platform/ui/CoreDispatcherPriority.h"
#include "platform/ui/Dispatcher.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Quorbel {

// The priority forms of FrameworkElementExtensions::InvokeAsync: the work item
// waits in the dispatcher queue of disp's thread behind every item of a higher
// priority. Cancellation and failures as in the normal-priority forms; a
// dispatcher object that goes away before the item ran fails the task.
struct FrameworkElementPriorityExtensions {
    FrameworkElementPriorityExtensions() = delete;

    template<typename F>
        requires(std::is_invocable_v<F, CancellationToken> || std::is_invocable_v<F>)
    static QCoro::Task<Detail::InvokeResultT<F>> InvokeAsync(QObject* disp, CancellationToken token, F act,
                                                      Platform::CoreDispatcherPriority dispatcherPriority)
    {
        using R = Detail::InvokeResultT<F>;
        token.ThrowIfCancellationRequested();
        if (!disp)
            throw std::invalid_argument("InvokeAsync: no dispatcher to run the work item on");
        TaskCompletionSource<R> source;
        auto task = source.Task();
        // The dispatcher's item holds the only copy of the source: an item dropped
        // because disp was destroyed abandons the task.
        auto work = std::make_shared<F>(std::move(act));
        Platform::Dispatcher::Of(disp)->RunAsync(dispatcherPriority, disp, [source = std::move(source), token, work]() mutable {
            if (token.IsCancellationRequested()) {
                source.TrySetCanceled();
                return;
            }
            try {
                if constexpr (std::is_void_v<R>) {
                    Detail::CallWithToken(*work, token);
                    source.TrySetResult();
                } else {
                    source.TrySetResult(Detail::CallWithToken(*work, token));
                }
            } catch (const OperationCanceledException&) {
                source.TrySetCanceled();
            } catch (...) {
                source.TrySetException(std::current_exception());
            }
        });
        co_return co_await task;
    }

    // Without a token: it can never be cancelled.
    template<typename F>
        requires std::is_invocable_v<F>
    static QCoro::Task<Detail::InvokeResultT<F>> InvokeAsync(QObject* disp, F act, Platform::CoreDispatcherPriority dispatcherPriority)
    {
        return InvokeAsync(disp, CancellationToken::None(), std::move(act), dispatcherPriority);
    }

    // No work: completes once an empty item at that priority has run on disp's thread.
    static QCoro::Task<void> InvokeAsync(QObject* disp, CancellationToken token,
                                         Platform::CoreDispatcherPriority dispatcherPriority)
    {
        return InvokeAsync(disp, std::move(token), [] {}, dispatcherPriority);
    }
};

} // namespace Quorbel
