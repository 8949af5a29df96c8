#pragma once
// The process-wide table of 1024 instance identifiers and their interrupt
// flags. Slot values: -1 free, 0 claimed and running, 1 interruption
// requested. At load every slot holds 0, so identifiers can be obtained only
// after init(). All operations are atomic; obtaining claims a slot with one
// compare-and-swap, so two threads never get the same identifier.
#include <array>
#include <atomic>
#include <cstdint>

#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

class InterruptFlagTable {
public:
    static constexpr int32_t kSize = 1024;
    static constexpr int32_t kFree = -1;
    static constexpr int32_t kRunning = 0;
    static constexpr int32_t kInterrupted = 1;

    void init();
    int32_t obtain();
    void release(int32_t id);
    void interrupt(int32_t id);
    bool is_interrupted(int32_t id) const;
    // The flag a core watches: slot id when interruptable and id is in range,
    // otherwise null.
    InterruptFlag flag_for(bool interruptable, int32_t id) const;

private:
    static bool in_range(int32_t id) { return id >= 0 && id < kSize; }
    std::array<std::atomic<int32_t>, kSize> slots_{};
};

InterruptFlagTable& interrupt_flag_table();

}  // namespace Filterwerk
