#pragma once

#include "core/cache/MemoryCache.h"
#include "core/cache/RecentlyUsedMemoryCacheItem.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Quorbel::IO {

// A memory cache whose entries carry the time of their last hit and which can
// hold up to MaxStrongObjectsCount of the most recently hit values strongly.
// With the constructor's 0 every value is held weakly: the cache is an index
// of live objects.
template<typename TKey, typename TValue>
class RecentlyUsedMemoryCache
    : public MemoryCache<TKey, TValue, RecentlyUsedMemoryCacheItem<TKey, TValue>> {
    using Base = MemoryCache<TKey, TValue, RecentlyUsedMemoryCacheItem<TKey, TValue>>;

public:
    using Item = RecentlyUsedMemoryCacheItem<TKey, TValue>;
    using typename Base::ValuePointer;

    // Orders items by their last hit, earliest first.
    struct RecentComparer {
        static int Compare(const Item& x, const Item& y)
        {
            return x.LastAccessTime < y.LastAccessTime ? -1 : (y.LastAccessTime < x.LastAccessTime ? 1 : 0);
        }
    };

    RecentlyUsedMemoryCache() = default;

    // Takes effect at the next access.
    std::int32_t MaxStrongObjectsCount = 0;

    // A hit stamps its entry; a miss and a store do not.
    ValuePointer GetObject(const TKey& key) override
    {
        auto [item, value] = this->Lookup(key);
        if (value)
            item->LastAccessTime = Item::Clock::now();
        return value;
    }

    // Holds the MaxStrongObjectsCount most recently hit values strongly and
    // the others weakly, then drops the entries whose value has gone.
    void Cleanup() override
    {
        if (MaxStrongObjectsCount > 0 && !this->ItemTable.empty()) {
            std::vector<Item*> items;
            items.reserve(this->ItemTable.size());
            for (auto& entry : this->ItemTable)
                items.push_back(&entry.second);
            const auto strong = std::min(items.size(), static_cast<std::size_t>(MaxStrongObjectsCount));
            std::partial_sort(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(strong), items.end(),
                              [](const Item* x, const Item* y) { return RecentComparer::Compare(*x, *y) > 0; });
            for (std::size_t i = 0; i < items.size(); ++i)
                items[i]->Value.SetStrong(i < strong);
        }
        Base::Cleanup();
    }

protected:
    // With strong values the selection follows every access.
    void SweepIfDue() override
    {
        if (MaxStrongObjectsCount > 0)
            Cleanup();
        else
            Base::SweepIfDue();
    }
};

} // namespace Quorbel::IO
