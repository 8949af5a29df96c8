#include "api/oauth/Oauth2Util.h"

#include "foundation/settings/LocalStorageManager.h"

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

QString Oauth2Util::oauth2AuthorizationEndPoint() const
{
    return Stored(QStringLiteral("AuthorizationEndPoint"), m_defaults.AuthorizationEndPoint);
}

QString Oauth2Util::oauth2AccessTokenEndPoint() const
{
    return Stored(QStringLiteral("TokenEndPoint"), m_defaults.AccessTokenEndPoint);
}

QString Oauth2Util::oauth2AccessTokenVerifyUrl() const
{
    return Stored(QStringLiteral("TokenVerifyUrl"), m_defaults.AccessTokenVerifyUrl);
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
