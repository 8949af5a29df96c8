#include "api/oauth/GoogleOauthUtil.h"

namespace Quorbel {

GoogleOauthUtil::GoogleOauthUtil()
    : Oauth2Util(OutsideAccount::Google,
                 {.AuthorizationEndPoint = QStringLiteral("https://accounts.google.com/o/oauth2/auth"),
                  .AccessTokenEndPoint = QStringLiteral("https://accounts.google.com/o/oauth2/token"),
                  .AccessTokenVerifyUrl = QStringLiteral("https://www.googleapis.com/oauth2/v1/tokeninfo"),
                  .RedirectUrl = QStringLiteral("http://127.0.0.1"),
                  .Pkce = true})
{
}

const GoogleOauthUtil& GoogleOauthUtil::Instance()
{
    static const GoogleOauthUtil instance;
    return instance;
}

} // namespace Quorbel
