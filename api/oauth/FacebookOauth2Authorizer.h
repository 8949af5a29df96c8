#pragma once

#include "api/oauth/Oauth2Authorizer.h"

namespace Quorbel {

class FacebookOauthUtil;

// Facebook's token endpoint may answer form-encoded text
// ("access_token=T&expires=5") instead of JSON; both are read.
class FacebookOauth2Authorizer final : public Oauth2Authorizer {
public:
    FacebookOauth2Authorizer(const FacebookOauthUtil& util, std::shared_ptr<IKeyring> keyring,
                             std::shared_ptr<IAuthorizationBroker> broker = {});

protected:
    std::optional<QString> GetAccessToken(const HttpAnswer& answer) override;
};

} // namespace Quorbel
