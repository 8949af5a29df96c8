/*
 * Checks HttpReader, which hands over a response once the headers are in and leaves the body to be
 * read afterwards. Failures before that point arrive as exceptions from the task and are compared
 * as short texts through Request and EndingOf. Failures during the body show only on the reply
 * itself, so the tests read it with ReadBody and then ask for its error.
 */
#include "core/async/Delay.h"
#include "core/async/OperationCanceledException.h"
#include "core/files/NotSupportedException.h"
#include "core/files/TempStream.h"
#include "core/net/HttpReader.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "core/tests/files/AwaitTask.h"
#include "core/tests/files/FileTestSupport.h"
#include "core/tests/net/NetTestSupport.h"
#include "core/tests/support/HeldPort.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Quorbel;
using namespace Quorbel::Net;
using namespace Quorbel::Testing;

namespace {

using Route = LocalHttpServer::Route;

// The response must stay alive until the copy ends, because its body may still be arriving. A body
// that breaks off does not throw here: the bytes received so far are returned, and the caller has
// to look at Body().error().
QByteArray ReadBody(const HttpResponse& response)
{
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    Await(IO::TempStream::CopyToAsync(response.Body(), body, -1));
    return body.data();
}

// A response is move-only: the outcome is read through a task that drops it.
QCoro::Task<bool> Request(HttpReader reader, QString address, CancellationToken token = {})
{
    // The reader is a by-value parameter, so it lives in the coroutine's frame for as long as the
    // request is waiting.
    auto requesting = reader.GetObjectAsync(std::move(address), std::move(token));
    co_await requesting;
    co_return true;
}

} // namespace

TEST(HttpReader, HandsOverHeadersAndTheBody)
{
    LocalHttpServer server;
    const QByteArray body = Pattern(300000);
    server.Serve("/sized", Answer(body));
    Route unsized = Answer(body);
    unsized.announceLength = false;
    server.Serve("/unsized", unsized);
    HttpReader reader(5000);

    const HttpResponse sized = Await(reader.GetObjectAsync(server.Url("/sized"), {}));
    EXPECT_EQ(sized.StatusCode(), 200);
    EXPECT_EQ(sized.ContentLength(), body.size());
    EXPECT_EQ(ReadBody(sized), body);
    EXPECT_EQ(sized.Body().error(), QNetworkReply::NoError);

    const HttpResponse withoutLength = Await(reader.GetObjectAsync(server.Url("/unsized"), {}));
    // With no length announced, ContentLength is -1, which keeps it apart from an empty body of
    // length 0.
    EXPECT_EQ(withoutLength.ContentLength(), -1);
    EXPECT_EQ(ReadBody(withoutLength), body);
}

TEST(HttpReader, FailuresSayWhatHappened)
{
    LocalHttpServer server;
    server.Serve("/silent", Silent());
    server.Serve("/error", Route{500, "broken"});
    const HeldPort closed;
    HttpReader reader(300);
    struct Case {
        QString address;
        std::string ending;
    };
    const Case cases[] = {
        {server.Url("/missing"), Web(WebExceptionStatus::ProtocolError, 404)},
        {server.Url("/error"), Web(WebExceptionStatus::ProtocolError, 500)},
        {server.Url("/silent"), Web(WebExceptionStatus::Timeout)},
        {closed.Url(QStringLiteral("/x")).toString(), Web(WebExceptionStatus::ConnectFailure)},
        {QStringLiteral("ftp://127.0.0.1/file"), "not supported"},
        {QStringLiteral("file:///etc/hostname"), "not supported"},
        {QStringLiteral("ms-appx:///Assets/a.png"), "not supported"},
        {QStringLiteral("not an address"), "not supported"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EndingOf(Request(reader, c.address)), c.ending) << c.address.toStdString();
    // The four addresses that are not http are refused before a connection is made, and the closed
    // port belongs to another address, so three requests remain.
    EXPECT_EQ(server.Requests(), (QStringList{"/missing", "/error", "/silent"}));
}

TEST(HttpReader, TimeOutAndCancellationAbortTheRequest)
{
    LocalHttpServer server;
    server.Serve("/silent", Silent());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(EndingOf(Request(HttpReader(400), server.Url("/silent"))), Web(WebExceptionStatus::Timeout));
    // The lower bound shows that the reader really waited; it lies 100 ms below the time-out to
    // leave room for coarse timers.
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_LT(clock.elapsed(), 3000);

    // The caller's token ends the wait at once as a cancellation.
    CancellationTokenSource source;
    // The timer fires while the request below is being settled, since settling runs the event
    // loop. That reader has a time-out of 0, meaning none, so only the token can end it.
    QTimer::singleShot(100, [&] { source.Cancel(); });
    clock.restart();
    EXPECT_EQ(EndingOf(Request(HttpReader(0), server.Url("/silent"), source.Token())), "cancelled");
    EXPECT_LT(clock.elapsed(), 1000);
    // The token is already cancelled here, so the request ends without reaching the server. The
    // count of 2 below comes from the timed-out request and the first cancelled one.
    EXPECT_EQ(EndingOf(Request(HttpReader(0), server.Url("/silent"), source.Token())), "cancelled");
    EXPECT_EQ(server.RequestCount("/silent"), 2);
}

TEST(HttpReader, TransferTimeOutEndsABodyThatStalls)
{
    LocalHttpServer server;
    server.Serve("/stall", Stalling(Pattern(5000), 100));
    // The headers arrive, so this succeeds although the body stalls after 100 bytes. The reader is
    // a temporary, and the response has to go on working, time-out included, after it is gone.
    const HttpResponse response = Await(HttpReader(300).GetObjectAsync(server.Url("/stall"), {}));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(ReadBody(response).size(), 100);
    EXPECT_EQ(response.Body().error(), QNetworkReply::OperationCanceledError);
    // Qt reports a transfer time-out with the same error code as an abort, so the code alone does
    // not tell them apart; FailureOf turns it into Timeout.
    EXPECT_EQ(HttpReader::FailureOf(response.Body()).Status(), WebExceptionStatus::Timeout);
    EXPECT_GE(clock.elapsed(), 200);
    EXPECT_LT(clock.elapsed(), 3000);
}
