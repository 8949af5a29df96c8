#pragma once

#include "core/queues/OperationQueueStatus.h"

#include <QCoro/QCoroTask>

namespace Quorbel::Operation {

// What a queue and a keyed pool of queues have in common: their status, and
// stopping, starting and pausing them as a whole.
class IOperationQueue {
public:
    virtual ~IOperationQueue() = default;

    virtual OperationQueueStatus Status() const = 0;
    // Stops admitting and cancels every running and waiting operation; the task
    // ends when the operations that ran at the call have ended.
    virtual QCoro::Task<void> TerminateAsync() = 0;
    // Clears the stopped and paused flags and starts what the rules allow.
    virtual void Start() = 0;
    // Stops admitting; the task ends when the operations that ran at the call
    // have ended. cancelRuningTasks also cancels them.
    virtual QCoro::Task<void> PauseAsync(bool cancelRuningTasks) = 0;
};

} // namespace Quorbel::Operation
