#include "api/oauth/FacebookOauthUtil.h"

namespace Quorbel {

FacebookOauthUtil::FacebookOauthUtil()
    : Oauth2Util(OutsideAccount::Facebook,
                 {.AuthorizationEndPoint = QStringLiteral("https://www.facebook.com/dialog/oauth"),
                  .AccessTokenEndPoint = QStringLiteral("https://graph.facebook.com/v2.8/oauth/access_token"),
                  .AccessTokenVerifyUrl = QStringLiteral("https://graph.facebook.com/me"),
                  .RedirectUrl = QStringLiteral("https://m.facebook.com/connect/login_success.html"),
                  .Pkce = false})
{
}

const FacebookOauthUtil& FacebookOauthUtil::Instance()
{
    static const FacebookOauthUtil instance;
    return instance;
}

} // namespace Quorbel
