#pragma once

#include "core/queues/OperationInfo.h"

#include <cstdint>

namespace Quorbel::IO {

// The status record of the operation that a disk cache runs for a key.
class DiskCacheOperation : public Operation::OperationInfo {
public:
    // The kinds under which the cache queues its operations.
    enum class OperationType : std::int32_t { Write = 0, Read = 1, System = 2 };
};

} // namespace Quorbel::IO
