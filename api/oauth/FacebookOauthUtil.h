#pragma once

#include "api/oauth/Oauth2Util.h"

namespace Quorbel {

// Facebook's login dialog; the code comes back on Facebook's own success page, so the sign-in runs in the program's web dialog.
class FacebookOauthUtil final : public Oauth2Util {
public:
    static const FacebookOauthUtil& Instance();

private:
    FacebookOauthUtil();
};

} // namespace Quorbel
