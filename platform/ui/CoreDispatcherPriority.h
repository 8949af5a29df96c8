#pragma once

namespace Quorbel::Platform {

// Priorities of work queued on a dispatcher; higher values run first.
enum class CoreDispatcherPriority {
    Idle = -2,
    Low = -1,
    Normal = 0,
    High = 1,
};

} // namespace Quorbel::Platform
