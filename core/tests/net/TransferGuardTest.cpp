#include "core/async/CancellationToken.h"
#include "core/net/FileDownloader.h"
#include "core/net/ThreadNetworkManager.h"
#include "core/net/TransferGuard.h"

#include "api/tests/support/FakeCommunityService.h"
#include "core/tests/files/FileTestSupport.h"
#include "core/tests/net/NetTestSupport.h"
#include "core/tests/support/QtWarnings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Quorbel;
using namespace Quorbel::Net;
using namespace Quorbel::Testing;

TEST(TransferGuard, RedirectRulesByTarget)
{
    struct Case {
        const char* from;
        const char* to;
        bool sameOrigin;
        bool secureOnly;
    };
    const Case cases[] = {
        {"https://api.example/a", "https://api.example/b?x=1", true, true},
        {"https://api.example/a", "https://API.example:443/b", true, true},
        {"https://api.example/a", "https://cdn.example/b", false, true},
        {"https://api.example/a", "https://api.example:8443/b", false, true},
        {"https://api.example/a", "http://api.example/b", false, false},
        {"http://static.example/a", "http://static.example/b", true, false},
        {"http://static.example/a", "https://static.example/b", false, true},
        {"http://127.0.0.1:5000/a", "http://127.0.0.1:5000/b", true, true},
        {"http://127.0.0.1:5000/a", "http://127.0.0.1:5001/b", false, false},
        {"http://127.0.0.1:5000/a", "http://localhost:5000/b", false, false},
        {"https://api.example/a", "ftp://api.example/b", false, false},
        {"https://api.example/a", "file:///etc/passwd", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(TransferGuard::MayRedirect(QUrl(c.from), QUrl(c.to), RedirectRule::SameOrigin), c.sameOrigin);
        EXPECT_EQ(TransferGuard::MayRedirect(QUrl(c.from), QUrl(c.to), RedirectRule::SecureOnly), c.secureOnly);
    }
}

TEST(TransferGuard, ADownloadFollowsARedirectOnlyWhereItMay)
{
    FakeCommunityService service;
    FakeCommunityService elsewhere;
    service.Route("GET", "/moved", [&service](const FakeRequest&) {
        return FakeAnswer::Redirect(service.Url(FakeCommunityService::EchoPath), 302);
    });
    service.Route("GET", "/away", [&elsewhere](const FakeRequest&) {
        return FakeAnswer::Redirect(elsewhere.Url(FakeCommunityService::EchoPath), 302);
    });
    FileDownloader downloader;
    auto following = downloader.GetObjectAsync(service.Url("/moved").toString(), {});
    const std::optional<IO::WFile> file = Settle(following).Value();
    ASSERT_TRUE(file);
    EXPECT_EQ(ReadFile(file->FileFullPath()), R"({"status":"success"})");

    auto refused = downloader.GetObjectAsync(service.Url("/away").toString(), {});
    EXPECT_EQ(EndingOf(refused), Web(WebExceptionStatus::RedirectRefused));
    EXPECT_TRUE(elsewhere.Requests().isEmpty());
}

// Qt sends at most six requests to one host at a time and holds the rest
// back. A request held back behind ones that stall keeps its time-out until it
// leaves: the answer that then comes at once is what its reader gets, not a
// time-out that ran out while it waited in the queue; and once it has left,
// a server that stays silent still times it out.
TEST(TransferGuard, ARequestHeldBackInTheQueueTimesOnlyFromWhenItLeaves)
{
    LocalHttpServer server;
    server.Serve("/silent", Silent());
    server.Serve("/answer", Answer("came"));
    const TransferLimits limits{.InactivityMs = 300};
    struct Case {
        const char* path;
        bool answered;
    };
    for (const Case& c : {Case{"/answer", true}, Case{"/silent", false}}) {
        SCOPED_TRACE(c.path);
        QNetworkAccessManager manager;
        std::vector<std::unique_ptr<QNetworkReply>> stalled;
        // Guarded as every request of the program is, without a time-out.
        for (int i = 0; i < 6; ++i) {
            stalled.emplace_back(manager.get(QNetworkRequest(QUrl(server.Url("/silent")))));
            TransferGuard::Watch(*stalled.back(), TransferLimits{});
        }
        const qsizetype before = server.Requests().size();
        ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() >= before + 6; }));

        QNetworkRequest request(QUrl(server.Url(c.path)));
        TransferGuard::Prepare(request);
        const std::unique_ptr<QNetworkReply> held(manager.get(request));
        TransferGuard::Watch(*held, limits);
        // The stalled ones go once the held one has waited three of its
        // time-outs in the queue; only then does it leave.
        QTimer::singleShot(3 * limits.InactivityMs, &manager, [&stalled] {
            for (const auto& reply : stalled)
                reply->abort();
        });
        ASSERT_TRUE(PumpUntil([&] { return held->isFinished(); }, std::chrono::seconds(20)));
        EXPECT_EQ(server.Requests().size(), before + 7) << "the held request never left";
        if (c.answered) {
            EXPECT_EQ(held->error(), QNetworkReply::NoError) << held->errorString().toStdString();
            EXPECT_EQ(held->readAll(), "came");
            EXPECT_FALSE(TransferGuard::FailureOf(*held));
        } else {
            const std::optional<WebException> failure = TransferGuard::FailureOf(*held);
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->Status(), WebExceptionStatus::Timeout);
        }
    }
}

