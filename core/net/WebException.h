#pragma once

#include <QString>

#include <stdexcept>

namespace Quorbel::Net {

// What went wrong with a web request.
enum class WebExceptionStatus {
    UnknownError,
    // No connection: refused, unreachable, or the name did not resolve.
    ConnectFailure,
    // The server answered with a status outside 200 to 299.
    ProtocolError,
    // The connection broke after the request went out, before the whole
    // answer was in.
    ReceiveFailure,
    // The same for a request that changes something on the service (a post,
    // a put): the service may have made the change, and the request is not
    // sent again.
    AnswerLost,
    // The secure connection was refused: the server's certificate was not
    // trusted (expired, self-signed, for another name, a proxy's), or the
    // handshake failed. Nothing of the request was sent.
    TrustFailure,
    // No answer, or no bytes of the body, within the time-out; or the whole
    // request outlasted its deadline.
    Timeout,
    // The same for a request that changes something, after it left for the
    // service: like AnswerLost, the service may have made the change, and the
    // request is not sent again.
    AnswerTimedOut,
    // The body was longer than the request's size bound allows, announced
    // or as it came.
    TooLarge,
    // The server sent the request on to an address its redirect rule does
    // not allow; nothing was sent there.
    RedirectRefused,
};

// A web request failed. HttpStatus is the server's status code when it
// answered, else 0.
class WebException : public std::runtime_error {
public:
    WebException(WebExceptionStatus status, const QString& message, int httpStatus = 0)
        : std::runtime_error(message.toStdString()), m_status(status), m_httpStatus(httpStatus)
    {
    }

    WebExceptionStatus Status() const { return m_status; }
    int HttpStatus() const { return m_httpStatus; }

private:
    WebExceptionStatus m_status;
    int m_httpStatus;
};

} // namespace Quorbel::Net
