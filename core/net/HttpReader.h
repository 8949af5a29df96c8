#pragma once

#include "core/async/CancellationToken.h"
#include "core/net/HttpResponse.h"
#include "core/net/WebException.h"

#include <QString>

#include <QCoro/QCoroTask>

class QNetworkReply;

namespace Quorbel::Net {

// Sends one GET request and hands back the response once its headers are
// in. Only "http" and "https" addresses; no headers of its own, no cookies.
// Requests go through one network manager per thread and resume on the
// calling thread, which needs an event loop (the UI thread).
class HttpReader {
public:
    // timeOut in milliseconds; 0 or less means none.
    explicit HttpReader(int timeOut) : m_timeOut(timeOut) {}

    int TimeOut() const { return m_timeOut; }

    // The time-out bounds the wait for the response, and also every pause
    // of the transfer afterwards: a server that stops sending the body for
    // that long has the request aborted, and the body ends with
    // QNetworkReply::OperationCanceledError.
    //
    // Fails with NotSupportedException for another scheme (nothing is sent),
    // WebException for a connection failure, a status outside 200 to 299
    // (ProtocolError) or no response within the time-out (Timeout), and
    // OperationCanceledException when otoken is cancelled first, which aborts
    // the request.
    QCoro::Task<HttpResponse> GetObjectAsync(QString key, CancellationToken otoken);

    // The failure a reply that ended in error stands for.
    static WebException FailureOf(const QNetworkReply& reply);

private:
    int m_timeOut;
};

} // namespace Quorbel::Net
