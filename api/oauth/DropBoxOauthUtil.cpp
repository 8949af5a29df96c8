#include "api/oauth/DropBoxOauthUtil.h"

namespace Quorbel {

DropBoxOauthUtil::DropBoxOauthUtil()
    : Oauth2Util(OutsideAccount::Dropbox,
                 {.AuthorizationEndPoint = QStringLiteral("https://www.dropbox.com/1/oauth2/authorize"),
                  .AccessTokenEndPoint = QStringLiteral("https://api.dropbox.com/1/oauth2/token"),
                  .AccessTokenVerifyUrl = QString(),
                  .RedirectUrl = QString(),
                  .Pkce = true})
{
}

const DropBoxOauthUtil& DropBoxOauthUtil::Instance()
{
    static const DropBoxOauthUtil instance;
    return instance;
}

} // namespace Quorbel