// A cancel that meets a failed answer on its way in (here: while the reply
// reports the answer's error, before it finishes; in the program, pictures
// whose views went as the service answered 500): the waiter wakes and lets
// the reply go, and nothing reports an error a second time. An abort there
// made Qt warn that its error method "must only be called once".
TEST(TransferGuard, ACancelMeetingAFailedAnswerWakesTheWaiterWithoutASecondError)
{
    LocalHttpServer server;
    server.Serve("/error", LocalHttpServer::Route{500, "broken"});
    const QtWarnings warnings;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        CancellationTokenSource source;
        const QPointer<QNetworkReply> reply = ThreadNetworkManager().get(QNetworkRequest(QUrl(server.Url("/error"))));
        int woken = 0;
        const CancellationTokenRegistration registration = TransferGuard::WakeOnCancel(*reply, source.Token(), [&] {
            ++woken;
            reply->deleteLater(); // as the owners let it go
        });
        QObject::connect(reply, &QNetworkReply::errorOccurred, reply, [&source] { source.Cancel(); });
        ASSERT_TRUE(PumpUntil([&] { return reply.isNull(); }));
        EXPECT_EQ(woken, 1);
    }
    EXPECT_TRUE(QtWarnings::Collected().isEmpty()) << QtWarnings::Collected().join(u'|').toStdString();
    EXPECT_EQ(server.RequestCount("/error"), 5);
}

// How far a request got when its time ran out says what its failure is: a
// post to a server that stays silent may have changed something (unless it
// changes nothing: then it only timed out), a post without a body too,
// though Qt does not say when it was written; a post stuck behind a secure
// handshake that never ends was not sent at all. A read is a time-out
// either way.
TEST(TransferGuard, ATimedOutRequestSaysWhetherAnyOfItWentOut)
{
    LocalHttpServer server;
    server.Serve("/silent", Silent());
    // Takes connections and never says a word.
    QTcpServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
    QObject::connect(&mute, &QTcpServer::newConnection, &mute, [&mute] {
        while (mute.nextPendingConnection()) {
        }
    });
    const QString silent = server.Url("/silent");
    const QString handshake = QStringLiteral("https://127.0.0.1:%1/never").arg(mute.serverPort());
    struct Case {
        const char* name;
        QString url;
        bool post;
        QByteArray body;
        bool changesNothing;
        WebExceptionStatus status;
    } const cases[] = {
        {"post sent", silent, true, "a=1", false, WebExceptionStatus::AnswerTimedOut},
        {"post without a body sent", silent, true, {}, false, WebExceptionStatus::AnswerTimedOut},
        {"query sent as a post", silent, true, "a=1", true, WebExceptionStatus::Timeout},
        {"read sent", silent, false, {}, false, WebExceptionStatus::Timeout},
        {"post never connected", handshake, true, "a=1", false, WebExceptionStatus::NotSentTimedOut},
        {"query never connected", handshake, true, "a=1", true, WebExceptionStatus::NotSentTimedOut},
        {"read never connected", handshake, false, {}, false, WebExceptionStatus::Timeout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QNetworkAccessManager manager;
        QNetworkRequest request{QUrl(c.url)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        TransferGuard::Prepare(request);
        const std::unique_ptr<QNetworkReply> reply(c.post ? manager.post(request, c.body) : manager.get(request));
        TransferGuard::Watch(*reply, TransferLimits{.InactivityMs = 300, .ChangesNothing = c.changesNothing});
        ASSERT_TRUE(PumpUntil([&] { return reply->isFinished(); }, std::chrono::seconds(20)));
        const std::optional<WebException> failure = TransferGuard::FailureOf(*reply);
        ASSERT_TRUE(failure) << reply->errorString().toStdString();
        EXPECT_EQ(failure->Status(), c.status) << failure->what();
    }
}

// A post without a body sent on a connection an earlier answer left open
// gives no sign that it went (Qt says nothing of its writing, and no
// connection starts for it): its time-out still runs, the connection being
// free, so it is not held back.
TEST(TransferGuard, APostOnAConnectionLeftOpenTimesOut)
{
    // Answers the first request, keeping its connection open, and stays
    // silent on every later one.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    bool answered = false;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket* const socket = server.nextPendingConnection()) {
            ++connections;
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, &answered] {
                socket->readAll();
                if (!answered)
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
                answered = true;
            });
        }
    });
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    QNetworkAccessManager manager;
    const std::unique_ptr<QNetworkReply> first(manager.get(QNetworkRequest(QUrl(base + "/first"))));
    ASSERT_TRUE(PumpUntil([&] { return first->isFinished(); }));
    ASSERT_EQ(first->readAll(), "ok");
    QNetworkRequest request{QUrl(base + "/follow")};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    TransferGuard::Prepare(request);
    const std::unique_ptr<QNetworkReply> reply(manager.post(request, QByteArray()));
    TransferGuard::Watch(*reply, TransferLimits{.InactivityMs = 300});
    ASSERT_TRUE(PumpUntil([&] { return reply->isFinished(); }, std::chrono::seconds(20)));
    const std::optional<WebException> failure = TransferGuard::FailureOf(*reply);
    ASSERT_TRUE(failure) << reply->errorString().toStdString();
    EXPECT_EQ(failure->Status(), WebExceptionStatus::AnswerTimedOut);
    EXPECT_EQ(connections, 1) << "the post went on a connection of its own";
}
