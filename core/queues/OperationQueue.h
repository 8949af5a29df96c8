#pragma once

#include "core/async/CancellationToken.h"
#include "core/async/OperationCanceledException.h"
#include "core/async/TaskCompletionSource.h"
#include "core/async/TaskOutcome.h"
#include "core/async/WhenAll.h"
#include "core/extensions/TarvolaAliases.h"
#include "core/extensions/TaskExtension.h"
#include "core/queues/IOperationQueue.h"
#include "core/queues/OperationInfo.h"
#include "core/queues/OperationRule.h"
#include "core/queues/QueueTaskHelpers.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quorbel::Operation {

// Runs asynchronous operations one after another or side by side under a rule
// per kind of operation (OperationRule): how many run at once, which kinds a
// new one waits for, which kinds it asks to cancel. Each operation is a kind,
// the caller's token and a function from a cancellation token to a task; it
// runs with a token of its own, linked to the caller's, so the queue can
// cancel it alone.
//
// No polling: a waiting operation is tested again when an operation ends and
// on Start. Admission is synchronous: an operation that may start has its
// function called, up to its first suspension, before AddAsync or the
// admitting scan returns.
//
// One thread: the queue takes no lock. Its bookkeeping runs on the thread that
// adds the operations (the UI thread in this program), and it continues there
// after each operation's task ends, whichever thread that task ends on. The
// queue must outlive the operations added to it.
template<typename TOperation>
class OperationQueue : public IOperationQueue {
public:
    using Rule = OperationRule<TOperation>;
    using RuleTable = OperationRuleTable<TOperation>;

    // The record of one added operation.
    class QueueOperationInfo : public OperationInfo {
    public:
        QueueOperationInfo(const CancellationToken& token, TOperation operType) : Type(operType)
        {
            SetCancellationSource(CancellationTokenSource::CreateLinkedTokenSource({token}));
        }

        CancellationToken Token() const { return CancellationSource()->Token(); }

        // Ends once, with the operation's outcome; the caller's task follows it.
        const TaskCompletionSource<void> TaskSource;
        // The start signal: set when the operation is admitted, cancelled when
        // it is cancelled while waiting under FastCancellation.
        const TaskCompletionSource<void> WaitingTaskSource;
        const TOperation Type;
    };
    using Record = std::shared_ptr<QueueOperationInfo>;

    OperationQueue() : m_rules(std::make_shared<RuleTable>()) {}

    // A queue of a pool: the pool's shared rule table and its flags.
    OperationQueue(std::shared_ptr<RuleTable> operationRules, bool isPauesd, bool isStoped)
        : m_rules(RequireTable(std::move(operationRules))), m_isPaused(isPauesd || isStoped), m_isStoped(isStoped)
    {
    }

    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    const std::shared_ptr<RuleTable>& OperationRules() const { return m_rules; }
    void SetOperationRules(std::shared_ptr<RuleTable> rules) { m_rules = RequireTable(std::move(rules)); }

    bool IsPaused() const { return m_isPaused; }
    void SetIsPaused(bool value) { m_isPaused = value; }
    bool IsStoped() const { return m_isStoped; }
    // Writes the value into both flags: stopping pauses as well.
    void SetIsStoped(bool value)
    {
        m_isStoped = value;
        m_isPaused = value;
    }

    // The operations whose function has been called and whose task has not
    // yet finished, and those not yet started, oldest first.
    const std::vector<Record>& RuningOperations() const { return m_running; }
    const std::vector<Record>& WaitingOperations() const { return m_waiting; }

    OperationQueueStatus Status() const override
    {
        if (m_isStoped)
            return OperationQueueStatus::Stopped;
        if (m_isPaused)
            return OperationQueueStatus::Paused;
        return m_running.empty() ? OperationQueueStatus::Waiting : OperationQueueStatus::Runing;
    }

