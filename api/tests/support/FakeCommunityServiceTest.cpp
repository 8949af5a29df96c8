/*
 * Drives the community fake over HTTP and checks both what the client receives and what the
 * service has recorded. Each test builds its own service and access manager, so routes, faults and
 * recorded requests don't carry over to the next. Send turns the asynchronous call into a blocking
 * one and packs the outcome into a Reply. A request that is never answered ends by a transfer
 * timeout, which is how the tests recognise silence.
 */
#include "api/tests/support/FakeCommunityService.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>

#include <memory>

using namespace Quorbel::Testing;

namespace {

// An answer, flattened once it has finished. status stays 0 when no HTTP response came; error is
// also set for 4xx and 5xx answers.
struct Reply {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
};

// Blocks by pumping the event loop until the reply has finished, so a test can check the outcome
// on its next line. A GET goes out with the form content type and the X-Probe header too.
Reply Send(QNetworkAccessManager& manager, const QByteArray& method, const QUrl& url, const QByteArray& body = {})
{
    QNetworkRequest request(url);
    // Cancels a request that makes no progress for two seconds, with OperationCanceledError. The
    // stall and stored-change checks wait for exactly that error.
    request.setTransferTimeout(2000);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    request.setRawHeader("X-Probe", "one");
    std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, method, body));
    // ASSERT_TRUE would not compile here: it returns without a value.
    EXPECT_TRUE(PumpUntil([&] { return reply->isFinished(); }));
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->error(), reply->readAll()};
}

} // namespace

TEST(FakeCommunityService, RecordsWhatWasSentAndAnswersFromItsRoutes)
{
    FakeCommunityService service;
    QNetworkAccessManager manager;

    const Reply settings = Send(manager, "GET", service.Url("/settings"));
    EXPECT_EQ(settings.status, 200);
    const auto json = nlohmann::json::parse(settings.body.toStdString());
    EXPECT_EQ(json["api"]["base_url"], service.BaseUrl().toString().toStdString());

    // Echoing the field shows the form decoding end to end: the plus sign becomes a space and
    // %C3%A9 becomes é.
    service.Route("POST", "/users/signin.json", [](const FakeRequest& request) {
        return FakeAnswer::Json({{"status", "success"}, {"username", request.FormField("username").toStdString()}});
    });
    const Reply signIn = Send(manager, "POST", service.Url("/users/signin.json?x=1%202"), "username=ann+b%C3%A9&pw=1");
    EXPECT_EQ(nlohmann::json::parse(signIn.body.toStdString())["username"], "ann bé");
    const FakeRequest& sent = service.LastRequest();
    EXPECT_EQ(sent.Method, "POST");
    EXPECT_EQ(sent.Path, "/users/signin.json");
    EXPECT_EQ(sent.QueryValue("x"), "1 2");
    // Sent as X-Probe and looked up in lower case, so the lookup has to ignore case.
    EXPECT_EQ(sent.Header("x-probe"), QByteArray("one"));
    EXPECT_EQ(sent.FormFields(), (QList<QPair<QString, QString>>{{"username", "ann bé"}, {"pw", "1"}}));

    service.Route("GET", "/slow", [](const FakeRequest&) {
        FakeAnswer answer = FakeAnswer::Json({{"status", "success"}});
        answer.DelayMs = 150;
        return answer;
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Send(manager, "GET", service.Url("/slow")).status, 200);
    // The bound lies 10 ms below the route's delay, so a timer that fires slightly early doesn't
    // fail the test.
    EXPECT_GE(clock.elapsed(), 140);

    EXPECT_EQ(Send(manager, "GET", service.Url("/nothing/here")).status, 404);
    EXPECT_EQ(service.RequestCount("/users/signin.json"), 1);
    // Settings, sign-in, slow and the unknown path: a request answered with 404 is recorded as
    // well.
    EXPECT_EQ(service.Requests().size(), 4);
}

TEST(FakeCommunityService, PagesItsListsByOffsetAndByNextPageLinks)
{
    FakeCommunityService service;
    QNetworkAccessManager manager;

    const auto offsetPage = nlohmann::json::parse(
        Send(manager, "GET", service.Url("/items/offset.json?offset=5&limit=30")).body.toStdString());
    // Offset 5 leaves item-5 and item-6, fewer than the limit of 30. The assertion must stop the
    // test here, as indexing a const JSON array out of range is undefined.
    ASSERT_EQ(offsetPage["response"].size(), 2u);
    EXPECT_EQ(offsetPage["response"][0]["id"], "item-5");

    QUrl next = service.Url("/items/pages.json");
    QStringList ids;
    int pages = 0;
    // The page limit keeps a chain of links that never ends from hanging the test.
    while (next.isValid() && pages < 10) {
        const auto page = nlohmann::json::parse(Send(manager, "GET", next).body.toStdString());
        for (const auto& item : page["response"])
            ids.append(QString::fromStdString(item["id"].get<std::string>()));
        // The last page has no next_page, and the invalid URL then ends the loop. The link is
        // requested as it stands, so it has to be absolute.
        next = page["metadata"].contains("next_page")
                   ? QUrl(QString::fromStdString(page["metadata"]["next_page"].get<std::string>()))
                   : QUrl();
        ++pages;
    }
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(ids.size(), 7);
    EXPECT_EQ(ids.last(), "item-6");
}

TEST(FakeCommunityService, FaultRoutes)
{
    FakeCommunityService service;
    QNetworkAccessManager manager;

    EXPECT_EQ(Send(manager, "GET", service.Url("/fault/500")).status, 500);
    EXPECT_EQ(Send(manager, "POST", service.Url("/fault/null")).body, "null");
    EXPECT_EQ(Send(manager, "GET", service.Url("/fault/empty")).body, "");
    // parse is marked as nodiscard, hence the assignment to std::ignore.
    EXPECT_THROW(std::ignore = nlohmann::json::parse(Send(manager, "GET", service.Url("/fault/malformed")).body.toStdString()),
                 nlohmann::json::parse_error);
    // Accepts any error, whereas a stalled request must end by the timeout of Send.
    EXPECT_NE(Send(manager, "GET", service.Url("/fault/drop")).error, QNetworkReply::NoError);
    EXPECT_EQ(Send(manager, "GET", service.Url("/fault/stall")).error, QNetworkReply::OperationCanceledError);
}

// The member's name decides, not how its value looks: "Stickers" under id and "Contests" under
// type stay out, while the title, the username and both tags are collected from any depth. The
// handler builds its JSON when asked, so the request has to come before the check.
TEST(FakeCommunityService, ServedContentIsWhatTheRecordsMembersOfNamesTitlesAndTextsHold)
{
    FakeCommunityService service;
    QNetworkAccessManager manager;
    service.Route("GET", "/cards.json", [](const FakeRequest&) {
        return FakeAnswer::Json({{"id", "Stickers"},
                                 {"type", "Contests"},
                                 {"render_type", "grid"},
                                 {"title", "Trending now"},
                                 {"data", {{{"username", "ann"}, {"action", "quorbel://search?q=Artists"}},
                                           {{"tags", {"sunset", "beach"}}, {"text_color", "FF5A5F"}}}}});
    });
    ASSERT_EQ(Send(manager, "GET", service.Url("/cards.json")).status, 200);
    EXPECT_EQ(service.ServedTexts(), (QSet<QString>{"Trending now", "ann", "sunset", "beach"}));
}

// A change stored and never answered: the route acts (its count grows), the
// client hears nothing; every change fails so, or only the first to each
// path, while reads and the sign-in are answered as ever.
TEST(FakeCommunityService, StoresAChangeAndNeverAnswersItPerRouteOrForEveryChange)
{
    FakeCommunityService service;
    QNetworkAccessManager manager;
    int stored = 0;
    service.Route("POST", "/likes/add.json", [&stored](const FakeRequest&) {
        ++stored;
        return FakeAnswer::Json({{"status", "success"}});
    });
    service.Route("POST", "/users/signin.json", [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });

    // The last argument is how many requests fail: the first POST is stored without an answer, the
    // second is answered.
    service.Fail("/likes/add.json", FakeAnswer::Stored(), 1);
    EXPECT_EQ(Send(manager, "POST", service.Url("/likes/add.json")).error, QNetworkReply::OperationCanceledError);
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(Send(manager, "POST", service.Url("/likes/add.json")).status, 200);
    EXPECT_EQ(stored, 2);

    // The path counts as new here, although it already failed under Fail above.
    service.FailChanges(FakeAnswer::Stored(), true);
    EXPECT_EQ(Send(manager, "POST", service.Url("/likes/add.json")).error, QNetworkReply::OperationCanceledError);
    EXPECT_EQ(stored, 3);
    EXPECT_EQ(Send(manager, "POST", service.Url("/likes/add.json")).status, 200) << "only the first to each path";
    EXPECT_EQ(Send(manager, "POST", service.Url("/users/signin.json")).status, 200);
    EXPECT_EQ(Send(manager, "GET", service.Url("/items/offset.json")).status, 200);

    // Without the second argument the failures don't stop after the first, so both posts below
    // time out.
    service.FailChanges(FakeAnswer::Stored());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Send(manager, "POST", service.Url("/likes/add.json")).error, QNetworkReply::OperationCanceledError);
    // Three up to the first FailChanges post, one answered after it, and two unanswered here.
    EXPECT_EQ(stored, 6);
}

