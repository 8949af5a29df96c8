#pragma once

#include "core/async/CancellationToken.h"

#include <QCoro/QCoroTask>

#include <chrono>

namespace Quorbel {

// Ends after the given time, or ends cancelled (OperationCanceledException) as
// soon as the token is cancelled. The timer runs on the calling thread when it
// runs an event loop, else on the UI thread.
QCoro::Task<void> Delay(std::chrono::milliseconds delay, CancellationToken token = {});

} // namespace Quorbel
