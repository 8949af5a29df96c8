#pragma once

#include "api/answers/ResponceHandler.h"
#include "api/requests/RequestController.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace Quorbel::Shop {

// One GET to the community service whose address takes one parameter (an
// item's uid, a bundle's id), read as an answer of type Answer. None when
// the request fails, the address cannot be made, the service answers with
// an error or isAsked says the answer is not the record asked for (another
// one, a list in its place): the shop's pages keep what they show then.
template <typename Answer>
QCoro::Task<std::shared_ptr<Answer>> RequestRecordAsync(RequestController::GetUrlDelegate url, QString name,
                                                         QString value,
                                                         std::function<bool(const Answer&)> isAsked)
{
    // The controller lives in this frame, as long as its request.
    RequestController controller(std::move(url), RequestController::Type::Get);
    controller.Parameters().Set(name, value);
    try {
        auto requesting = controller.DoRequestAsync(CancellationToken::None());
        const HttpAnswer answer = co_await requesting;
        ResponceHandler<Answer> handler(answer);
        handler.ExpectRecord(isAsked);
        if (handler.Error())
            co_return std::shared_ptr<Answer>();
        co_return handler.Result();
    } catch (const std::exception&) {
        co_return std::shared_ptr<Answer>();
    }
}

} // namespace Quorbel::Shop
