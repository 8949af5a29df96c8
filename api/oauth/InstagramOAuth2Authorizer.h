#pragma once

#include "api/oauth/Oauth2Authorizer.h"

namespace Quorbel {

class InstagramOAuthUtils;

// Instagram's token answer names the user too: the id is kept in the
// settings ("InstagramUserId", no secret) beside the token, and forgotten
// with it.
class InstagramOAuth2Authorizer final : public Oauth2Authorizer {
public:
    InstagramOAuth2Authorizer(const InstagramOAuthUtils& util, std::shared_ptr<IKeyring> keyring,
                              std::shared_ptr<IAuthorizationBroker> broker = {});

    QCoro::Task<void> Oauth2LogOut() override;

protected:
    std::optional<QString> GetAccessToken(const HttpAnswer& answer) override;
};

} // namespace Quorbel
