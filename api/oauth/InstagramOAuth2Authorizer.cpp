#include "api/oauth/InstagramOAuth2Authorizer.h"

#include "api/oauth/InstagramOAuthUtils.h"
#include "foundation/settings/LocalStorageManager.h"

namespace Quorbel {

InstagramOAuth2Authorizer::InstagramOAuth2Authorizer(const InstagramOAuthUtils& util, std::shared_ptr<IKeyring> keyring,
                                                     std::shared_ptr<IAuthorizationBroker> broker)
    : Oauth2Authorizer(util, std::move(keyring), std::move(broker))
{
}

std::optional<QString> InstagramOAuth2Authorizer::GetAccessToken(const HttpAnswer& answer)
{
    const TokenInfo info = ReadTokenInfo(answer.Body);
    if (info.access_token.isEmpty())
        return std::nullopt;
    if (info.user)
        LocalStorageManager::SetValue(InstagramOAuthUtils::keyUserId, info.user->id);
    return info.access_token;
}

QCoro::Task<void> InstagramOAuth2Authorizer::Oauth2LogOut()
{
    auto removing = Oauth2Authorizer::Oauth2LogOut();
    co_await removing;
    LocalStorageManager::RemoveValue(InstagramOAuthUtils::keyUserId);
}

} // namespace Quorbel
