#include "api/oauth/ClarifaiUtil.h"

namespace Quorbel {

ClarifaiUtil::ClarifaiUtil()
    : Oauth2Util(OutsideAccount::Clarifai,
                 {.AuthorizationEndPoint = QString(),
                  .AccessTokenEndPoint = QStringLiteral("https://api.clarifai.com/v1/token/"),
                  .AccessTokenVerifyUrl = QString(),
                  .RedirectUrl = QString(),
                  .Pkce = false})
{
}

const ClarifaiUtil& ClarifaiUtil::Instance()
{
    static const ClarifaiUtil instance;
    return instance;
}

} // namespace Quorbel