    // The kind's rule, created with the defaults on first request. Changing
    // the returned rule takes effect at the next admission test.
    Rule& GetRule(TOperation opType) { return m_rules->try_emplace(opType).first->second; }

    // Queues func and ends as it ends: with its result, its failure, or
    // cancelled. An absent func gives the default value at once and a token
    // cancelled already a cancelled task; neither queues anything.
    template<typename F>
        requires std::is_invocable_v<F&, CancellationToken>
    QCoro::Task<Detail::TaskResultT<F, CancellationToken>> AddAsync(TOperation opType, CancellationToken token, F func)
    {
        using T = Detail::TaskResultT<F, CancellationToken>;
        if (Quorbel::Detail::IsAbsent(func))
            return DefaultResult<T>();
        return QueueAsync<T>(opType, std::move(token), std::function<QCoro::Task<T>(CancellationToken)>(std::move(func)));
    }

    // AddAsync without a task for the caller: neither the failure nor the
    // cancellation of the operation reaches anyone.
    template<typename F>
        requires std::is_invocable_v<F&, CancellationToken>
    void Add(TOperation opType, CancellationToken token, F func)
    {
        auto completion = TaskExtension::CompletionTaskAsync(AddAsync(opType, std::move(token), std::move(func)));
    }

    void Start() override
    {
        SetIsStoped(false);
        TryExecuteAll();
    }

    // Pauses; a queue that is paused already returns a completed task and
    // cancels nothing. The task ends when the operations running now have
    // ended, failed if one of them failed, cancelled if one was cancelled.
    // Waiting operations stay queued.
    QCoro::Task<void> PauseAsync(bool cancelRuningTasks) override
    {
        if (m_isPaused)
            return Detail::CompletedTask();
        m_isPaused = true;
        auto combined = RunningEnded();
        if (cancelRuningTasks)
            TarvolaAliases::TryPerformAction(m_running, [this](const Record& info) { RequestCancel(info); });
        return combined;
    }

    // Stops (both flags set, also on a queue stopped already) and cancels the
    // running operations, then the waiting ones. A failure while cancelling a
    // running operation is ignored; one while cancelling a waiting operation
    // ends the returned task, and the waiting operations after it are left.
    QCoro::Task<void> TerminateAsync() override
    {
        SetIsStoped(true);
        auto combined = RunningEnded();
        TarvolaAliases::TryPerformAction(m_running, [this](const Record& info) { RequestCancel(info); });
        try {
            TarvolaAliases::PerformAction(m_waiting, [this](const Record& info) { RequestCancel(info); });
        } catch (...) {
            return TaskExtension::TaskFromException(std::current_exception());
        }
        return combined;
    }

    // Cancels one operation: nothing for one that has ended; a waiting one
    // under FastCancellation ends cancelled at once; otherwise its token is
    // cancelled. Returns the task of its outcome.
    QCoro::Task<void> CancelOperation(const Record& info)
    {
        RequestCancel(info);
        return info->TaskSource.Task();
    }

private:
    using ErasedWork = std::function<QCoro::Task<void>(CancellationToken)>;

    static std::shared_ptr<RuleTable> RequireTable(std::shared_ptr<RuleTable> table)
    {
        if (!table)
            throw std::invalid_argument("operationRules: an operation queue needs a rule table");
        return table;
    }

    template<typename T>
    static QCoro::Task<T> DefaultResult()
    {
        if constexpr (std::is_void_v<T>) {
            co_return;
        } else {
            static_assert(std::is_default_constructible_v<T>, "an absent function yields the default value");
            co_return T{};
        }
    }

    template<typename T>
    static QCoro::Task<void> RunAndKeep(std::function<QCoro::Task<T>(CancellationToken)> func,
                                        std::shared_ptr<std::optional<T>> slot, CancellationToken token)
    {
        auto task = func(token);
        slot->emplace(co_await task);
    }

    static QCoro::Task<void> RunWork(const ErasedWork& func, CancellationToken token)
    {
        // A function that throws instead of returning a task fails this task.
        auto task = func(token);
        co_await task;
    }

