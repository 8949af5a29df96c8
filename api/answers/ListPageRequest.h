#pragma once

#include "api/answers/ResponceHandlerArray.h"
#include "api/requests/BaseRequestController.h"
#include "core/async/CancellationToken.h"

#include <QCoro/QCoroTask>

namespace Quorbel {

// One page of a list: sends the list's request and reads its answer as a
// page of T. Fails only when the request does (no answer, cancellation); an
// error answer is the handler's Error.
template <typename T>
QCoro::Task<ResponceHandlerArray<T>> LoadListPageAsync(BaseRequestController& controller, CancellationToken token)
{
    auto sending = controller.DoRequestAsync(token);
    const HttpAnswer answer = co_await sending;
    co_return ResponceHandlerArray<T>(answer);
}

} // namespace Quorbel
