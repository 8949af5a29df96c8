#include "social/browser/ServiceRequest.h"

#include "api/actions/ActionMessages.h"
#include "api/actions/SignedInRequest.h"
#include "api/answers/FailureText.h"
#include "api/answers/IResponceHandler.h"
#include "api/requests/RequestController.h"

namespace Quorbel {

QCoro::Task<ServiceAnswer> SendServiceRequest(QString (*url)(IUrlRequest&),
                                                          BaseRequestController::Type type, QString id,
                                                          std::optional<RequestParameters> form)
{
    RequestController controller(url, type);
    controller.Parameters().Set(QStringLiteral("id"), id);
    if (type == BaseRequestController::Type::Post)
        controller.PostParam = form ? std::move(form) : RequestParameters{};
    ServiceAnswer result;
    try {
        auto sending = SendSigningInAgain(controller);
        result.Answer = co_await sending;
    } catch (...) {
        result.Failure = std::current_exception();
    }
    co_return result;
}

void ShowServiceMessage(const IResponceHandler& handler)
{
    ActionMessages::Show(FailureText::Of(handler));
}

} // namespace Quorbel
