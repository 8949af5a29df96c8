#pragma once

#include "core/async/CancellationToken.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "core/async/TaskCompletionSource.h"

#include <QList>

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>

namespace Quorbel::Shop {

// One request that many callers share: the first Join starts it, and every
// caller, later ones too, receives its one outcome (a value or the failure
// it raised) until the holder is dropped.
//
// The request runs without any caller's cancellation token: a caller whose
// token is cancelled gives up only its own wait, so one page leaving never
// becomes every later page's outcome.
template <typename T>
class SharedRequest {
public:
    bool Started() const { return m_state->started; }

    // start() makes the request's task; it is called once, by the first Join.
    template <typename Start>
    QCoro::Task<T> Join(Start start, CancellationToken token)
    {
        const std::shared_ptr<State> state = m_state;
        if (!state->started) {
            state->started = true;
            auto request = start();
            auto running = Run(state, std::move(request));
            FireAndForget(std::move(running)); // runs to its end whoever stops waiting
        }
        if (state->done) {
            if (state->error)
                std::rethrow_exception(state->error);
            co_return T(*state->value); // a copy: co_return would move the held value out
        }
        token.ThrowIfCancellationRequested();
        const TaskCompletionSource<T> wait;
        state->waiters.append(wait);
        const CancellationTokenRegistration registration = token.Register(
            [wait] { wait.TrySetException(std::make_exception_ptr(OperationCanceledException())); });
        auto waiting = wait.Task();
        co_return co_await waiting;
    }

private:
    struct State {
        bool started = false;
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
        QList<TaskCompletionSource<T>> waiters;
    };

    static QCoro::Task<void> Run(std::shared_ptr<State> state, QCoro::Task<T> request)
    {
        try {
            T value = co_await request;
            state->value = value;
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
        for (const auto& waiter : std::exchange(state->waiters, {})) {
            if (state->error)
                waiter.TrySetException(state->error);
            else
                waiter.TrySetResult(*state->value);
        }
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace Quorbel::Shop
