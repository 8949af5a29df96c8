#pragma once

#include "core/async/CancellationToken.h"
#include "core/net/HttpResponse.h"
#include "core/net/TransferLimits.h"
#include "core/net/WebException.h"

#include <QString>

#include <QCoro/QCoroTask>

class QNetworkReply;

namespace Quorbel::Net {

// Sends one GET request and hands back the response once its headers are
// in. Only "http" and "https" addresses; no headers of its own, no cookies.
// Requests go through the calling thread's download connections
// (NetworkPool::Downloads) and resume on the calling thread, which needs an
// event loop (the UI thread).
class HttpReader {
public:
    // timeOut in milliseconds; 0 or less means none. No deadline, no size
    // bound; redirects only to https.
    explicit HttpReader(int timeOut) : HttpReader(TransferLimits{timeOut, 0, 0, RedirectRule::SecureOnly}) {}
    explicit HttpReader(const TransferLimits& limits) : m_limits(limits) {}

    int TimeOut() const { return m_limits.InactivityMs; }
    const TransferLimits& Limits() const { return m_limits; }

    // The inactivity time-out bounds the wait for the response once the
    // request has left (not its wait for a free connection), and also every
    // pause of the transfer afterwards: a server that stops sending the
    // body for that long has the request aborted, and the body ends with
    // QNetworkReply::OperationCanceledError. The deadline and the size bound
    // hold the body too, until it has come whole; FailureOf tells what ended
    // a body that stopped.
    //
    // Fails with NotSupportedException for another scheme (nothing is sent),
    // WebException for a connection failure, a status outside 200 to 299
    // (ProtocolError), no response within the time-out or the deadline
    // (Timeout), an announced length above the bound (TooLarge) or a redirect
    // the rule refuses (RedirectRefused), and OperationCanceledException when
    // otoken is cancelled first, which aborts the request.
    QCoro::Task<HttpResponse> GetObjectAsync(QString key, CancellationToken otoken);

    // The failure a reply that ended in error stands for.
    static WebException FailureOf(const QNetworkReply& reply);

private:
    TransferLimits m_limits;
};

} // namespace Quorbel::Net
