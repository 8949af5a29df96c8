#pragma once

#include "core/async/OperationCanceledException.h"
#include "core/async/ResumeContext.h"

#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Quorbel {

// Raised in the tasks of a completion source that was dropped, by every one
// of its copies, before anyone completed it: a waiter fails loudly instead of
// hanging for ever.
class AbandonedOperationException : public std::runtime_error {
public:
    AbandonedOperationException() : std::runtime_error("The operation was abandoned before it completed.") {}
};

namespace Detail {

struct VoidResult {};

template<typename T>
class CompletionState : public std::enable_shared_from_this<CompletionState<T>> {
public:
    using Stored = std::conditional_t<std::is_void_v<T>, VoidResult, T>;

    template<typename... Args>
    bool TrySetValue(Args&&... args)
    {
        std::unique_lock lock(m_mutex);
        if (m_done)
            return false;
        m_outcome.template emplace<1>(std::forward<Args>(args)...);
        return Finish(lock);
    }

    bool TrySetException(std::exception_ptr error)
    {
        std::unique_lock lock(m_mutex);
        if (m_done)
            return false;
        m_outcome.template emplace<2>(std::move(error));
        return Finish(lock);
    }

    bool IsCompleted() const
    {
        std::lock_guard lock(m_mutex);
        return m_done;
    }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<CompletionState> state) : m_state(std::move(state)) {}
        bool await_ready() const { return m_state->IsCompleted(); }
        bool await_suspend(std::coroutine_handle<> handle)
        {
            std::lock_guard lock(m_state->m_mutex);
            if (m_state->m_done)
                return false;
            m_state->m_waiters.push_back({handle, ResumeContext::Current()});
            return true;
        }
        T await_resume() { return m_state->Result(); }

    private:
        std::shared_ptr<CompletionState> m_state;
    };

private:
    struct Waiter {
        std::coroutine_handle<> handle;
        ResumeContext context;
    };

    // The outcome is written once, under the lock, before m_done is set; after
    // that it is only read, so Result needs no lock.
    T Result()
    {
        if (m_outcome.index() == 2)
            std::rethrow_exception(std::get<2>(m_outcome));
        if constexpr (std::is_void_v<T>)
            return;
        else if constexpr (std::is_copy_constructible_v<T>)
            return std::get<1>(m_outcome);
        else
            return std::move(std::get<1>(m_outcome));
    }

    bool Finish(std::unique_lock<std::mutex>& lock)
    {
        m_done = true;
        auto waiters = std::move(m_waiters);
        // A waiter that resumes inline may drop the last task of this state.
        const auto keepAlive = this->shared_from_this();
        lock.unlock();
        for (const auto& waiter : waiters)
            waiter.context.Resume(waiter.handle);
        return true;
    }

    mutable std::mutex m_mutex;
    bool m_done = false;
    std::variant<std::monostate, Stored, std::exception_ptr> m_outcome;
    std::vector<Waiter> m_waiters;
};

template<typename T>
QCoro::Task<T> AwaitCompletion(std::shared_ptr<CompletionState<T>> state)
{
    if constexpr (std::is_void_v<T>)
        co_await typename CompletionState<T>::Awaiter(std::move(state));
    else
        co_return co_await typename CompletionState<T>::Awaiter(std::move(state));
}

// Held by the copies of one source; the last one to go abandons the state.
template<typename T>
class CompletionOwner {
public:
    CompletionOwner() : state(std::make_shared<CompletionState<T>>()) {}
    ~CompletionOwner() { state->TrySetException(std::make_exception_ptr(AbandonedOperationException())); }
    CompletionOwner(const CompletionOwner&) = delete;
    CompletionOwner& operator=(const CompletionOwner&) = delete;

    const std::shared_ptr<CompletionState<T>> state;
};

} // namespace Detail

// The producer side of a task: whoever holds it ends the task once, with a
// value, a failure or a cancellation (OperationCanceledException). Copies share
// one task. Thread-safe; a coroutine awaiting Task() continues on its own
// thread when that thread runs an event loop (see ResumeContext).
template<typename T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : m_owner(std::make_shared<Detail::CompletionOwner<T>>()) {}

    // A new task over the shared outcome; each may be awaited by one coroutine,
    // and any number of them may be taken. A task taken after the outcome is
    // set has already ended.
    QCoro::Task<T> Task() const { return Detail::AwaitCompletion<T>(m_owner->state); }

    template<typename U = T>
        requires std::is_void_v<U>
    bool TrySetResult() const
    {
        return m_owner->state->TrySetValue();
    }

    template<typename U>
        requires(!std::is_void_v<T> && std::is_constructible_v<T, U &&>)
    bool TrySetResult(U&& value) const
    {
        return m_owner->state->TrySetValue(std::forward<U>(value));
    }

    bool TrySetException(std::exception_ptr error) const
    {
        if (!error)
            throw std::invalid_argument("TrySetException: no error given");
        return m_owner->state->TrySetException(std::move(error));
    }

    bool TrySetCanceled() const
    {
        return m_owner->state->TrySetException(std::make_exception_ptr(OperationCanceledException()));
    }

    bool IsCompleted() const { return m_owner->state->IsCompleted(); }

private:
    std::shared_ptr<Detail::CompletionOwner<T>> m_owner;
};

} // namespace Quorbel
