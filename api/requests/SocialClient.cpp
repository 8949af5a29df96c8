/*
 * Sends one HTTP request and turns the outcome into an HttpAnswer or an exception. The constructor
 * fixes the headers and limits; each send checks the token, lets Prepare put the headers on a
 * request, starts it and hands the reply to Finish. Finish owns the reply from then on, collects
 * the body while it waits, and afterwards decides in a fixed order between cancellation, a broken
 * limit, a lost connection and an answer. An HTTP error status counts as an answer.
 */
#include "api/requests/SocialClient.h"

#include "api/requests/IRequestSession.h"
#include "api/requests/RequestSettings.h"
#include "core/async/OperationCanceledException.h"
#include "core/async/TaskCompletionSource.h"
#include "core/net/OneShotBody.h"
#include "core/net/ThreadNetworkManager.h"
#include "core/net/TransferGuard.h"
#include "core/net/WebException.h"
#include "foundation/info/AppInfo.h"
#include "foundation/settings/LocalCultureSetting.h"

#include <QHttpMultiPart>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <functional>
#include <stdexcept>

namespace Quorbel {

namespace {

// The reply errors that stand for an HTTP status outside 200 to 299: the
// answer came, and it is the handler's business.
bool IsStatusError(QNetworkReply::NetworkError error)
{
    // Qt groups its error codes by number: a 404 arrives as ContentNotFoundError, inside the first
    // range, and a 500 as InternalServerError, which opens the second. ContentReSendError also
    // lies in the first range though it is no status, so Finish tests for it separately.
    const int code = error;
    return (code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError)
           || error == QNetworkReply::ProtocolInvalidOperationError
           || (code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError);
}

// A reply may be let go while one of its own signals is still being delivered, where Qt forbids a
// direct delete.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

QByteArray Utf8(const QString& text) { return text.toUtf8(); }

// The failure of a request that got no answer. The address is named without
// its query, which may hold the user's key.
Net::WebException FailureOf(const QNetworkReply& reply, const QString& address)
{
    using Net::WebExceptionStatus;
    QString why = reply.errorString();
    // Qt's text can quote the full address. After a redirect the reply's address differs from the
    // requested one, so both are replaced.
    why.replace(reply.url().toString(), address).replace(reply.request().url().toString(), address);
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return {WebExceptionStatus::ConnectFailure, QStringLiteral("Cannot reach %1: %2").arg(address, why)};
    case QNetworkReply::RemoteHostClosedError:
    // The connection dropped after the request went out, and the body may
    // not be sent again: the service may have it.
    case QNetworkReply::ContentReSendError:
        // A POST or PUT may have taken effect before the connection broke, so its caller gets a
        // status of its own and can tell this from a failed read, which may simply be repeated.
        if (reply.operation() != QNetworkAccessManager::GetOperation
            && reply.operation() != QNetworkAccessManager::HeadOperation)
            return {WebExceptionStatus::AnswerLost,
                    QStringLiteral("The connection to %1 broke after the request was sent, before its answer came")
                        .arg(address)};
        return {WebExceptionStatus::ReceiveFailure,
                QStringLiteral("The connection to %1 broke before the answer was in").arg(address)};
    case QNetworkReply::SslHandshakeFailedError:
        return {WebExceptionStatus::TrustFailure,
                QStringLiteral("The secure connection to %1 was refused: %2").arg(address, why)};
    default:
        return {WebExceptionStatus::UnknownError,
                QStringLiteral("The request to %1 failed: %2").arg(address, why)};
    }
}

} // namespace

SocialClient::SocialClient(Type type, const IRequestSession& session, const RequestSettings& settings)
    : m_type(type),
      m_limits{settings.TransferTimeoutMs, settings.RequestDeadlineMs, settings.MaxAnswerBytes,
               Net::RedirectRule::SameOrigin}
{
    // Only Default goes out bare; Other gets the common headers just as Quorbel does.
    if (m_type != Type::Default)
        SetDefaultHeader(session, settings);
}

bool SocialClient::IsValidHeaderName(const QByteArray& name)
{
    if (name.isEmpty())
        return false;
    static const QByteArray separators = "()<>@,;:\\\"/[]?={} \t";
    // Bytes above 127 are refused whether char is signed or not: 0xC3 is -61 as a signed char and
    // fails the first test, or 195 as an unsigned one and fails the second.
    for (const char c : name)
        if (c <= 32 || c >= 127 || separators.contains(c))
            return false;
    return true;
}

// A line break would end the header early and let the rest of the value pass as a header of its
// own.
bool SocialClient::IsValidHeaderValue(const QByteArray& value)
{
    return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
}

