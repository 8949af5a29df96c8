#include "social/browser/ServiceRequest.h"

#include "api/actions/ActionMessages.h"
#include "api/answers/Responce.h"
#include "api/requests/RequestController.h"

namespace Quorbel {

QCoro::Task<std::optional<HttpAnswer>> SendServiceRequest(QString (*url)(IUrlRequest&),
                                                          BaseRequestController::Type type, QString id,
                                                          std::optional<RequestParameters> form)
{
    RequestController controller(url, type);
    controller.Parameters().Set(QStringLiteral("id"), id);
    if (type == BaseRequestController::Type::Post)
        controller.PostParam = form ? std::move(form) : RequestParameters{};
    try {
        auto sending = controller.DoRequestAsync();
        co_return co_await sending;
    } catch (...) {
        co_return std::nullopt;
    }
}

void ShowServiceMessage(const Responce* answer)
{
    const QString message = answer ? answer->message() : QString();
    if (message.isEmpty())
        ActionMessages::ShowNetworkError();
    else
        ActionMessages::Show(message);
}

} // namespace Quorbel
