#pragma once

#include "api/oauth/Oauth2Authorizer.h"

namespace Quorbel {

class ClarifaiUtil;

// The image-tagging service's token for the program itself: one
// client-credentials POST (client id, secret, grant type), no page. The
// service has no token check, so a stored token is taken as it is; the
// service says when it has expired.
class ClarifaiOAuth2Authorizer final : public Oauth2Authorizer {
public:
    ClarifaiOAuth2Authorizer(const ClarifaiUtil& util, std::shared_ptr<IKeyring> keyring);

protected:
    QCoro::Task<void> Authorize(std::optional<RequestParameters> param, bool tryGetCachedAccessToken) override;
};

} // namespace Quorbel
