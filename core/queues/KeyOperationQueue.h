#pragma once

#include "core/async/CancellationToken.h"
#include "core/async/WhenAll.h"
#include "core/extensions/TarvolaAliases.h"
#include "core/queues/IOperationQueue.h"
#include "core/queues/OperationQueue.h"
#include "core/queues/OperationRule.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quorbel::Operation {

// One operation queue per key, all under one shared rule table, so that the
// rules act among the operations of one key while different keys run side by
// side. A queue whose key has gone quiet is handed to the next new key, and
// at most OperationQueuePoolSize further idle queues are kept.
//
// One thread, like the queues: the pool takes no lock.
template<typename TKey, typename TOperation>
class KeyOperationQueue : public IOperationQueue {
public:
    using Queue = OperationQueue<TOperation>;
    using Rule = OperationRule<TOperation>;

    static constexpr std::int32_t OperationQueuePoolSize = 10;

    KeyOperationQueue() = default;
    KeyOperationQueue(const KeyOperationQueue&) = delete;
    KeyOperationQueue& operator=(const KeyOperationQueue&) = delete;

    // The shared rule of the kind, created with the defaults on first request;
    // a change governs every queue of the pool, present and future.
    Rule& GetRule(TOperation opType) { return m_rules->try_emplace(opType).first->second; }

    const std::shared_ptr<OperationRuleTable<TOperation>>& OperationRules() const { return m_rules; }
    const std::unordered_map<TKey, std::shared_ptr<Queue>>& OperationQueueDictionary() const { return m_queues; }

    // The queue of key: its own, else an idle one taken from another key,
    // else a new one. Idle means not paused, not stopped, and holding no
    // operation at all, running or waiting, so no queued operation ever
    // changes its key. A null key fails with std::invalid_argument.
    std::shared_ptr<Queue> GetOperationQueueFromPool(const TKey& key)
    {
        if (Quorbel::Detail::IsNullKey(key))
            throw std::invalid_argument("key: a keyed operation needs a key");
        if (const auto found = m_queues.find(key); found != m_queues.end())
            return found->second;

        std::vector<TKey> idle;
        for (const auto& [queueKey, queue] : m_queues) {
            if (queue->Status() == OperationQueueStatus::Waiting && queue->WaitingOperations().empty())
                idle.push_back(queueKey);
        }
        if (idle.empty()) {
            auto queue = std::make_shared<Queue>(m_rules, m_isPaused, m_isStoped);
            m_queues.emplace(key, queue);
            return queue;
        }
        auto reused = m_queues.extract(idle.front());
        reused.key() = key;
        const auto queue = reused.mapped();
        m_queues.insert(std::move(reused));
        // Of the other idle queues the first OperationQueuePoolSize stay.
        for (std::size_t i = 1 + OperationQueuePoolSize; i < idle.size(); ++i)
            m_queues.erase(idle[i]);
        return queue;
    }

    template<typename F>
        requires std::is_invocable_v<F&, CancellationToken>
    auto AddAsync(const TKey& key, TOperation opType, CancellationToken token, F func)
    {
        return GetOperationQueueFromPool(key)->AddAsync(opType, std::move(token), std::move(func));
    }

    template<typename F>
        requires std::is_invocable_v<F&, CancellationToken>
    void Add(const TKey& key, TOperation opType, CancellationToken token, F func)
    {
        GetOperationQueueFromPool(key)->Add(opType, std::move(token), std::move(func));
    }

    // Runing when any queue runs, else Paused when any is paused, else
    // Stopped when any is stopped, else Waiting (also for an empty pool). The
    // pool's own flags play no part.
    OperationQueueStatus Status() const override
    {
        bool paused = false;
        bool stopped = false;
        for (const auto& entry : m_queues) {
            switch (entry.second->Status()) {
            case OperationQueueStatus::Runing:
                return OperationQueueStatus::Runing;
            case OperationQueueStatus::Paused:
                paused = true;
                break;
            case OperationQueueStatus::Stopped:
                stopped = true;
                break;
            case OperationQueueStatus::Waiting:
                break;
            }
        }
        if (paused)
            return OperationQueueStatus::Paused;
        return stopped ? OperationQueueStatus::Stopped : OperationQueueStatus::Waiting;
    }

    // Pauses every queue; queues made while paused start paused.
    QCoro::Task<void> PauseAsync(bool cancelRuningTasks) override
    {
        m_isPaused = true;
        std::vector<QCoro::Task<void>> tasks;
        for (const auto& queue : Queues())
            tasks.push_back(queue->PauseAsync(cancelRuningTasks));
        return WhenAll(std::move(tasks));
    }

    // Clears both flags and starts every queue; one that fails to start does
    // not keep the others from starting.
    void Start() override
    {
        m_isStoped = false;
        m_isPaused = false;
        TarvolaAliases::TryPerformAction(Queues(), [](const std::shared_ptr<Queue>& queue) { queue->Start(); });
    }

    // Terminates every queue; queues made while stopped start stopped.
    QCoro::Task<void> TerminateAsync() override
    {
        m_isStoped = true;
        std::vector<QCoro::Task<void>> tasks;
        for (const auto& queue : Queues())
            tasks.push_back(queue->TerminateAsync());
        return WhenAll(std::move(tasks));
    }

private:
    // A snapshot: starting or cancelling runs code that may add keys.
    std::vector<std::shared_ptr<Queue>> Queues() const
    {
        std::vector<std::shared_ptr<Queue>> queues;
        queues.reserve(m_queues.size());
        for (const auto& entry : m_queues)
            queues.push_back(entry.second);
        return queues;
    }

    std::unordered_map<TKey, std::shared_ptr<Queue>> m_queues;
    std::shared_ptr<OperationRuleTable<TOperation>> m_rules = std::make_shared<OperationRuleTable<TOperation>>();
    bool m_isPaused = false;
    bool m_isStoped = false;
};

} // namespace Quorbel::Operation
