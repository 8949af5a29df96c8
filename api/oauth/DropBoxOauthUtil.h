#pragma once

#include "api/oauth/Oauth2Util.h"

namespace Quorbel {

// Dropbox; it has no token check.
class DropBoxOauthUtil final : public Oauth2Util {
public:
    static const DropBoxOauthUtil& Instance();

private:
    DropBoxOauthUtil();
};

} // namespace Quorbel
