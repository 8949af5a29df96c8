#pragma once

#include <memory>
#include <vector>

namespace Quorbel::Detail {

// A completion that a coroutine is suspended on. The registry below knows
// every one of them, so that the end of the program can end the waits that
// nothing will end any more (see ShutdownDrain).
class PendingCompletion {
public:
    virtual ~PendingCompletion() = default;

    // Ends the wait as cancelled, unless it has ended already.
    virtual void CancelForShutdown() = 0;
};

// Called by a completion when its first waiter suspends and when it ends; both
// may come from any thread.
void AddPendingCompletion(const PendingCompletion* key, std::weak_ptr<PendingCompletion> completion);
void RemovePendingCompletion(const PendingCompletion* key);

// The completions that still have a waiter.
std::vector<std::shared_ptr<PendingCompletion>> PendingCompletions();

} // namespace Quorbel::Detail
