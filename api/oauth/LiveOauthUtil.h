#pragma once

#include "api/oauth/Oauth2Util.h"

namespace Quorbel {

// The Microsoft account.
class LiveOauthUtil final : public Oauth2Util {
public:
    static const LiveOauthUtil& Instance();

private:
    LiveOauthUtil();
};

} // namespace Quorbel
