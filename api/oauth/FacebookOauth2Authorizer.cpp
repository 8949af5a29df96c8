#include "api/oauth/FacebookOauth2Authorizer.h"

#include "api/oauth/FacebookOauthUtil.h"

#include <QUrlQuery>

namespace Quorbel {

FacebookOauth2Authorizer::FacebookOauth2Authorizer(const FacebookOauthUtil& util, std::shared_ptr<IKeyring> keyring,
                                                   std::shared_ptr<IAuthorizationBroker> broker)
    : Oauth2Authorizer(util, std::move(keyring), std::move(broker))
{
}

std::optional<QString> FacebookOauth2Authorizer::GetAccessToken(const HttpAnswer& answer)
{
    const QString text = QString::fromUtf8(answer.Body).trimmed();
    if (text.startsWith(QLatin1Char('{')))
        return std::nullopt;
    const QString token = QUrlQuery(text).queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded);
    if (token.isEmpty())
        return std::nullopt;
    return token;
}

} // namespace Quorbel
