#pragma once

#include "core/collections/Reference.h"

namespace Quorbel::IO {

// One entry of a memory cache: the handle through which it holds its value.
template<typename TKey, typename TValue>
class MemoryCacheItem {
public:
    Collection::Reference<TValue> Value;
};

} // namespace Quorbel::IO
