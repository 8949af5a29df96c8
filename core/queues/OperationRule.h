#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace Quorbel::Operation {

// How operations of one kind are admitted by an OperationQueue. A rule names
// kinds only, never single operations; a kind may name itself (a newer write
// superseding the older writes of its key is configured so). An empty list
// matches no kind, except Concurrent, where an empty list counts every running
// operation.
template<typename TOperation>
class OperationRule {
public:
    OperationRule() { ResetRule(); }

    // Waiting operations of these kinds queued before the one under test are
    // asked to cancel each time it is tested and held back neither by a pause
    // nor by Await.
    std::vector<TOperation> CancelWaiting;
    // Running operations of these kinds are asked to cancel at the same moments.
    std::vector<TOperation> CancelRuning;
    // When a test asked anything to cancel, the operation does not start on
    // that test; it starts once the cancelled ones have gone.
    bool AwaiteCancellation = true;
    // Cancelling a waiting operation of this kind ends it at once, without
    // calling its function, and an operation whose token is cancelled by the
    // time it is admitted ends cancelled instead of running.
    bool FastCancellation = false;
    // It does not start while an operation of these kinds runs or waits ahead
    // of it.
    std::vector<TOperation> Await;
    // Above 0: it does not start while this many operations counted by
    // Concurrent run. 0 or less: no limit.
    std::int32_t Concurrency = 1;
    // The kinds of running operations that count against Concurrency; empty
    // counts every running operation, whatever its kind.
    std::vector<TOperation> Concurrent;

    void ResetRule()
    {
        Concurrency = 1;
        AwaiteCancellation = true;
        FastCancellation = false;
        CancelWaiting.clear();
        CancelRuning.clear();
        Await.clear();
        Concurrent.clear();
    }
};

// The rule table of a queue, which the queues of one keyed pool share. A
// node-based map, so a rule handed out by reference stays where it is.
template<typename TOperation>
using OperationRuleTable = std::map<TOperation, OperationRule<TOperation>>;

} // namespace Quorbel::Operation
