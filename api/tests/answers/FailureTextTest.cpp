#include "api/answers/FailureText.h"
#include "api/answers/Responce.h"
#include "api/answers/ResponceHandler.h"
#include "api/requests/RequestController.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "core/net/WebException.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "core/tests/support/HeldPort.h"
#include "texts/AppResources.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace Quorbel;
using namespace Quorbel::Testing;

namespace {

// What the user reads of one request to path: from the handler when an
// answer came, from the thrown failure when none did.
QString TextOf(const QString& path)
{
    RequestController controller([path](IUrlRequest&) { return path; }, BaseRequestController::Type::Get);
    auto task = controller.DoRequestAsync();
    const auto outcome = Settle(task);
    if (!outcome.IsCompletedSuccessfully())
        return FailureText::Of(outcome.Exception());
    return FailureText::Of(ResponceHandler<Responce>(outcome.Value()));
}

} // namespace

// Each way a request can fail reads differently, and the service's own
// message wins where it sends one.
TEST(FailureText, TellsEveryKindOfFailureApart)
{
    FakeCommunityService service;
    auto session = std::make_shared<FakeRequestSession>();
    session->BaseAddress = service.BaseUrl();
    const auto installed = FakeRequestSession::Install(session, 400);
    const auto error = [](int status, nlohmann::json body) { return FakeAnswer::Json(std::move(body), status); };
    service.Route("GET", "/own-message", [&](const FakeRequest&) {
        return error(400, {{"status", "error"}, {"reason", "wrong_credentials"}, {"message", "Nope, not you."}});
    });
    service.Route("GET", "/known-reason", [&](const FakeRequest&) {
        return error(400, {{"status", "error"}, {"reason", "wrong_credentials"}});
    });
    service.Route("GET", "/refused-200", [&](const FakeRequest&) {
        return error(200, {{"status", "error"}, {"reason", "something_new"}});
    });
    for (const QString kind : {"403", "500", "garbage", "drop", "stall", "deep-arrays", "deep-objects",
                               "corrupt-picture", "huge-picture"})
        service.Route("GET", "/" + kind, [kind](const FakeRequest&) { return *FakeCommunityService::FailureOf(kind); });
    service.Route("GET", "/html-500", [](const FakeRequest&) {
        return FakeAnswer::Raw("<html><body>Internal error</body></html>", 500, "text/html");
    });

    struct Case {
        QString path;
        QString expected;
    };
    const Case cases[] = {
        {"/own-message", "Nope, not you."},
        {"/known-reason", AppResources::error_wrong_credentials()},
        {"/refused-200", AppResources::error_service_refused()},
        {"/403", AppResources::error_service_refused()},
        {"/500", AppResources::error_service_failed()},
        {"/html-500", AppResources::error_service_failed()},
        {"/garbage", AppResources::error_answer_unreadable()},
        {FakeCommunityService::FaultMalformedPath, AppResources::error_answer_unreadable()},
        {FakeCommunityService::FaultNullPath, AppResources::error_answer_unreadable()},
        // JSON too deep to be an answer, and pictures where JSON belongs.
        {"/deep-arrays", AppResources::error_answer_unreadable()},
        {"/deep-objects", AppResources::error_answer_unreadable()},
        {"/corrupt-picture", AppResources::error_answer_unreadable()},
        {"/huge-picture", AppResources::error_answer_unreadable()},
        {"/drop", AppResources::error_connection_dropped()},
        {"/stall", AppResources::error_timed_out()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOf(c.path), c.expected) << c.path.toStdString();

    // A secure connection to a server that does not speak it: refused
    // before anything is sent.
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    QObject::connect(&plain, &QTcpServer::newConnection, &plain, [&plain] {
        while (QTcpSocket* const socket = plain.nextPendingConnection()) {
            socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            socket->disconnectFromHost();
        }
    });
    session->BaseAddress = QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(plain.serverPort()));
    EXPECT_EQ(TextOf(QStringLiteral("/settings")), AppResources::error_certificate_refused());

    // An upload that went out whole before the connection dropped may be on
    // the service; any other failure of it reads as for every request.
    const auto thrown = [](Net::WebExceptionStatus status) {
        return std::make_exception_ptr(Net::WebException(status, QStringLiteral("x")));
    };
    EXPECT_EQ(FailureText::OfUpload(thrown(Net::WebExceptionStatus::ReceiveFailure)),
              AppResources::error_upload_may_have_posted());
    EXPECT_EQ(FailureText::OfUpload(thrown(Net::WebExceptionStatus::AnswerLost)),
              AppResources::error_upload_may_have_posted());
    EXPECT_EQ(FailureText::OfUpload(thrown(Net::WebExceptionStatus::Timeout)), AppResources::error_timed_out());
    // So may one whose answer did not come in time after it went out; a
    // query sent as a post that ran late is only late.
    EXPECT_EQ(FailureText::OfUpload(thrown(Net::WebExceptionStatus::AnswerTimedOut)),
              AppResources::error_upload_may_have_posted_late());
    EXPECT_EQ(FailureText::OfQuery(thrown(Net::WebExceptionStatus::AnswerTimedOut)), AppResources::error_timed_out());
    EXPECT_TRUE(FailureText::AnswerLost(thrown(Net::WebExceptionStatus::AnswerTimedOut)));
    EXPECT_FALSE(FailureText::AnswerLost(thrown(Net::WebExceptionStatus::Timeout)));
    // Any other change whose answer was lost may have been made too.
    EXPECT_EQ(FailureText::Of(thrown(Net::WebExceptionStatus::AnswerLost)),
              AppResources::error_change_may_have_arrived());
    EXPECT_TRUE(FailureText::AnswerLost(thrown(Net::WebExceptionStatus::AnswerLost)));
    EXPECT_FALSE(FailureText::AnswerLost(thrown(Net::WebExceptionStatus::ReceiveFailure)));

    // Nobody listens at the port: no connection.
    const HeldPort closed;
    QUrl nowhere = service.BaseUrl();
    nowhere.setPort(closed.Port());
    session->BaseAddress = nowhere;
    EXPECT_EQ(TextOf(QStringLiteral("/settings")), AppResources::no_network());
}
