#pragma once

#include "api/requests/HttpAnswer.h"
#include "api/urls/RequestParameters.h"
#include "core/async/CancellationToken.h"
#include "core/async/TaskCompletionSource.h"

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <any>
#include <memory>
#include <optional>

namespace Quorbel {

class IAuthorizationBroker;
class IKeyring;
class Oauth2Util;

// Obtains an access token for one outside service with the OAuth 2
// authorization-code flow and keeps it in the keyring under the service's
// key: the authorization page through a broker, a random "state" that the
// redirect must give back, a PKCE challenge where the service takes one, and
// the code exchanged at the token endpoint. A token stored earlier is first
// checked at the service's token-check address when asked.
//
// One object serves one authorization: its outcome is set once. Authorizers
// are made with std::make_shared, since the steps of an authorization keep
// theirs alive while the caller may already have gone (after a cancel).
class Oauth2Authorizer : public std::enable_shared_from_this<Oauth2Authorizer> {
public:
    struct User {
        QString id;
    };
    // The token endpoint's answer.
    struct TokenInfo {
        QString access_token;
        QString token_type;
        QString uid;
        std::optional<User> user;
    };
    // The token check's answer; error is the compact JSON of the member,
    // present only when the service rejects the token.
    struct ValidInfo {
        std::optional<QString> error;
    };

    // Without a broker: IAuthorizationBroker::Current() when the page is needed.
    Oauth2Authorizer(const Oauth2Util& util, std::shared_ptr<IKeyring> keyring,
                     std::shared_ptr<IAuthorizationBroker> broker = {});
    virtual ~Oauth2Authorizer() = default;
    Oauth2Authorizer(const Oauth2Authorizer&) = delete;
    Oauth2Authorizer& operator=(const Oauth2Authorizer&) = delete;

    // True when a token is now stored under the service's key, false when
    // the redirect was not ours (a state that does not match, no code).
    // Ends cancelled (OperationCanceledException) when cancelToken is, or the
    // user closed the page, or the service redirected with an error instead
    // of a code; fails with AuthorizationUnavailableException when the
    // service is not set up or no page can be shown. A token exchange or check
    // that failed ends failed with what went wrong, for FailureText::Of: the
    // request's own Net::WebException (no connection, a time-out), one of
    // ProtocolError for a status outside 2xx, UnexpectedRecordException for an
    // answer without a token. param are extra query fields of the
    // authorization page ("scope"). Call once.
    virtual QCoro::Task<bool> StartAuthorizeAsync(std::optional<RequestParameters> param, CancellationToken cancelToken,
                                                  bool tryGetCachedAccessToken);
    // No extra fields; a stored token is checked first. continuationData is
    // kept for callers that pass one and is not used by the flow.
    QCoro::Task<bool> StartAuthorizeAsync(CancellationToken cancelToken, const std::any& continuationData = {});

    // Forgets the stored token. The browser's own session at the service
    // stays the user's.
    virtual QCoro::Task<void> Oauth2LogOut();

    // Sets the outcome if it is still open.
    void TrySetResult(bool value) const { oauthSource.TrySetResult(value); }

    const Oauth2Util& Util() const { return oauth2Util; }

protected:
    // The flow after the start: the stored token's check when asked and one
    // is stored, else the page. Sets the outcome; a failure ends it failed.
    virtual QCoro::Task<void> Authorize(std::optional<RequestParameters> param, bool tryGetCachedAccessToken);
    // The token of a successful token answer; nothing when it holds none (the
    // JSON "access_token" member is then read as a last resort).
    virtual std::optional<QString> GetAccessToken(const HttpAnswer& answer);
    // The code exchange (isUsual) or the client-credentials grant; sets the
    // outcome, or throws what made it fail.
    QCoro::Task<void> GetTokenFromCode(QString code, bool isUsual, QUrl redirect = {});
    // The outcome of a stored token: accepted, else a new sign-in.
    QCoro::Task<void> CheckAccessToken(std::optional<RequestParameters> param, QString accessToken);
    static TokenInfo ReadTokenInfo(const QByteArray& body);

    const Oauth2Util& oauth2Util;
    const std::shared_ptr<IKeyring> keyring;
    const TaskCompletionSource<bool> oauthSource;

private:
    QCoro::Task<void> Run(std::optional<RequestParameters> param, bool tryGetCachedAccessToken);
    QCoro::Task<void> AuthenticateWithAuthBroker(std::optional<RequestParameters> param);
    QUrl AuthorizationRequest(const std::optional<RequestParameters>& param, const QUrl& redirect) const;

    std::shared_ptr<IAuthorizationBroker> m_broker;
    CancellationToken m_cancel;
    CancellationTokenRegistration m_cancelRegistration;
    QString m_state;
    QString m_verifier;
};

} // namespace Quorbel
