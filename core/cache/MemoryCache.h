#pragma once

#include "core/async/CancellationToken.h"
#include "core/cache/ICache.h"
#include "core/cache/MemoryCacheItem.h"
#include "core/collections/Reference.h"
#include "core/extensions/TarvolaAliases.h"
#include "core/extensions/TaskExtension.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quorbel::IO {

// An in-memory table from keys to values that it holds weakly: a value is
// found only while something else keeps it alive, and the cache never
// prolongs its life. Entries whose value has gone are dropped when their key
// is looked up, by AllKeys, and by a sweep of the whole table that runs
// whenever the table has doubled since the last one, so the table stays
// within twice its live entries and an access costs constant time on average.
//
// The asynchronous forms run the synchronous ones at once and return a task
// that has ended already; their token is not consulted. One thread at a time;
// no lock.
template<typename TKey, typename TValue, typename TItem>
class MemoryCache : public ICache<TKey, std::shared_ptr<TValue>> {
    static_assert(std::is_base_of_v<MemoryCacheItem<TKey, TValue>, TItem>, "an item holds its value by Reference");

public:
    using ValuePointer = std::shared_ptr<TValue>;

    // The live value of key, or null. A null key fails with std::invalid_argument.
    virtual ValuePointer GetObject(const TKey& key) { return Lookup(key).second; }

    // Stores value weakly under key; a null key stores nothing. An entry that
    // is alive keeps its item (and so its other fields); a gone one is
    // replaced.
    virtual void SetObject(const TKey& key, ValuePointer value)
    {
        SweepIfDue();
        if (Quorbel::Detail::IsNullKey(key))
            return;
        auto [entry, added] = ItemTable.try_emplace(key);
        if (!added && !entry->second.Value.IsAlive())
            entry->second = TItem{};
        entry->second.Value = Collection::Reference<TValue>(std::move(value), false);
    }

    // The keys of the live entries.
    virtual std::vector<TKey> AllKeys()
    {
        Cleanup();
        std::vector<TKey> keys;
        keys.reserve(ItemTable.size());
        for (const auto& entry : ItemTable)
            keys.push_back(entry.first);
        return keys;
    }

    // Removes every entry whose value has gone.
    virtual void Cleanup()
    {
        std::erase_if(ItemTable, [](const auto& entry) { return !entry.second.Value.IsAlive(); });
        m_sweepAt = std::max(MinimumSweepSize, 2 * ItemTable.size());
    }

    QCoro::Task<ValuePointer> GetObjectAsync(TKey key, CancellationToken) final
    {
        return Operation::TaskExtension::ExecuteAndGetTask([&] { return GetObject(key); });
    }

    QCoro::Task<void> SetObjectAsync(TKey key, ValuePointer value, CancellationToken) final
    {
        return Operation::TaskExtension::ExecuteAndGetTask([&] { SetObject(key, std::move(value)); });
    }

    QCoro::Task<std::vector<TKey>> AllKeysAsync() final
    {
        return Operation::TaskExtension::ExecuteAndGetTask([&] { return AllKeys(); });
    }

    std::size_t TableSize() const { return ItemTable.size(); }

protected:
    MemoryCache() = default;

    static constexpr std::size_t MinimumSweepSize = 16;

    // Sweeps when the table has grown to twice its size after the last sweep.
    virtual void SweepIfDue()
    {
        if (ItemTable.size() >= m_sweepAt)
            Cleanup();
    }

    // The live item of key with its value, or nulls; drops a gone entry.
    std::pair<TItem*, ValuePointer> Lookup(const TKey& key)
    {
        SweepIfDue();
        if (Quorbel::Detail::IsNullKey(key))
            throw std::invalid_argument("key: a memory cache lookup needs a key");
        const auto found = ItemTable.find(key);
        if (found == ItemTable.end())
            return {nullptr, nullptr};
        ValuePointer value = found->second.Value.Object();
        if (!value) {
            ItemTable.erase(found);
            return {nullptr, nullptr};
        }
        return {&found->second, std::move(value)};
    }

    std::unordered_map<TKey, TItem> ItemTable;

private:
    std::size_t m_sweepAt = MinimumSweepSize;
};

} // namespace Quorbel::IO
