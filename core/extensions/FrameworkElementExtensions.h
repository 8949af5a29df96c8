#pragma once

#include "core/async/CancellationToken.h"
#include "core/async/InvokeAsync.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <type_traits>
#include <utility>

namespace Quorbel {

// Runs work on the thread of a dispatcher object (a widget or the application
// object: the UI thread) and awaits it, at normal priority.
struct FrameworkElementExtensions {
    FrameworkElementExtensions() = delete;

    // act takes the token (or nothing) and its result is the task's value; see
    // Quorbel::InvokeAsync for cancellation and failures.
    template<typename F>
        requires(std::is_invocable_v<F, CancellationToken> || std::is_invocable_v<F>)
    static auto InvokeAsync(QObject* disp, CancellationToken token, F act)
    {
        return Quorbel::InvokeAsync(disp, std::move(token), std::move(act));
    }

    // Without a token: it can never be cancelled.
    template<typename F>
        requires std::is_invocable_v<F>
    static auto InvokeAsync(QObject* disp, F act)
    {
        return Quorbel::InvokeAsync(disp, CancellationToken::None(), std::move(act));
    }

    // No work: completes once an empty work item has run on disp's thread.
    static QCoro::Task<void> InvokeAsync(QObject* disp, CancellationToken token = {})
    {
        return Quorbel::InvokeAsync(disp, std::move(token), [] {});
    }
};

} // namespace Quorbel
