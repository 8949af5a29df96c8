#pragma once

#include <cstdint>

namespace Quorbel::Collection {

// What a change of an observable collection did.
enum class CollectionChange : std::int32_t { Reset = 0, ItemInserted = 1, ItemRemoved = 2, ItemChanged = 3 };

} // namespace Quorbel::Collection
