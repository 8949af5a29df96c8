#pragma once

#include <cstdint>

namespace Quorbel::Operation {

// What a queue (or a pool of queues) is doing as a whole.
enum class OperationQueueStatus : std::int32_t {
    Waiting = 0, // neither stopped nor paused, and nothing runs
    Runing = 1,  // neither stopped nor paused, and at least one operation runs
    Stopped = 2, // the stopped flag is set
    Paused = 3,  // the paused flag is set and the stopped flag is not
};

} // namespace Quorbel::Operation
