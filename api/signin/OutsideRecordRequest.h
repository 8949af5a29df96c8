#pragma once

#include "api/answers/ResponceHandlerNotQuorbel.h"
#include "api/requests/BaseRequestController.h"
#include "api/signin/NetworkData.h"

#include <QCoro/QCoroTask>

#include <concepts>
#include <memory>

namespace Quorbel {

// Reads one record of an outside service (a user of another network): sends
// the request, reads the answer by the record's own rule of success and keeps
// the raw answer text in the record's Json. Nothing when the answer is an
// error or unreadable; fails when the request does (no answer, cancellation).
template <typename T>
    requires std::derived_from<T, NetworkData>
QCoro::Task<std::shared_ptr<T>> GetOutsideRecordAsync(BaseRequestController& controller)
{
    auto sending = controller.DoRequestAsync();
    const HttpAnswer answer = co_await sending;
    const ResponceHandlerNotQuorbel<T> handler(answer);
    if (handler.Error() || !handler.Result())
        co_return std::shared_ptr<T>();
    std::shared_ptr<T> record = handler.Result();
    record->Json = QString::fromUtf8(answer.Body);
    co_return record;
}

} // namespace Quorbel
