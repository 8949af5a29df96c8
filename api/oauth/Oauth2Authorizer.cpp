/*
 * Drives one sign-in from the stored token to a new one in the keyring. StartAuthorizeAsync starts
 * Run on its own and waits only for oauthSource, which the steps set when they know the outcome;
 * what they throw is caught in Run and ends there too. Authorize goes to CheckAccessToken or
 * straight to the page, and a returned code goes on to GetTokenFromCode. The first outcome set
 * stays, so a step that finishes after a cancel changes nothing for the caller. The page step
 * leaves m_state and m_verifier for the steps after it.
 */
#include "api/oauth/Oauth2Authorizer.h"

#include "api/answers/UnexpectedRecordException.h"
#include "api/oauth/AuthorizationUnavailableException.h"
#include "api/oauth/IAuthorizationBroker.h"
#include "api/oauth/Oauth2Util.h"
#include "api/requests/RequestController.h"
#include "api/secrets/IKeyring.h"
#include "core/async/FireAndForget.h"
#include "core/net/WebException.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace Quorbel {

namespace {

using Why = AuthorizationUnavailableException::Why;

// base64url without padding of random bytes: the state and the PKCE verifier
// (32 bytes give the 43 characters the verifier needs at least).
QString RandomText(int bytes)
{
    // The system generator overwrites each byte, so the buffer needs no initial value. 16 bytes
    // become 22 characters.
    QByteArray random(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(random.begin(), random.end());
    return QString::fromLatin1(random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString Challenge(const QString& verifier)
{
    // Hashes the verifier's characters, not the random bytes they encode, since the service sees
    // only the text. The 32-byte digest becomes 43 characters that need no escaping in a query.
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString Escaped(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

// A request to one full outside address: it carries neither the community
// service's headers nor the user's key.
class OutsideRequest final : public RequestController {
public:
    OutsideRequest(const QUrl& address, Type type)
        : RequestController([address](IUrlRequest&) { return address; }, [](IUrlRequest&) { return QString(); }, type)
    {
        OnGoingUrl = address;
    }
};

// Throws nothing on malformed JSON: the result is then a discarded value, for which is_object() is
// false, so that one test covers both broken text and a wrong shape.
nlohmann::json ParseOrDiscard(const QByteArray& body)
{
    return nlohmann::json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
}

// Services differ in the types they send, so a value that is no string is given as its JSON text:
// 42 becomes "42". A missing or null member gives an empty text.
QString Text(const nlohmann::json& object, const char* member)
{
    const auto it = object.find(member);
    if (it == object.end() || it->is_null())
        return {};
    return QString::fromStdString(it->is_string() ? it->get<std::string>() : it->dump());
}

} // namespace

// util is kept by reference. It has to outlive the authorizer, and Run can keep that alive after
// the caller has let go.
Oauth2Authorizer::Oauth2Authorizer(const Oauth2Util& util, std::shared_ptr<IKeyring> keyring,
                                   std::shared_ptr<IAuthorizationBroker> broker)
    : oauth2Util(util), keyring(std::move(keyring)), m_broker(std::move(broker))
{
}

QCoro::Task<bool> Oauth2Authorizer::StartAuthorizeAsync(CancellationToken cancelToken, const std::any&)
{
    return StartAuthorizeAsync(std::nullopt, std::move(cancelToken), true);
}

QCoro::Task<bool> Oauth2Authorizer::StartAuthorizeAsync(std::optional<RequestParameters> param,
                                                        CancellationToken cancelToken, bool tryGetCachedAccessToken)
{
    cancelToken.ThrowIfCancellationRequested();
    m_cancel = cancelToken;
    // The callback holds the source and not this, so a registration does not keep the authorizer
    // alive.
    if (cancelToken.CanBeCanceled())
        m_cancelRegistration = cancelToken.Register([source = oauthSource] { source.TrySetCanceled(); });
    // Run is not awaited: a cancel completes oauthSource and frees the caller at once, while a
    // request or page still open winds down by itself.
    auto running = Run(std::move(param), tryGetCachedAccessToken);
    FireAndForget(std::move(running));
    co_return co_await oauthSource.Task();
}

QCoro::Task<void> Oauth2Authorizer::Run(std::optional<RequestParameters> param, bool tryGetCachedAccessToken)
{
    // Held in this coroutine's frame until the last step is done, because the nested steps use
    // this across their awaits.
    const auto self = shared_from_this();
    try {
        if (oauth2Util.oauth2ClientId().isEmpty())
            throw AuthorizationUnavailableException(Why::NotSetUp, "the service is not set up");
        auto authorizing = Authorize(std::move(param), tryGetCachedAccessToken);
        co_await authorizing;
    } catch (...) {
        // Has no effect when the outcome is already set, as with a request that fails because of
        // the cancel.
        oauthSource.TrySetException(std::current_exception());
    }
}

QCoro::Task<void> Oauth2Authorizer::Authorize(std::optional<RequestParameters> param, bool tryGetCachedAccessToken)
{
    std::optional<QString> stored;
    if (tryGetCachedAccessToken) {
        auto reading = keyring->ReadAsync(oauth2Util.keyAccessToken());
        stored = co_await reading;
    }
    if (stored) {
        auto checking = CheckAccessToken(std::move(param), *stored);
        co_await checking;
    } else {
        auto signing = AuthenticateWithAuthBroker(std::move(param));
        co_await signing;
    }
}

QUrl Oauth2Authorizer::AuthorizationRequest(const std::optional<RequestParameters>& param, const QUrl& redirect) const
{
    // All three values go in with one arg call on purpose. The escaped redirect contains sequences
    // such as "%3A" and "%2F", which a chained arg would take for the place markers %3 and %2. The
    // state consists of base64url characters and needs no escaping.
    QString query = QStringLiteral("client_id=%1&response_type=code&redirect_uri=%2&state=%3")
                        .arg(Escaped(oauth2Util.oauth2ClientId()), Escaped(redirect.toString(QUrl::FullyEncoded)),
                             m_state);
    if (!m_verifier.isEmpty())
        query += QStringLiteral("&code_challenge=%1&code_challenge_method=S256").arg(Challenge(m_verifier));
    if (param && !param->IsEmpty())
        query += QLatin1Char('&') + param->ToQueryText();
    QUrl address(oauth2Util.oauth2AuthorizationEndPoint());
    address.setQuery(query, QUrl::StrictMode);
    return address;
}

QCoro::Task<void> Oauth2Authorizer::AuthenticateWithAuthBroker(std::optional<RequestParameters> param)
{
    const std::shared_ptr<IAuthorizationBroker> broker = m_broker ? m_broker : IAuthorizationBroker::Current();
    const QUrl redirect(oauth2Util.redirectUrl());
    if (!broker || oauth2Util.oauth2AuthorizationEndPoint().isEmpty() || !redirect.isValid())
        throw AuthorizationUnavailableException(Why::NoBroker, "no page can be shown for the service");
    // Both must be set before the broker is asked, since the callback below builds the address
    // from them. An empty verifier is the mark for "no PKCE" that AuthorizationRequest and
    // GetTokenFromCode go by.
    m_state = RandomText(16);
    m_verifier = oauth2Util.UsesPkce() ? RandomText(32) : QString();

    // The broker passes in the address it really listens on, which may differ from the configured
    // redirect, so the request is built only then.
    auto showing = broker->AuthenticateAsync(
        [this, param](const QUrl& listening) { return AuthorizationRequest(param, listening); }, redirect, m_cancel);
    const std::optional<IAuthorizationBroker::Return> returned = co_await showing;
    if (!returned) {
        oauthSource.TrySetCanceled();
        co_return;
    }
    // The state is judged before anything else in the answer: a redirect with a wrong state and an
    // error ends false, not cancelled.
    const QUrlQuery query(returned->Response);
    // A redirect that does not give our state back was not started by us.
    if (query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != m_state) {
        oauthSource.TrySetResult(false);
        co_return;
    }
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    // The user refused or the service reported an error instead of a code.
    if (!query.hasQueryItem(QStringLiteral("code")) || query.hasQueryItem(QStringLiteral("error"))) {
        oauthSource.TrySetCanceled();
        co_return;
    }
    // The exchange has to name the same redirect address as the authorization request did, or the
    // service refuses the code; hence the broker's address and not the configured one.
    auto exchanging = GetTokenFromCode(code, true, returned->Redirect);
    co_await exchanging;
}

QCoro::Task<void> Oauth2Authorizer::GetTokenFromCode(QString code, bool isUsual, QUrl redirect)
{
    // Reached by a redirect with "code=" and no value, which passes the caller's test for the
    // item's presence.
    if (code.isEmpty()) {
        oauthSource.TrySetResult(false);
        co_return;
    }
    OutsideRequest controller(QUrl(oauth2Util.oauth2AccessTokenEndPoint()), BaseRequestController::Type::Post);
    RequestParameters fields{{QStringLiteral("client_id"), oauth2Util.oauth2ClientId()}};
    if (const QString secret = oauth2Util.oauth2ClientSecret(); !secret.isEmpty())
        fields.Set(QStringLiteral("client_secret"), secret);
    fields.Set(QStringLiteral("grant_type"), isUsual ? QStringLiteral("authorization_code") : QStringLiteral("client_credentials"));
    // The service hashes code_verifier and compares it with the challenge sent earlier, so it must
    // be the verifier of this same sign-in.
    if (isUsual) {
        fields.Set(QStringLiteral("redirect_uri"), redirect.toString(QUrl::FullyEncoded));
        fields.Set(QStringLiteral("code"), code);
        if (!m_verifier.isEmpty())
            fields.Set(QStringLiteral("code_verifier"), m_verifier);
    }
    controller.PostParam = std::move(fields);

    // A failed exchange ends the outcome failed, so the caller can tell the
    // user what happened: no connection, the service refusing or failing, an
    // answer without a token.
    auto sending = controller.DoRequestAsync(m_cancel);
    const HttpAnswer answer = co_await sending;
    // A token that comes after a cancel is not kept: the user said no.
    if (oauthSource.IsCompleted())
        co_return;
    if (!answer.IsSuccessStatusCode())
        throw Net::WebException(Net::WebExceptionStatus::ProtocolError,
                                QStringLiteral("the token endpoint answered %1").arg(answer.StatusCode),
                                answer.StatusCode);
    // GetAccessToken is virtual, so a service with its own answer format can read it first. For
    // {"error":"x"} it gives nothing here, the fallback then gives an empty text, and the exchange
    // fails below.
    std::optional<QString> token = GetAccessToken(answer);
    if (!token) {
        const nlohmann::json body = ParseOrDiscard(answer.Body);
        if (body.is_object())
            token = Text(body, "access_token");
    }
    if (!token || token->isEmpty())
        throw UnexpectedRecordException();
    // Stored before the outcome is set, so that true means the token can be read from the keyring;
    // a write that throws ends the outcome failed.
    auto storing = keyring->WriteAsync(oauth2Util.keyAccessToken(), *token);
    co_await storing;
    oauthSource.TrySetResult(true);
}

QCoro::Task<void> Oauth2Authorizer::CheckAccessToken(std::optional<RequestParameters> param, QString accessToken)
{
    const QString verify = oauth2Util.oauth2AccessTokenVerifyUrl();
    if (verify.isEmpty()) {
        oauthSource.TrySetResult(false);
        co_return;
    }
    // A check that gets no answer, or one it cannot read, ends the outcome
    // failed like a failed exchange; a refused token leads to a new sign-in.
    // The token goes in the header: addresses end up in proxies' and servers' logs.
    OutsideRequest controller(QUrl(verify), BaseRequestController::Type::Get);
    controller.SetAuthorizationProparty({QStringLiteral("Bearer"), accessToken});
    auto sending = controller.DoRequestAsync(m_cancel);
    const HttpAnswer answer = co_await sending;
    const nlohmann::json body = ParseOrDiscard(answer.Body);
    std::optional<ValidInfo> info;
    // The status is looked at before the body, so a 401 counts as a rejection even with an
    // unreadable body. With a 200, {} accepts the token, {"error":"expired"} rejects it and []
    // leaves info unset, which throws.
    if (!answer.IsSuccessStatusCode())
        info = ValidInfo{QStringLiteral("HTTP %1").arg(answer.StatusCode)};
    else if (body.is_object())
        info = ValidInfo{body.contains("error") ? std::optional<QString>(Text(body, "error")) : std::nullopt};
    if (!info)
        throw UnexpectedRecordException();
    if (!info->error) {
        oauthSource.TrySetResult(!accessToken.isEmpty());
        co_return;
    }
    // Rejected: a new sign-in; the old token stays until a new one replaces it.
    auto signing = AuthenticateWithAuthBroker(std::move(param));
    co_await signing;
}

// A body that is no JSON object gives empty members instead of an exception.
// {"uid":42,"user":{"id":7}} gives the uid "42" and the user id "7"; user stays unset unless it is
// an object.
Oauth2Authorizer::TokenInfo Oauth2Authorizer::ReadTokenInfo(const QByteArray& body)
{
    const nlohmann::json json = ParseOrDiscard(body);
    TokenInfo info;
    if (!json.is_object())
        return info;
    info.access_token = Text(json, "access_token");
    info.token_type = Text(json, "token_type");
    info.uid = Text(json, "uid");
    if (const auto user = json.find("user"); user != json.end() && user->is_object())
        info.user = User{Text(*user, "id")};
    return info;
}

std::optional<QString> Oauth2Authorizer::GetAccessToken(const HttpAnswer& answer)
{
    const TokenInfo info = ReadTokenInfo(answer.Body);
    if (info.access_token.isEmpty())
        return std::nullopt;
    return info.access_token;
}

// Touches only the keyring, not oauthSource, so it works without an authorization having run and
// does not end one that is waiting.
QCoro::Task<void> Oauth2Authorizer::Oauth2LogOut()
{
    auto removing = keyring->DeleteAsync(oauth2Util.keyAccessToken());
    co_await removing;
}

} // namespace Quorbel