// Names match without regard to case, so "User-Agent" finds "user-agent", whose stored spelling
// stays. The value is checked only once the header is found: a bad value for an absent header
// returns false and does not throw.
bool SocialClient::ReplaceHeader(const QByteArray& name, const QByteArray& value)
{
    for (auto& header : m_headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            if (!IsValidHeaderValue(value))
                throw std::invalid_argument("A header value may not hold a line break");
            header.second = value;
            return true;
        }
    }
    return false;
}

// Does not look for an earlier header of that name. Prepare sets them in order and setRawHeader
// overwrites, so of two with one name the later value is sent.
void SocialClient::AddHeader(const QByteArray& name, const QByteArray& value)
{
    if (!IsValidHeaderName(name))
        throw std::invalid_argument("Not a header name: " + name.toStdString());
    if (!IsValidHeaderValue(value))
        throw std::invalid_argument("The value of header " + name.toStdString() + " holds a line break");
    m_headers.append({name, value});
}

void SocialClient::SetDefaultHeader(const IRequestSession& session, const RequestSettings& settings)
{
    // The identifiers go out as they are; the later values are built in
    // guarded steps, and a step that cannot be built is left out whole.
    m_headers = {
        {"Cache-Control", "private"},
        {"user-agent", Utf8(settings.UserAgent)},
        {"app", Utf8(settings.App)},
        {"accept", Utf8(settings.Accept)},
        {"platform", Utf8(settings.Platform)},
        {"market", Utf8(settings.Market)},
        {"os-version", Utf8(settings.OsVersion)},
    };
    // Undoes everything a failed step added, not just the header that failed: if the experiments
    // text holds a line break, the segments header added just before it goes too. Headers that
    // must not depend on each other belong in separate steps.
    const auto step = [this](const std::function<void()>& add) {
        const HeaderList before = m_headers;
        try {
            add();
        } catch (const std::exception&) {
            m_headers = before;
        }
    };
    step([&] {
        if (const QString segments = session.SegmentsJson(); !segments.isEmpty())
            AddHeader("segments", Utf8(segments));
        if (const QString experiments = session.ExperimentsJson(); !experiments.isEmpty())
            AddHeader("experiments", Utf8(experiments));
    });
    step([&] {
        AddHeader("arc", Utf8(AppInfo::ArchitectureName(AppInfo::Current().Architecture).toLower()));
    });
    step([&] { AddHeader("versioncode", Utf8(settings.VersionCode)); });
    step([&] {
        // The identity step reads the stored id at start; a request sent
        // before it ends waits for it, so that every request names the device.
        const AppInfo& info = AppInfo::Current();
        info.WaitForIdentity();
        const std::optional<QString> id = info.AppInctanceId();
        // The throw only ends this step: the request still goes out, without a deviceid header.
        if (!id)
            throw std::runtime_error("no device id yet");
        AddHeader("deviceid", Utf8(id->toLower()));
    });
    step([&] {
        const QLocale system = QLocale::system();
        // A system without a region (the C locale) has no code to send.
        if (const QString country = QLocale::territoryToCode(system.territory()); !country.isEmpty())
            AddHeader("Country-Code", Utf8(country.toLower()));
        // The language chosen in the application comes first, then the first one the system lists.
        // This shares a step with the country, so a failure here drops the Country-Code as well.
        std::optional<QString> language = LocalCultureSetting().CultureString();
        if (!language)
            language = system.uiLanguages().value(0, QString(""));
        AddHeader("Language-Code", Utf8(*language));
    });
}

QNetworkRequest SocialClient::Prepare(const QUrl& url) const
{
    QNetworkRequest request(url);
    // By default Qt sends matching cookies from the manager's jar and stores those it receives;
    // Manual turns off both.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    Net::TransferGuard::Prepare(request);
    for (const auto& [name, value] : m_headers)
        request.setRawHeader(name, value);
    return request;
}

// The client need not outlive the call: a QCoro task runs at once up to its first wait, by which
// time the headers and limits have been copied out. The same holds for the other sends.
QCoro::Task<HttpAnswer> SocialClient::GetAsync(QUrl url, CancellationToken token) const
{
    token.ThrowIfCancellationRequested();
    auto finishing = Finish(Net::ThreadNetworkManager().get(Prepare(url)), m_limits, token);
    co_return co_await finishing;
}

QCoro::Task<HttpAnswer> SocialClient::PostAsync(QUrl url, QByteArray body, QByteArray contentType,
                                                CancellationToken token) const
{
    token.ThrowIfCancellationRequested();
    QNetworkRequest request = Prepare(url);
    // Set after Prepare, so it wins over a Content-Type among the client's headers.
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // Sent once: a dropped connection is never answered by sending it again.
    std::unique_ptr<Net::OneShotBody> once = Net::OneShotBody::Of(std::move(body));
    QNetworkReply* const reply = Net::ThreadNetworkManager().post(request, once.get());
    // Qt reads the device while it sends but does not take ownership. The unique_ptr holds it
    // until there is a reply to own it, and from then on it lives as long as the reply.
    once.release()->setParent(reply);
    auto finishing = Finish(reply, m_limits, token);
    co_return co_await finishing;
}

