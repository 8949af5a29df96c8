#include "api/oauth/Oauth2Util.h"

#include "api/urls/StandInAddress.h"
#include "foundation/settings/LocalStorageManager.h"

#include <QUrl>

#include <optional>

namespace Quorbel {

Oauth2Util::Oauth2Util(OutsideAccount account, Defaults defaults) : m_account(account), m_defaults(std::move(defaults)) {}

QString Oauth2Util::SettingKey(const QString& what) const
{
    return QStringLiteral("Outside.%1.%2").arg(SettingsName(m_account), what);
}

QString Oauth2Util::Stored(const QString& what, const QString& packaged) const
{
    QString stored;
    if (LocalStorageManager::TryGetValue(SettingKey(what), stored))
        return stored.trimmed();
    return packaged;
}

QString Oauth2Util::Endpoint(const QString& what, const QString& packaged) const
{
    // QUORBEL_OUTSIDE_BASE points every outside service's sign-in at one
    // stand-in (a test run's), each under a path of its own, so that no page
    // of such a run loads the real services; an address the service lacks
    // stays without one, and the redirect stays (no page loads it).
    const std::optional<QUrl> base = StandInAddress("QUORBEL_OUTSIDE_BASE");
    if (!base || packaged.isEmpty())
        return Stored(what, packaged);
    QUrl root = *base;
    if (!root.path().endsWith(QLatin1Char('/')))
        root.setPath(root.path() + QLatin1Char('/'));
    return Stored(what, root.resolved(QUrl(QStringLiteral("oauth/%1/%2").arg(SettingsName(m_account), what))).toString());
}

QString Oauth2Util::oauth2AuthorizationEndPoint() const
{
    return Endpoint(QStringLiteral("AuthorizationEndPoint"), m_defaults.AuthorizationEndPoint);
}

QString Oauth2Util::oauth2AccessTokenEndPoint() const
{
    return Endpoint(QStringLiteral("TokenEndPoint"), m_defaults.AccessTokenEndPoint);
}

QString Oauth2Util::oauth2AccessTokenVerifyUrl() const
{
    return Endpoint(QStringLiteral("TokenVerifyUrl"), m_defaults.AccessTokenVerifyUrl);
}

QString Oauth2Util::oauth2ClientId() const { return ClientId(m_account); }

QString Oauth2Util::oauth2ClientSecret() const { return ClientSecret(m_account); }

QString Oauth2Util::redirectUrl() const
{
    QString common;
    if (!LocalStorageManager::TryGetValue(CommonRedirectKey, common))
        common = PackagedCommonRedirect;
    return Stored(QStringLiteral("RedirectUrl"), m_defaults.RedirectUrl.isEmpty() ? common.trimmed() : m_defaults.RedirectUrl);
}

QString Oauth2Util::keyAccessToken() const { return TokenKey(m_account); }

} // namespace Quorbel
