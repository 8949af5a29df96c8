#pragma once
// The interrupt pointer handed to the cores that can be stopped: one slot of
// the engine's atomic flag table, or null. A core is interrupted when the
// pointer is set and the slot is not 0 (running).
#include <atomic>
#include <cstdint>

namespace Filterwerk {

using InterruptFlag = const std::atomic<int32_t>*;

inline bool is_interrupted(InterruptFlag flag)
{
    return flag != nullptr && flag->load(std::memory_order_relaxed) != 0;
}

}  // namespace Filterwerk