QCoro::Task<HttpAnswer> SocialClient::PostAsync(QUrl url, std::unique_ptr<QHttpMultiPart> form,
                                                CancellationToken token) const
{
    token.ThrowIfCancellationRequested();
    // No content type is set here because Qt derives it from the form, together with the boundary.
    QNetworkReply* const reply = Net::ThreadNetworkManager().post(Prepare(url), form.get());
    form.release()->setParent(reply); // the body goes with its reply
    auto finishing = Finish(reply, m_limits, token);
    co_return co_await finishing;
}

QCoro::Task<HttpAnswer> SocialClient::PutAsync(QUrl url, std::unique_ptr<QIODevice> body, CancellationToken token) const
{
    token.ThrowIfCancellationRequested();
    // Sent once, like a post; a stream that cannot be sized is sent as it is.
    if (body && !body->isSequential())
        body = std::make_unique<Net::OneShotBody>(std::move(body));
    QNetworkReply* const reply = Net::ThreadNetworkManager().put(Prepare(url), body.get());
    body.release()->setParent(reply);
    auto finishing = Finish(reply, m_limits, token);
    co_return co_await finishing;
}

QCoro::Task<HttpAnswer> SocialClient::Finish(QNetworkReply* sent, Net::TransferLimits limits, CancellationToken token)
{
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(sent);
    reply->setParent(nullptr); // ours, not the manager's
    Net::TransferGuard::Watch(*reply, limits);
    const int timeOutMs = limits.InactivityMs;

    const TaskCompletionSource<> finished;
    // The body is taken as it comes and counted exactly against the bound.
    QByteArray body;
    // Declared after body, so it is destroyed first and cuts the connections before the buffer
    // they write to is gone.
    QObject context;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &context, [&body, source = reply.get()] {
        body.append(source->readAll());
        Net::TransferGuard::CountReceived(*source, body.size());
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &context, [finished] { finished.TrySetResult(); });
    // A reply that finished before the connection was made will not signal again, and the wait
    // would never end.
    if (reply->isFinished())
        finished.TrySetResult();
    // A cancellation ends the wait; the reply then goes, which ends the transfer.
    CancellationTokenRegistration registration =
        Net::TransferGuard::WakeOnCancel(*reply, token, [finished] { finished.TrySetResult(); });
    auto waiting = finished.Task();
    co_await waiting;
    registration.Dispose();

    // Asked before anything else: a cancellation also completes the wait, perhaps with the reply
    // unfinished, and its state would be taken for another failure below.
    if (token.IsCancellationRequested())
        throw OperationCanceledException();
    // The guard's finding comes before the reply's own error, since an aborted reply reports
    // OperationCanceledError, which would turn an oversized answer into a time-out below.
    if (std::optional<Net::WebException> broken = Net::TransferGuard::FailureOf(*reply))
        throw *broken;
    const QNetworkReply::NetworkError error = reply->error();
    // Without a status line the attribute is empty and this gives 0, which below means that no
    // answer came.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString address = reply->request().url().toDisplayString(QUrl::RemoveQuery);
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        throw Net::WebException(Net::WebExceptionStatus::Timeout,
                                QStringLiteral("No answer from %1 within %2 ms").arg(address).arg(timeOutMs));
    // A body goes out once: a redirect that would send it again is not
    // followed, a dropped connection not retried (FailureOf).
    if (error == QNetworkReply::ContentReSendError && status >= 300 && status < 400)
        throw Net::WebException(Net::WebExceptionStatus::RedirectRefused,
                                QStringLiteral("%1 sent the request on with status %2; a request that changes "
                                               "something is not sent twice")
                                    .arg(address)
                                    .arg(status),
                                status);
    // A status alone does not make an answer: if the connection drops in the middle of a 200, the
    // error is RemoteHostClosedError and the partial body is thrown away. A 404 passes, because
    // its error stands for the status.
    if (status == 0 || error == QNetworkReply::ContentReSendError
        || (error != QNetworkReply::NoError && !IsStatusError(error)))
        throw FailureOf(*reply, address);

    HttpAnswer answer;
    answer.StatusCode = status;
    answer.ReasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    // The address that answered, which after a redirect is not the one requested.
    answer.Url = reply->url();
    answer.Headers = reply->rawHeaderPairs();
    // Picks up bytes that arrived after the last readyRead was handled.
    body.append(reply->readAll());
    answer.Body = std::move(body);
    co_return answer;
}

} // namespace Quorbel