// A proxy in front of the fake stays in the way: an answer names the address
// its request reached, when that is a port of this machine, and only then.
TEST(FakeCommunityService, AnswersNameTheLoopbackAddressTheirRequestReached)
{
    FakeCommunityService service;
    QNetworkAccessManager manager;
    const std::string own = service.BaseUrl().toString().toStdString();
    // Only the Host header varies; the connection still goes to the fake itself. A loopback name
    // with a port is taken over, while a foreign host, a missing port or a user part falls back to
    // the fake's own address.
    const struct {
        QByteArray host;
        std::string base;
    } cases[] = {
        {"127.0.0.1:9", "http://127.0.0.1:9/"},
        {"localhost:9", "http://localhost:9/"},
        {"example.org:9", own},
        {"10.0.0.1:9", own},
        {"127.0.0.1", own},
        {"user@127.0.0.1:9", own},
    };
    for (const auto& c : cases) {
        QNetworkRequest request(service.Url("/settings"));
        request.setTransferTimeout(2000);
        request.setRawHeader("Host", c.host);
        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        ASSERT_TRUE(PumpUntil([&] { return reply->isFinished(); }));
        const auto json = nlohmann::json::parse(reply->readAll().toStdString());
        EXPECT_EQ(json["api"]["base_url"], c.base) << c.host.toStdString();
        // The header is recorded as sent, even where the answer doesn't use it.
        EXPECT_EQ(service.LastRequest().Header("Host"), c.host);
    }
    // Between requests, the fake's own address.
    EXPECT_EQ(service.BaseUrl().toString().toStdString(), own);
}
