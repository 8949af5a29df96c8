#include "api/oauth/AuthorizerFor.h"

#include "api/oauth/ClarifaiOAuth2Authorizer.h"
#include "api/oauth/ClarifaiUtil.h"
#include "api/oauth/DropBoxOauthUtil.h"
#include "api/oauth/FacebookOauth2Authorizer.h"
#include "api/oauth/FacebookOauthUtil.h"
#include "api/oauth/GoogleOauthUtil.h"
#include "api/oauth/InstagramOAuth2Authorizer.h"
#include "api/oauth/InstagramOAuthUtils.h"
#include "api/oauth/LiveOauthUtil.h"
#include "api/secrets/IKeyring.h"
#include "core/async/OperationCanceledException.h"

namespace Quorbel {

std::shared_ptr<Oauth2Authorizer> AuthorizerFor(OutsideAccount account, std::shared_ptr<IKeyring> keyring,
                                                std::shared_ptr<IAuthorizationBroker> broker)
{
    switch (account) {
    case OutsideAccount::Facebook:
        return std::make_shared<FacebookOauth2Authorizer>(FacebookOauthUtil::Instance(), std::move(keyring), std::move(broker));
    case OutsideAccount::Instagram:
        return std::make_shared<InstagramOAuth2Authorizer>(InstagramOAuthUtils::Instance(), std::move(keyring),
                                                           std::move(broker));
    case OutsideAccount::Live:
        return std::make_shared<Oauth2Authorizer>(LiveOauthUtil::Instance(), std::move(keyring), std::move(broker));
    case OutsideAccount::Dropbox:
        return std::make_shared<Oauth2Authorizer>(DropBoxOauthUtil::Instance(), std::move(keyring), std::move(broker));
    case OutsideAccount::Google:
        return std::make_shared<Oauth2Authorizer>(GoogleOauthUtil::Instance(), std::move(keyring), std::move(broker));
    case OutsideAccount::Clarifai:
        return std::make_shared<ClarifaiOAuth2Authorizer>(ClarifaiUtil::Instance(), std::move(keyring));
    }
    return nullptr;
}

namespace {

QCoro::Task<std::optional<QString>> SignIn(OutsideAccount account, std::shared_ptr<IKeyring> keyring,
                                           std::shared_ptr<IAuthorizationBroker> broker)
{
    const std::shared_ptr<Oauth2Authorizer> authorizer = AuthorizerFor(account, keyring, std::move(broker));
    try {
        auto authorizing = authorizer->StartAuthorizeAsync(CancellationToken::None());
        if (!co_await authorizing)
            co_return std::nullopt;
    } catch (const OperationCanceledException&) {
        co_return std::nullopt;
    }
    auto reading = keyring->ReadAsync(TokenKey(account));
    co_return co_await reading;
}

} // namespace

KeyringOutsideTokens::Broker OutsideSignIn(std::shared_ptr<IKeyring> keyring, std::shared_ptr<IAuthorizationBroker> broker)
{
    return [keyring, broker](OutsideAccount account) { return SignIn(account, keyring, broker); };
}

} // namespace Quorbel
