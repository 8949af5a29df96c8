#include "platform/ui/UnhandledFailure.h"

#include <mutex>
#include <utility>

namespace Quorbel::Platform {

namespace {

struct Slot {
    std::mutex mutex;
    UnhandledFailure::Handler handler;
};

Slot& TheSlot()
{
    static Slot slot;
    return slot;
}

} // namespace

void UnhandledFailure::SetHandler(Handler handler)
{
    auto& slot = TheSlot();
    const std::lock_guard lock(slot.mutex);
    slot.handler = std::move(handler);
}

void UnhandledFailure::RunGuarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (...) {
        Handler handler;
        {
            auto& slot = TheSlot();
            const std::lock_guard lock(slot.mutex);
            handler = slot.handler;
        }
        if (!handler)
            throw;
        handler(std::current_exception());
    }
}

} // namespace Quorbel::Platform
