#pragma once

#include "core/async/CancellationToken.h"
#include "core/async/OperationCanceledException.h"
#include "core/async/TaskCompletionSource.h"
#include "core/async/TaskOutcome.h"
#include "core/async/WhenAll.h"
#include "core/extensions/TarvolaAliases.h"
#include "core/queues/IKeyOperationManager.h"
#include "core/queues/OperationInfo.h"
#include "core/queues/QueueTaskHelpers.h"

#include <QCoro/QCoroTask>

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quorbel::Operation {

// The registry of the operations that run now, at most one per key, each with
// a status record of type TStatus. While an operation runs, anyone can read
// its status, wait for it, or stop its entry.
//
// A start for a key that already runs joins the running operation: it waits
// for it and ends as it ends, and never disturbs it. Every entry guards
// itself: the final stop of an operation, and the cancellation registered for
// it, end that operation's entry only, never a later one of the same key.
//
// Thread-safe: cancellations reach the container on the cancelling thread. No
// lock is held while a function runs, an observer is completed or a
// cancellation registration is released.
template<typename TKey, typename TStatus>
class KeyOperationContainer : public IKeyOperationManager<TKey, TStatus> {
    static_assert(std::is_default_constructible_v<TStatus>, "the container creates the status records");

public:
    KeyOperationContainer() = default;
    KeyOperationContainer(const KeyOperationContainer&) = delete;
    KeyOperationContainer& operator=(const KeyOperationContainer&) = delete;

    // Registers key with a new status record without cancellation source.
    // A key that is registered fails with std::invalid_argument.
    void StartOperation(const TKey& key)
    {
        RequireKey(key);
        std::lock_guard lock(m_lock);
        if (m_container.contains(key))
            throw std::invalid_argument("key: an operation with the same key is running");
        m_container.emplace(key, Entry{std::make_shared<TStatus>(), {}, {}});
    }

    // Runs func as the operation of key, with the token of a cancellation
    // source linked to token; cancelling either ends the entry at once (its
    // observers end cancelled) while func runs on to its own end. A token
    // cancelled already ends the task cancelled without calling func.
    template<typename F>
        requires std::is_invocable_v<F&, CancellationToken>
    QCoro::Task<Detail::TaskResultT<F, CancellationToken>> StartOperationAsync(TKey key, CancellationToken token, F func)
    {
        using T = Detail::TaskResultT<F, CancellationToken>;
        return RunAsync<T>(std::move(key), std::move(token), std::function<QCoro::Task<T>(CancellationToken)>(std::move(func)));
    }

    // The same without token: the status has no cancellation source.
    template<typename F>
        requires std::is_invocable_v<F&>
    QCoro::Task<Detail::TaskResultT<F>> StartOperationAsync(TKey key, F func)
    {
        using T = Detail::TaskResultT<F>;
        return RunAsync<T>(std::move(key), std::nullopt,
                           [func = std::move(func)](CancellationToken) mutable { return func(); });
    }

    // Ends when the operation of key ends, as it ends; a key that is not
    // registered gives a task that has ended already.
    QCoro::Task<void> GetOperationTask(const TKey& key)
    {
        RequireKey(key);
        std::lock_guard lock(m_lock);
        const auto found = m_container.find(key);
        if (found == m_container.end())
            return Detail::CompletedTask();
        return Discard(Observe(found->second));
    }

    // Ends when every operation registered now has ended: failed when one
    // failed, else cancelled when one was cancelled.
    QCoro::Task<void> JoinAllTasks()
    {
        std::vector<QCoro::Task<void>> tasks;
        {
            std::lock_guard lock(m_lock);
            for (auto& entry : m_container)
                tasks.push_back(Discard(Observe(entry.second)));
        }
        return WhenAll(std::move(tasks));
    }

    // End the entry of key, whichever operation it belongs to: cancelled, with
    // a value, or with a failure. A key that is not registered: nothing.
    void StopOperation(const TKey& key) { Stop(RequireKey(key), nullptr, Outcome::Cancelled()); }
    void StopOperation(const TKey& key, std::any value) { Stop(RequireKey(key), nullptr, Outcome::Value(std::move(value))); }
    void StopOperation(const TKey& key, std::exception_ptr exception)
    {
        if (!exception)
            throw std::invalid_argument("exception: a stop with a failure needs the failure");
        Stop(RequireKey(key), nullptr, Outcome::Failed(std::move(exception)));
    }

    std::shared_ptr<TStatus> GetOperationInfo(const TKey& key) const override
    {
        if (Quorbel::Detail::IsNullKey(key))
            return nullptr;
        std::lock_guard lock(m_lock);
        const auto found = m_container.find(key);
        return found == m_container.end() ? nullptr : found->second.status;
    }

private:
    struct Entry {
        std::shared_ptr<TStatus> status;
        std::optional<TaskCompletionSource<std::any>> observer;
        CancellationTokenRegistration registration;
    };

    struct Outcome {
        static Outcome Cancelled() { return {}; }
        static Outcome Value(std::any value) { return {std::move(value), {}, true}; }
        static Outcome Failed(std::exception_ptr error) { return {{}, std::move(error), false}; }

        std::any value;
        std::exception_ptr error;
        bool hasValue = false;
    };

    static const TKey& RequireKey(const TKey& key)
    {
        if (Quorbel::Detail::IsNullKey(key))
            throw std::invalid_argument("key: a keyed operation needs a key");
        return key;
    }

    static QCoro::Task<void> Discard(QCoro::Task<std::any> task) { co_await task; }

    // The task of the entry's single observer, made on first request. Under the lock.
    static QCoro::Task<std::any> Observe(Entry& entry)
    {
        if (!entry.observer)
            entry.observer.emplace();
        return entry.observer->Task();
    }

    template<typename T>
    QCoro::Task<T> RunAsync(TKey key, std::optional<CancellationToken> token,
                            std::function<QCoro::Task<T>(CancellationToken)> func)
    {
        static_assert(std::is_void_v<T> || std::is_copy_constructible_v<T>,
                      "the observers of an operation share its result");
        if (token)
            token->ThrowIfCancellationRequested();
        RequireKey(key);
        std::optional<QCoro::Task<std::any>> running;
        const std::shared_ptr<TStatus> status = Register(key, token, running);
        if (!status) {
            auto joining = JoinAsync<T>(std::move(*running), std::move(token));
            co_return co_await joining;
        }
        // The container may be destroyed while the operation runs: its
        // caller still gets the outcome, the container is not touched.
        const std::weak_ptr<const char> alive = m_alive;
        try {
            const auto& source = status->CancellationSource();
            auto task = func(source ? source->Token() : CancellationToken::None());
            if constexpr (std::is_void_v<T>) {
                co_await task;
                if (!alive.expired())
                    Stop(key, status.get(), Outcome::Value({}));
            } else {
                T value = co_await task;
                if (!alive.expired())
                    Stop(key, status.get(), Outcome::Value(std::any(value)));
                co_return value;
            }
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            if (!alive.expired())
                Stop(key, status.get(),
                     TaskOutcome<>::IsCancellation(error) ? Outcome::Cancelled() : Outcome::Failed(error));
            std::rethrow_exception(error);
        }
    }

    // Registers a new entry for key and answers its status, or, when key runs
    // already, answers null and hands out the running operation's task.
    std::shared_ptr<TStatus> Register(const TKey& key, const std::optional<CancellationToken>& token,
                                      std::optional<QCoro::Task<std::any>>& running)
    {
        auto status = std::make_shared<TStatus>();
        if (token)
            status->SetCancellationSource(CancellationTokenSource::CreateLinkedTokenSource({*token}));
        {
            std::lock_guard lock(m_lock);
            if (const auto found = m_container.find(key); found != m_container.end()) {
                running.emplace(Observe(found->second));
                return nullptr;
            }
            m_container.emplace(key, Entry{status, {}, {}});
        }
        if (!status->CanBeCanceled())
            return status;
        // Registered outside the lock: a source cancelled already runs the
        // callback at once, and it takes the lock itself.
        const std::weak_ptr<TStatus> weak = status;
        CancellationTokenRegistration registration = status->CancellationSource()->Token().Register([this, key, weak] {
            if (const auto alive = weak.lock())
                Stop(key, alive.get(), Outcome::Cancelled());
        });
        {
            std::lock_guard lock(m_lock);
            const auto found = m_container.find(key);
            if (found != m_container.end() && found->second.status == status)
                found->second.registration = std::move(registration);
        }
        // An entry that ended meanwhile leaves the registration here, released
        // outside the lock.
        return status;
    }

    template<typename T>
    static QCoro::Task<T> JoinAsync(QCoro::Task<std::any> running, std::optional<CancellationToken> token)
    {
        const TaskCompletionSource<std::any> joined;
        CancellationTokenRegistration registration;
        if (token)
            registration = token->Register([joined] { joined.TrySetCanceled(); });
        auto relay = Detail::RelayInto(std::move(running), joined);
        auto waiting = joined.Task();
        std::any value = co_await waiting;
        if constexpr (!std::is_void_v<T>) {
            if (const T* const result = std::any_cast<T>(&value))
                co_return *result;
            throw std::logic_error("the running operation of this key yields a value of another type");
        }
    }

    // Ends the entry of key when it is expected's (any entry when expected is
    // null).
    void Stop(const TKey& key, const TStatus* expected, Outcome outcome)
    {
        std::optional<TaskCompletionSource<std::any>> observer;
        CancellationTokenRegistration registration;
        {
            std::lock_guard lock(m_lock);
            const auto found = m_container.find(key);
            if (found == m_container.end() || (expected && found->second.status.get() != expected))
                return;
            observer = std::move(found->second.observer);
            registration = std::move(found->second.registration);
            m_container.erase(found);
        }
        // Waits for the callback if it runs on another thread now; that
        // callback finds the entry gone. From inside the callback it does not wait.
        registration.Dispose();
        if (!observer)
            return;
        if (outcome.hasValue)
            observer->TrySetResult(std::move(outcome.value));
        else if (outcome.error)
            observer->TrySetException(outcome.error);
        else
            observer->TrySetCanceled();
    }

    mutable std::recursive_mutex m_lock;
    std::unordered_map<TKey, Entry> m_container;
    // Held by the container alone: it expires when the container is destroyed.
    const std::shared_ptr<const char> m_alive = std::make_shared<const char>();
};

} // namespace Quorbel::Operation
