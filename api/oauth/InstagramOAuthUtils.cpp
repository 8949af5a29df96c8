#include "api/oauth/InstagramOAuthUtils.h"

namespace Quorbel {

InstagramOAuthUtils::InstagramOAuthUtils()
    : Oauth2Util(OutsideAccount::Instagram,
                 {.AuthorizationEndPoint = QStringLiteral("https://api.instagram.com/oauth/authorize"),
                  .AccessTokenEndPoint = QStringLiteral("https://api.instagram.com/oauth/access_token"),
                  .AccessTokenVerifyUrl = QString(),
                  .RedirectUrl = QString(),
                  .Pkce = false})
{
}

const InstagramOAuthUtils& InstagramOAuthUtils::Instance()
{
    static const InstagramOAuthUtils instance;
    return instance;
}

} // namespace Quorbel
