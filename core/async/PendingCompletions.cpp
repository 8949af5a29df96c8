#include "core/async/PendingCompletions.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace Quorbel::Detail {

namespace {

struct Registry {
    struct Entry {
        // When its first waiter suspended: a coroutine suspends before the
        // callers that await it, so within one chain of awaits the innermost
        // wait comes first.
        std::uint64_t order = 0;
        std::weak_ptr<PendingCompletion> completion;
    };

    std::mutex mutex;
    std::uint64_t next = 0;
    std::unordered_map<const PendingCompletion*, Entry> completions;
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
    registry.completions.insert_or_assign(key, Registry::Entry{++registry.next, std::move(completion)});
}

void RemovePendingCompletion(const PendingCompletion* key)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.completions.erase(key);
}

// Oldest first.
std::vector<std::shared_ptr<PendingCompletion>> PendingCompletions()
{
    std::vector<std::pair<std::uint64_t, std::shared_ptr<PendingCompletion>>> ordered;
    {
        Registry& registry = TheRegistry();
        const std::lock_guard lock(registry.mutex);
        ordered.reserve(registry.completions.size());
        for (const auto& [key, entry] : registry.completions) {
            if (auto alive = entry.completion.lock())
                ordered.emplace_back(entry.order, std::move(alive));
        }
    }
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<PendingCompletion>> pending;
    pending.reserve(ordered.size());
    for (auto& [order, completion] : ordered)
        pending.push_back(std::move(completion));
    return pending;
}

} // namespace Quorbel::Detail
