#pragma once

#include "api/outside/OutsideAccount.h"

#include <QString>

namespace Quorbel {

// Everything the OAuth 2 authorizer needs to know of one outside service:
// where the user authorizes the program, where a code becomes a token, where
// a stored token is checked, the program's client identity, the redirect
// address registered for it and the keyring name of its token.
//
// Every address is a setting ("Outside.<name>.AuthorizationEndPoint",
// "…TokenEndPoint", "…TokenVerifyUrl", "…RedirectUrl"; the client id and
// secret as in OutsideAccount.h) whose packaged default the service's class
// gives, so a deployment registered elsewhere, or a test, points it anywhere.
// An empty stored value means the service has no such address. In a run
// whose QUORBEL_OUTSIDE_BASE names a stand-in, the three endpoints default to
// "<base>oauth/<name>/<setting>" there.
class Oauth2Util {
public:
    virtual ~Oauth2Util() = default;
    Oauth2Util(const Oauth2Util&) = delete;
    Oauth2Util& operator=(const Oauth2Util&) = delete;

    OutsideAccount Account() const { return m_account; }

    virtual QString oauth2AuthorizationEndPoint() const;
    virtual QString oauth2AccessTokenEndPoint() const;
    // Empty for a service that has no token check.
    virtual QString oauth2AccessTokenVerifyUrl() const;
    virtual QString oauth2ClientId() const;
    // Empty when the service's flow needs none: then none is sent.
    virtual QString oauth2ClientSecret() const;
    // The service's own redirect address, else the program's common one
    // (the setting "Outside.RedirectUrl").
    virtual QString redirectUrl() const;
    // The keyring name of the service's access token.
    virtual QString keyAccessToken() const;
    // Whether the authorization carries a PKCE challenge (S256): the services
    // that accept one get it, so an intercepted code is useless alone.
    virtual bool UsesPkce() const { return m_defaults.Pkce; }

    // The setting key of one of the service's addresses ("TokenEndPoint").
    QString SettingKey(const QString& what) const;

    static inline const QString CommonRedirectKey = QStringLiteral("Outside.RedirectUrl");
    static inline const QString PackagedCommonRedirect = QStringLiteral("https://oauth.quorbel.com/");

protected:
    // The packaged values; an empty text is an address the service lacks.
    struct Defaults {
        QString AuthorizationEndPoint;
        QString AccessTokenEndPoint;
        QString AccessTokenVerifyUrl;
        // Empty: the program's common redirect address.
        QString RedirectUrl;
        bool Pkce = false;
    };

    Oauth2Util(OutsideAccount account, Defaults defaults);

private:
    QString Stored(const QString& what, const QString& packaged) const;
    // Stored, with the packaged address of a stand-in run's outside base.
    QString Endpoint(const QString& what, const QString& packaged) const;

    const OutsideAccount m_account;
    const Defaults m_defaults;
};

} // namespace Quorbel