    // Only members touched before the first suspension: after it the queue is
    // never touched again, so a caller's task may outlive a dropped pool queue.
    template<typename T>
    QCoro::Task<T> QueueAsync(TOperation opType, CancellationToken token, std::function<QCoro::Task<T>(CancellationToken)> func)
    {
        token.ThrowIfCancellationRequested();
        const auto info = std::make_shared<QueueOperationInfo>(token, opType);
        if constexpr (std::is_void_v<T>) {
            auto life = Enqueue(info, std::move(func));
            auto outcome = info->TaskSource.Task();
            co_await outcome;
        } else {
            auto slot = std::make_shared<std::optional<T>>();
            auto life = Enqueue(info, [func = std::move(func), slot](CancellationToken operationToken) {
                return RunAndKeep<T>(func, slot, std::move(operationToken));
            });
            auto outcome = info->TaskSource.Task();
            co_await outcome;
            co_return std::move(**slot);
        }
    }

    // The life of one operation, from the waiting list to its delivery.
    QCoro::Task<void> Enqueue(Record info, ErasedWork func)
    {
        // The queue may be destroyed while an operation waits or runs, and a
        // caller may let its last owner go when its operation ends: after each
        // suspension nothing of the queue is touched unless it still exists.
        const std::weak_ptr<const char> alive = m_alive;
        m_waiting.push_back(info);
        std::exception_ptr failure;
        try {
            if (!TryExecute(info)) {
                auto admitted = info->WaitingTaskSource.Task();
                co_await admitted;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (alive.expired()) {
            info->TaskSource.TrySetCanceled();
            co_return;
        }
        RemoveWaiting(info);
        if (!failure) {
            try {
                if (GetRule(info->Type).FastCancellation && info->Token().IsCancellationRequested())
                    throw OperationCanceledException();
                m_running.push_back(info);
                auto running = RunWork(func, info->Token());
                auto work = Detail::ResumeOnCallerContext(std::move(running));
                co_await work;
            } catch (...) {
                failure = std::current_exception();
            }
        }
        // Delivered before the record leaves the running set: a caller that
        // reacts at once still sees it running, and the scan below admits
        // whatever the caller added.
        if (!failure)
            info->TaskSource.TrySetResult();
        else if (TaskOutcome<>::IsCancellation(failure))
            info->TaskSource.TrySetCanceled();
        else
            info->TaskSource.TrySetException(failure);
        if (alive.expired())
            co_return;
        RemoveRunning(info);
        TryExecuteAll();
    }

    bool IsWaiting(const Record& info) const { return std::find(m_waiting.begin(), m_waiting.end(), info) != m_waiting.end(); }

    // Whether an operation of a kind in opArr is in arr, looking no further
    // than stopInfo.
    static bool Contains(const std::vector<Record>& arr, const std::vector<TOperation>& opArr, const Record& stopInfo)
    {
        if (opArr.empty())
            return false;
        for (const auto& record : arr) {
            if (record == stopInfo)
                return false;
            if (Matches(record, opArr))
                return true;
        }
        return false;
    }

    // Asks every operation of a kind in opArr, up to stopInfo, to cancel, and
    // answers whether there was one. The matches are collected first: a
    // cancellation can run code that changes the lists.
    bool Cancel(const std::vector<Record>& arr, const std::vector<TOperation>& opArr, const Record& stopInfo)
    {
        if (opArr.empty())
            return false;
        std::vector<Record> matching;
        for (const auto& record : arr) {
            if (record == stopInfo)
                break;
            if (Matches(record, opArr))
                matching.push_back(record);
        }
        for (const auto& record : matching)
            RequestCancel(record);
        return !matching.empty();
    }

    static std::int32_t Count(const std::vector<Record>& arr, const std::vector<TOperation>& opArr)
    {
        if (opArr.empty())
            return static_cast<std::int32_t>(arr.size());
        return static_cast<std::int32_t>(
            std::count_if(arr.begin(), arr.end(), [&](const Record& record) { return Matches(record, opArr); }));
    }

    static bool Matches(const Record& record, const std::vector<TOperation>& opArr)
    {
        return std::find(opArr.begin(), opArr.end(), record->Type) != opArr.end();
    }

    // Whether the record may start now; admits it if so. A record that was
    // admitted already (by a scan run from inside this very test) is not
    // admitted twice.
    bool TryExecute(const Record& info)
    {
        const auto rules = m_rules; // the table stays alive whatever the test runs
        if (info->WaitingTaskSource.IsCompleted() || !IsWaiting(info))
            return false;
        // Asked before the pause and Await are looked at: an operation that
        // supersedes older ones does so the moment it is queued. Asked only
        // once the queue starts again, an older one admitted first could run
        // to its end before this one is tested at all.
        const Rule& rule = GetRule(info->Type);
        const bool cancelledRunning = Cancel(m_running, rule.CancelRuning, info);
        const bool cancelledWaiting = Cancel(m_waiting, rule.CancelWaiting, info);
        if ((cancelledRunning || cancelledWaiting) && rule.AwaiteCancellation)
            return false;
        // The cancellations may have run code that changed the queue.
        if (!MayStart(info))
            return false;
        if (rule.Concurrency > 0 && Count(m_running, rule.Concurrent) >= rule.Concurrency)
            return false;
        ++m_version;
        info->WaitingTaskSource.TrySetResult();
        return true;
    }

    bool MayStart(const Record& info)
    {
        if (m_isPaused || info->WaitingTaskSource.IsCompleted() || !IsWaiting(info))
            return false;
        const Rule& rule = GetRule(info->Type);
        return !Contains(m_running, rule.Await, info) && !Contains(m_waiting, rule.Await, info);
    }

    // Tests the waiting operations from the oldest; after anything changed the
    // waiting list (an admission, a removal) it starts again at the oldest.
    void TryExecuteAll()
    {
        for (std::size_t i = 0; i < m_waiting.size();) {
            const Record record = m_waiting[i];
            const std::uint64_t version = m_version;
            TryExecute(record);
            i = m_version == version ? i + 1 : 0;
        }
    }

    void RequestCancel(const Record& info)
    {
        if (info->TaskSource.IsCompleted())
            return;
        if (!info->WaitingTaskSource.IsCompleted() && GetRule(info->Type).FastCancellation)
            info->WaitingTaskSource.TrySetCanceled();
        else
            CancellationTokenSource(*info->CancellationSource()).Cancel(); // a copy shares the source
    }

    QCoro::Task<void> RunningEnded() const
    {
        std::vector<QCoro::Task<void>> tasks;
        tasks.reserve(m_running.size());
        for (const auto& record : m_running)
            tasks.push_back(record->TaskSource.Task());
        return WhenAll(std::move(tasks));
    }

    void RemoveWaiting(const Record& info)
    {
        const auto found = std::find(m_waiting.begin(), m_waiting.end(), info);
        if (found != m_waiting.end()) {
            m_waiting.erase(found);
            ++m_version;
        }
    }

    void RemoveRunning(const Record& info)
    {
        const auto found = std::find(m_running.begin(), m_running.end(), info);
        if (found != m_running.end())
            m_running.erase(found);
    }

    std::vector<Record> m_running;
    std::vector<Record> m_waiting;
    // Held by the queue alone: it expires when the queue is destroyed.
    const std::shared_ptr<const char> m_alive = std::make_shared<const char>();
    std::shared_ptr<RuleTable> m_rules;
    bool m_isPaused = false;
    bool m_isStoped = false;
    // Counts the changes of the waiting list and the admissions, so that a
    // scan notices what the code it ran has changed.
    std::uint64_t m_version = 0;
};

} // namespace Quorbel::Operation
