/*
 * Gives a request its address from callables handed over at construction: one yields the relative
 * part, and an optional second one yields the base, which otherwise comes from
 * BaseRequestController.
 */
#include "api/requests/RequestController.h"

#include "api/urls/QuorbelRequestUrlConstructor.h"

#include <utility>

namespace Quorbel {

RequestController::RequestController(GetUrlDelegate urlDelegate, Type type)
    : ReqType(type), UrlDelegate(std::move(urlDelegate))
{
}

RequestController::RequestController(GetBaseUrlDelegate baseUrlDelegate, GetUrlDelegate urlDelegate, Type type)
    : ReqType(type), UrlDelegate(std::move(urlDelegate)), BaseUrlDelegate(std::move(baseUrlDelegate))
{
}

// GetUri calls UrlDelegate untested, and an empty std::function would throw, so a builder is set
// here too.
RequestController::RequestController(const QUrl& onGoingUrl, Type)
    : UrlDelegate(&QuorbelRequestUrlConstructor::GetRequestDefValue)
{
    MainOnGoingUrl = onGoingUrl;
    OnGoingUrl = onGoingUrl;
}

QUrl RequestController::CommunityAddress(const GetUrlDelegate& urlDelegate, RequestParameters parameters)
{
    RequestController request(urlDelegate, Type::Get);
    request.SetGetParam(std::move(parameters));
    return request.AbsaluteUri();
}

QUrl RequestController::BaseUri() const
{
    // The delegate takes a mutable request while this override is const, hence the cast.
    if (BaseUrlDelegate)
        return BaseUrlDelegate(const_cast<RequestController&>(*this));
    return BaseRequestController::BaseUri();
}

} // namespace Quorbel
