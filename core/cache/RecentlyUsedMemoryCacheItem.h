#pragma once

#include "core/cache/MemoryCacheItem.h"

#include <chrono>

namespace Quorbel::IO {

// An entry that remembers its last hit; one never hit holds the earliest time.
template<typename TKey, typename TValue>
class RecentlyUsedMemoryCacheItem : public MemoryCacheItem<TKey, TValue> {
public:
    using Clock = std::chrono::system_clock;
    Clock::time_point LastAccessTime = Clock::time_point::min();
};

} // namespace Quorbel::IO
