#pragma once

#include "api/outside/OutsideAccount.h"
#include "api/tests/support/FakeCommunityService.h"

#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace Quorbel::Testing {

// An OAuth 2 service on a loopback port of its own (a second
// FakeCommunityService beside the community fake of a test), and a test
// browser that walks its authorization page the way a user's browser would.
//
// Routes:
//   GET  /authorize   sends the browser to redirect_uri with Code and the
//                     state asked for (Page decides: grant, deny, or no
//                     answer at all)
//   POST /token       TokenAnswer with TokenStatus (the token "tok-<n>")
//   GET  /check       CheckAnswer with CheckStatus
// PointAt(account) stores the service's addresses in the settings.
class FakeOauthProvider {
public:
    enum class Page { Grant, Deny, Stall };

    FakeOauthProvider();

    FakeCommunityService Service;
    Page Decision = Page::Grant;
    QString Code = QStringLiteral("code-1/+x");
    // The token endpoint's answer: by default JSON with a fresh token.
    std::function<FakeAnswer(const FakeRequest&)> TokenAnswer;
    int CheckStatus = 200;
    nlohmann::json CheckAnswer = {{"id", "user-1"}};
    int TokensIssued = 0;

    // The authorization endpoint, token endpoint and token check of account
    // in the settings; the redirect too, when given.
    void PointAt(OutsideAccount account, const QString& redirect = {}) const;

    // A browser that follows the authorization page to its redirect; counts
    // the pages it was asked to open and keeps the answer it landed on.
    std::function<bool(const QUrl&)> Browser();
    int PagesOpened = 0;
    struct Landing {
        int status = 0;
        QByteArray body;
    };
    std::optional<Landing> Landed;

    // A GET as a browser sends it, and the answer it got (status 0 when none).
    Landing Visit(const QUrl& address);

private:
    QNetworkAccessManager m_network;
};

} // namespace Quorbel::Testing
