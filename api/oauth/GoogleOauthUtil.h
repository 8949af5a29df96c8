#pragma once

#include "api/oauth/Oauth2Util.h"

namespace Quorbel {

// Google accounts; the redirect is the loopback address, so the sign-in runs in the user's own browser.
class GoogleOauthUtil final : public Oauth2Util {
public:
    static const GoogleOauthUtil& Instance();

private:
    GoogleOauthUtil();
};

} // namespace Quorbel
