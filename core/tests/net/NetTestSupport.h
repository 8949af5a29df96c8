/*
 * Gives the network tests a common way to say how a task ended and to describe server routes.
 * EndingOf settles a task and turns its exception into a short text, and Web builds the text
 * expected for a web failure, so both can be compared with one EXPECT_EQ. Answer, Silent and
 * Stalling return routes that a test may still change before serving them.
 */
#pragma once

#include "core/async/OperationCanceledException.h"
#include "core/files/NotSupportedException.h"
#include "core/files/IOException.h"
#include "core/imaging/ImageDecodeException.h"
#include "core/net/WebException.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "core/tests/support/LocalHttpServer.h"

#include <QCoro/QCoroTask>

#include <string>

namespace Quorbel::Testing {

// How a download ended, in a few words: "ok", "web <status> <http status>",
// "not supported", "not found", "not a picture", "cancelled" or
// "other: <message>".
template <class T>
std::string EndingOf(QCoro::Task<T>& task)
{
    const TaskOutcome<T> outcome = Settle(task);
    if (!outcome.Exception())
        return "ok";
    // Handlers are tried in order, so std::exception has to stay last: placed earlier, it would
    // catch every type below that derives from it.
    try {
        std::rethrow_exception(outcome.Exception());
    } catch (const Net::WebException& error) {
        return "web " + std::to_string(static_cast<int>(error.Status())) + " " + std::to_string(error.HttpStatus());
    } catch (const IO::NotSupportedException&) {
        return "not supported";
    } catch (const IO::FileNotFoundException&) {
        return "not found";
    } catch (const Imaging::ImageDecodeException&) {
        return "not a picture";
    } catch (const OperationCanceledException&) {
        return "cancelled";
    } catch (const std::exception& error) {
        return std::string("other: ") + error.what();
    }
}

template <class T>
std::string EndingOf(QCoro::Task<T>&& task)
{
    // Inside the function the named parameter is an lvalue, so this calls the overload above and
    // does not recurse.
    return EndingOf(task);
}

// Must build exactly the text of the WebException branch in EndingOf. An httpStatus of 0 stands
// for a failure without an HTTP answer.
inline std::string Web(Net::WebExceptionStatus status, int httpStatus = 0)
{
    return "web " + std::to_string(static_cast<int>(status)) + " " + std::to_string(httpStatus);
}

// Routes of the test server.
inline LocalHttpServer::Route Answer(QByteArray body, int bodyDelayMs = 0)
{
    LocalHttpServer::Route route;
    route.body = std::move(body);
    route.bodyDelayMs = bodyDelayMs;
    return route;
}

inline LocalHttpServer::Route Silent()
{
    LocalHttpServer::Route route;
    route.neverAnswer = true;
    return route;
}

inline LocalHttpServer::Route Stalling(QByteArray body, qint64 sentBytes)
{
    // The length of the whole body is still announced: with 5000 bytes and sentBytes of 1000, a
    // client expects 5000 and waits after the first 1000.
    LocalHttpServer::Route route = Answer(std::move(body));
    route.stallAfterBytes = sentBytes;
    return route;
}

} // namespace Quorbel::Testing
