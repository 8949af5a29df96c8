#include "api/tests/support/FakeOauthProvider.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "foundation/settings/LocalStorageManager.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <memory>

namespace Quorbel::Testing {

FakeOauthProvider::FakeOauthProvider()
{
    TokenAnswer = [this](const FakeRequest&) {
        return FakeAnswer::Json({{"access_token", QStringLiteral("tok-%1").arg(++TokensIssued).toStdString()},
                                 {"token_type", "bearer"},
                                 {"user", {{"id", "insta-7"}}}});
    };
    Service.Route("GET", "/authorize", [this](const FakeRequest& request) {
        QUrl back(request.QueryValue("redirect_uri"));
        QUrlQuery query;
        switch (Decision) {
        case Page::Grant:
            query.addQueryItem("code", QString::fromLatin1(QUrl::toPercentEncoding(Code)));
            query.addQueryItem("state", request.QueryValue("state"));
            break;
        case Page::Deny:
            // As Facebook refuses: an error code that is no code.
            query.addQueryItem("error_code", "200");
            query.addQueryItem("error", "access_denied");
            query.addQueryItem("state", request.QueryValue("state"));
            break;
        case Page::Stall:
            return FakeAnswer::Stall();
        }
        back.setQuery(query);
        return FakeAnswer::Redirect(back, 302);
    });
    Service.Route("POST", "/token", [this](const FakeRequest& request) { return TokenAnswer(request); });
    Service.Route("GET", "/check", [this](const FakeRequest&) { return FakeAnswer::Json(CheckAnswer, CheckStatus); });
}

void FakeOauthProvider::PointAt(OutsideAccount account, const QString& redirect) const
{
    const QString prefix = QStringLiteral("Outside.%1.").arg(SettingsName(account));
    LocalStorageManager::SetValue(prefix + "AuthorizationEndPoint", Service.Url("/authorize").toString());
    LocalStorageManager::SetValue(prefix + "TokenEndPoint", Service.Url("/token").toString());
    LocalStorageManager::SetValue(prefix + "TokenVerifyUrl", Service.Url("/check").toString());
    if (!redirect.isEmpty())
        LocalStorageManager::SetValue(prefix + "RedirectUrl", redirect);
}

std::function<bool(const QUrl&)> FakeOauthProvider::Browser()
{
    return [this](const QUrl& page) {
        ++PagesOpened;
        // Only the loopback host is ever visited.
        if (page.host() != QLatin1String("127.0.0.1"))
            return false;
        QNetworkRequest request(page);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = m_network.get(request);
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
            reply->deleteLater();
            const QUrl next = reply->header(QNetworkRequest::LocationHeader).toUrl();
            if (next.isValid() && next.host() == QLatin1String("127.0.0.1")) {
                QNetworkReply* landing = m_network.get(QNetworkRequest(next));
                QObject::connect(landing, &QNetworkReply::finished, landing, [this, landing] {
                    landing->deleteLater();
                    Landed = Landing{landing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                                     landing->readAll()};
                });
            }
        });
        return true;
    };
}

FakeOauthProvider::Landing FakeOauthProvider::Visit(const QUrl& address)
{
    std::unique_ptr<QNetworkReply> reply(m_network.get(QNetworkRequest(address)));
    PumpUntil([&] { return reply->isFinished(); });
    return Landing{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

} // namespace Quorbel::Testing
