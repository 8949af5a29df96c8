/*
 * Sends a GET request and returns once usable headers are in, while the body may still be
 * arriving. GetObjectAsync checks the address, starts the transfer under its limits and waits on a
 * completion source that headers, the reply's end or a cancellation can wake. It then decides
 * between cancellation, failure and success. FailureOf turns a failed reply into a WebException,
 * for this method and for those who read the body later.
 */
#include "core/net/HttpReader.h"

#include "core/async/OperationCanceledException.h"
#include "core/async/TaskCompletionSource.h"
#include "core/files/NotSupportedException.h"
#include "core/net/ThreadNetworkManager.h"
#include "core/net/TransferGuard.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace Quorbel::Net {

namespace {

bool IsRedirect(int status) { return status >= 300 && status < 400; }

} // namespace

// Asks TransferGuard first, then the HTTP status, then Qt's error code. The status must precede
// the code: Qt also sets an error for an answer such as 404, which would otherwise end in the
// default case instead of as ProtocolError.
WebException HttpReader::FailureOf(const QNetworkReply& reply)
{
    if (std::optional<WebException> broken = TransferGuard::FailureOf(reply))
        return *broken;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString address = reply.request().url().toDisplayString();
    if (status != 0 && (status < 200 || status > 299)) {
        const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return {WebExceptionStatus::ProtocolError,
                QStringLiteral("The server answered %1 %2 for %3").arg(status).arg(reason, address), status};
    }
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return {WebExceptionStatus::ConnectFailure,
                QStringLiteral("Cannot reach %1: %2").arg(address, reply.errorString())};
    // An aborted reply counts as a time-out here, since GetObjectAsync reports a caller's
    // cancellation itself before it asks for the failure.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return {WebExceptionStatus::Timeout, QStringLiteral("%1 stopped sending: the time-out ran out").arg(address),
                status};
    case QNetworkReply::RemoteHostClosedError:
        return {WebExceptionStatus::ReceiveFailure,
                QStringLiteral("The connection to %1 broke: %2").arg(address, reply.errorString()), status};
    case QNetworkReply::SslHandshakeFailedError:
        return {WebExceptionStatus::TrustFailure,
                QStringLiteral("The secure connection to %1 was refused: %2").arg(address, reply.errorString()),
                status};
    default:
        return {WebExceptionStatus::UnknownError,
                QStringLiteral("The request for %1 failed: %2").arg(address, reply.errorString()), status};
    }
}

QCoro::Task<HttpResponse> HttpReader::GetObjectAsync(QString key, CancellationToken otoken)
{
    otoken.ThrowIfCancellationRequested();
    const TransferLimits limits = m_limits;
    const QUrl url(key);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        throw IO::NotSupportedException(QStringLiteral("Only http and https addresses can be fetched: %1").arg(key));

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    TransferGuard::Prepare(request);
    HttpResponse response(ThreadNetworkManager(NetworkPool::Downloads).get(request));
    QNetworkReply* const reply = &response.Body();
    TransferGuard::Watch(*reply, limits);
    // The reply belongs to the response; the manager must not delete it.
    reply->setParent(nullptr);

    // The response is in once headers other than a redirect's arrive, or
    // when the reply ends (a failure, or a body so short it came at once).
    const TaskCompletionSource<> responded;
    const auto respond = [responded] { responded.TrySetResult(); };
    // Receiver of the connections below. If the coroutine ends early, it is destroyed before the
    // response declared above it, and the connections go with it.
    QObject context;
    // A 3xx status does not end the wait, as the redirect may still be followed; a reply that
    // stops at one wakes it through finished.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &context, [reply, respond] {
        if (!IsRedirect(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()))
            respond();
    });
    QObject::connect(reply, &QNetworkReply::finished, &context, respond);

    // A cancellation ends the wait; the response then goes, and the reply
    // with it, which ends the transfer without an abort.
    CancellationTokenRegistration registration = Net::TransferGuard::WakeOnCancel(*reply, otoken, respond);

    auto waiting = responded.Task();
    co_await waiting;
    // Completed: a later cancellation no longer aborts the request.
    registration.Dispose();
    // Cuts only the connections made to context; the reply lives on in the response and keeps
    // signalling while its body arrives.
    QObject::disconnect(reply, nullptr, &context, nullptr);

    // Tested before the reply's state, so a cancelled request is reported as cancelled even if the
    // reply failed as well.
    if (otoken.IsCancellationRequested())
        throw OperationCanceledException();
    const int status = response.StatusCode();
    // A reply without an HTTP status reads as 0 and is judged by its error alone; a final 304
    // fails, being outside 200 to 299.
    if (reply->error() != QNetworkReply::NoError || (status != 0 && (status < 200 || status > 299)))
        throw FailureOf(*reply);
    co_return response;
}

} // namespace Quorbel::Net
