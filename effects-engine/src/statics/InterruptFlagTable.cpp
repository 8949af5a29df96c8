/*
 * Hands out identifiers and carries stop requests to running work. An identifier is claimed by
 * obtain and given back by release; in between, interrupt marks its slot, which running work can
 * watch through the pointer from flag_for.
 */
#include "effects-engine/src/statics/InterruptFlagTable.h"

namespace Filterwerk {

void InterruptFlagTable::init()
{
    for (auto& slot : slots_) {
        slot.store(kFree, std::memory_order_release);
    }
}

int32_t InterruptFlagTable::obtain()
{
    for (int32_t id = 0, id_end = kSize; id < id_end; ++id) {
        int32_t expected = kFree;
        if (slots_[id].compare_exchange_strong(expected, kRunning, std::memory_order_acq_rel)) {
            return id;
        }
    }
    return -1;
}

void InterruptFlagTable::release(int32_t id)
{
    if (in_range(id)) {
        slots_[id].store(kFree, std::memory_order_release);
    }
}

void InterruptFlagTable::interrupt(int32_t id)
{
    if (in_range(id)) {
        // Expecting kRunning keeps a late request from marking a free slot, which obtain would
        // then pass over.
        int32_t expected = kRunning;
        slots_[id].compare_exchange_strong(expected, kInterrupted, std::memory_order_acq_rel);
    }
}

bool InterruptFlagTable::is_interrupted(int32_t id) const
{
    // A free slot counts as interrupted too, since -1 is not 0.
    return in_range(id) && slots_[id].load(std::memory_order_acquire) != kRunning;
}

InterruptFlag InterruptFlagTable::flag_for(bool interruptable, int32_t id) const
{
    return interruptable && in_range(id) ? &slots_[id] : nullptr;
}

InterruptFlagTable& interrupt_flag_table()
{
    static constinit InterruptFlagTable table;
    return table;
}

}  // namespace Filterwerk
