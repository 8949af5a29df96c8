#pragma once

#include "api/requests/BaseRequestController.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace Quorbel {

// A request whose relative address comes from a URL builder (the functions of
// QuorbelRequestUrlConstructor have this shape) and, for an outside service,
// whose base address comes from a base-address function.
class RequestController : public BaseRequestController {
public:
    using GetUrlDelegate = std::function<QString(IUrlRequest& controller)>;
    using GetBaseUrlDelegate = std::function<QUrl(IUrlRequest& controller)>;

    // A request to the community service.
    RequestController(GetUrlDelegate urlDelegate, Type type);
    // A request to an outside service: location Other, client kind Default
    // unless set.
    RequestController(GetBaseUrlDelegate baseUrlDelegate, GetUrlDelegate urlDelegate, Type type);
    // A request to one fixed full address (MainOnGoingUrl and OnGoingUrl).
    // The type is not kept: such a request is always a GET.
    RequestController(const QUrl& onGoingUrl, Type type);

    // The full address a community request of the builder with these
    // parameters goes to (without the user's key): for a page that is handed
    // an address to load, so that every address the program asks for comes
    // from a builder. Raises as AbsaluteUri does.
    static QUrl CommunityAddress(const GetUrlDelegate& urlDelegate, RequestParameters parameters);

    Type ReqType = Type::Get;
    GetUrlDelegate UrlDelegate;
    GetBaseUrlDelegate BaseUrlDelegate;

    QUrl BaseUri() const override;
    std::optional<QString> GetUri() override { return UrlDelegate(*this); }
    Type GetRequestType() const override { return ReqType; }
    Location GetLocation() const override { return BaseUrlDelegate ? Location::Other : Location::Quorbel; }
};

} // namespace Quorbel
