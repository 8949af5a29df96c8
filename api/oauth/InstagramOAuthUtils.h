#pragma once

#include "api/oauth/Oauth2Util.h"

namespace Quorbel {

// Instagram; it has no token check, and its authorizer keeps the user's id beside the token.
class InstagramOAuthUtils final : public Oauth2Util {
public:
    static const InstagramOAuthUtils& Instance();

    // The setting that holds the signed-in Instagram user's id (no secret).
    static inline const QString keyUserId = QStringLiteral("InstagramUserId");

private:
    InstagramOAuthUtils();
};

} // namespace Quorbel
