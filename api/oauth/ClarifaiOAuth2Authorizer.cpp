#include "api/oauth/ClarifaiOAuth2Authorizer.h"

#include "api/oauth/AuthorizationUnavailableException.h"
#include "api/oauth/ClarifaiUtil.h"
#include "api/secrets/IKeyring.h"

namespace Quorbel {

ClarifaiOAuth2Authorizer::ClarifaiOAuth2Authorizer(const ClarifaiUtil& util, std::shared_ptr<IKeyring> keyring)
    : Oauth2Authorizer(util, std::move(keyring))
{
}

QCoro::Task<void> ClarifaiOAuth2Authorizer::Authorize(std::optional<RequestParameters>, bool tryGetCachedAccessToken)
{
    if (oauth2Util.oauth2ClientSecret().isEmpty())
        throw AuthorizationUnavailableException(AuthorizationUnavailableException::Why::NotSetUp,
                                                "the tagging service has no client secret");
    if (tryGetCachedAccessToken) {
        auto reading = keyring->ReadAsync(oauth2Util.keyAccessToken());
        const std::optional<QString> stored = co_await reading;
        if (stored && !stored->isEmpty()) {
            oauthSource.TrySetResult(true);
            co_return;
        }
    }
    // The grant has no code; the text only passes the exchange's check.
    auto granting = GetTokenFromCode(QStringLiteral("clarifai"), false);
    co_await granting;
}

} // namespace Quorbel
