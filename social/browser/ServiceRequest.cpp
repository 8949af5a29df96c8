#include "social/browser/ServiceRequest.h"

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

} // namespace Quorbel
