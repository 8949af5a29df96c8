#include "core/async/PendingCompletions.h"

#include <mutex>
#include <unordered_map>

namespace Quorbel::Detail {

namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<const PendingCompletion*, std::weak_ptr<PendingCompletion>> completions;
};

// Never destroyed: a completion may end while static objects are torn down.
Registry& TheRegistry()
{
    static Registry* const registry = new Registry;
    return *registry;
}

} // namespace

void AddPendingCompletion(const PendingCompletion* key, std::weak_ptr<PendingCompletion> completion)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.completions.insert_or_assign(key, std::move(completion));
}

void RemovePendingCompletion(const PendingCompletion* key)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.completions.erase(key);
}

std::vector<std::shared_ptr<PendingCompletion>> PendingCompletions()
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    std::vector<std::shared_ptr<PendingCompletion>> pending;
    pending.reserve(registry.completions.size());
    for (const auto& [key, completion] : registry.completions) {
        if (auto alive = completion.lock())
            pending.push_back(std::move(alive));
    }
    return pending;
}

} // namespace Quorbel::Detail
