#include "core/net/TransferGuard.h"

#include <QHash>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QList>
#include <QPointer>
#include <QNetworkRequest>
#include <QUrl>

namespace Quorbel::Net {

namespace {

// Addresses in messages go without their query, which may hold a key.
QString Named(const QUrl& url) { return url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo); }

bool IsLoopback(const QString& host)
{
    const QHostAddress address(host);
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
           || (!address.isNull() && address.isLoopback());
}

bool SameOrigin(const QUrl& from, const QUrl& to)
{
    const QString scheme = from.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == to.scheme().toLower() && from.host().compare(to.host(), Qt::CaseInsensitive) == 0
           && from.port(defaultPort) == to.port(defaultPort);
}

// Qt sends at most this many requests to one origin at a time from one
// manager (over HTTP/1.1) and holds the rest back in its queue.
constexpr qsizetype SentAtOnce = 6;

// The guards with a time-out of the requests still going, per manager and
// origin, in the order they were sent. A manager and its replies keep to
// one thread.
thread_local QHash<QString, QList<TransferGuard*>> going;

QString OriginOf(const QNetworkReply& reply)
{
    const QUrl url = reply.request().url();
    const QString scheme = url.scheme().toLower();
    return QStringLiteral("%1 %2://%3:%4")
        .arg(quintptr(reply.manager()), 0, 16)
        .arg(scheme, url.host().toLower())
        .arg(url.port(scheme == QLatin1String("https") ? 443 : 80));
}

} // namespace

void TransferGuard::Prepare(QNetworkRequest& request)
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
}

void TransferGuard::Watch(QNetworkReply& reply, const TransferLimits& limits)
{
    reply.setReadBufferSize(ReadBufferSize);
    new TransferGuard(reply, limits);
}

bool TransferGuard::CountReceived(QNetworkReply& reply, qint64 total)
{
    auto* const guard = reply.findChild<TransferGuard*>(QString(), Qt::FindDirectChildrenOnly);
    return !guard || guard->CheckReceived(total);
}

std::optional<WebException> TransferGuard::FailureOf(const QNetworkReply& reply)
{
    const auto* const guard = reply.findChild<const TransferGuard*>(QString(), Qt::FindDirectChildrenOnly);
    return guard ? guard->m_failure : std::nullopt;
}

bool TransferGuard::MayRedirect(const QUrl& from, const QUrl& to, RedirectRule rule)
{
    if (!to.isValid() || to.host().isEmpty())
        return false;
    switch (rule) {
    case RedirectRule::SameOrigin:
        return SameOrigin(from, to);
    case RedirectRule::SecureOnly:
        return to.scheme().toLower() == QLatin1String("https") || (IsLoopback(to.host()) && SameOrigin(from, to));
    }
    return false;
}

TransferGuard::TransferGuard(QNetworkReply& reply, const TransferLimits& limits)
    : QObject(&reply), m_reply(reply), m_limits(limits)
{
    connect(&reply, &QNetworkReply::redirected, this, &TransferGuard::CheckRedirect);
    // How far a request got when its time runs out. Qt writes a request
    // only once its connection is up and, for a secure one, encrypted; it
    // says when the handshake ended (encrypted), but neither when a plain
    // connection came up nor, for a post without a body, when the request
    // was written (no requestSent then, on this Qt). So the one case known
    // to have sent nothing is a secure connection started for the request
    // whose handshake never ended; any other may have sent it, a request
    // with no sign at all too (it may have gone out on a connection already
    // open). Taking a change that never arrived for one that may have costs
    // a question to the service; the other way round costs a change made
    // twice.
    connect(&reply, &QNetworkReply::socketStartedConnecting, this, [this] {
        if (m_reach == Reach::Queued)
            m_reach = Reach::Connecting;
    });
    const auto sent = [this] { m_reach = Reach::Sent; };
    connect(&reply, &QNetworkReply::requestSent, this, sent);
    connect(&reply, &QNetworkReply::encrypted, this, sent);
    connect(&reply, &QNetworkReply::uploadProgress, this, sent);
    connect(&reply, &QNetworkReply::metaDataChanged, this, sent);
    connect(&reply, &QNetworkReply::downloadProgress, this, sent);
    connect(&reply, &QNetworkReply::readyRead, this, sent);
    connect(&reply, &QNetworkReply::finished, &m_deadline, &QTimer::stop);
    if (limits.InactivityMs > 0) {
        // Qt's own transfer time-out runs from when the reply is made, also
        // while the request still waits in Qt's queue for a free connection:
        // a request held back behind others timed out as it left, and its
        // answer, however quick, was lost. So the silence is timed here, and
        // only from when the request leaves: a connection starts for it
        // (which also bounds a connection that never comes up), or it goes
        // out on one already open. Every sign of the transfer starts it
        // afresh.
        m_silence.setSingleShot(true);
        m_silence.setInterval(limits.InactivityMs);
        connect(&reply, &QNetworkReply::finished, &m_silence, &QTimer::stop);
        connect(&m_silence, &QTimer::timeout, this, [this] {
            // A body that stopped coming keeps the status its answer had.
            Stop(TimedOutStatus(),
                 QStringLiteral("%1 sent nothing for %2 ms").arg(Named(m_reply.request().url())).arg(m_limits.InactivityMs),
                 m_reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        });
        const auto moved = [this] {
            if (!m_reply.isFinished())
                m_silence.start();
        };
        connect(&reply, &QNetworkReply::socketStartedConnecting, this, moved);
        connect(&reply, &QNetworkReply::requestSent, this, moved);
        connect(&reply, &QNetworkReply::uploadProgress, this, moved);
        connect(&reply, &QNetworkReply::metaDataChanged, this, moved);
        connect(&reply, &QNetworkReply::downloadProgress, this, moved);
        connect(&reply, &QNetworkReply::readyRead, this, moved);
    }
    // A request that goes out on a connection already open may give no sign
    // at all (a post without a body never does), and its silence would then
    // never be timed. So a request with a connection free for it (fewer
    // requests going to its origin than Qt sends at once, those without a
    // time-out counted too) is timed from now; one held back, from when one
    // ahead of it ends.
    m_origin = OriginOf(reply);
    QList<TransferGuard*>& others = going[m_origin];
    others.append(this);
    if (others.size() <= SentAtOnce)
        StartSilence();
    connect(&reply, &QNetworkReply::finished, this, &TransferGuard::Leave);
    if (limits.MaxBytes > 0) {
        connect(&reply, &QNetworkReply::metaDataChanged, this, &TransferGuard::CheckAnnouncedLength);
        connect(&reply, &QNetworkReply::downloadProgress, this,
                [this](qint64 received, qint64) { CheckReceived(received); });
    }
    if (limits.DeadlineMs > 0) {
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] {
            Stop(TimedOutStatus(), QStringLiteral("%1 did not finish within %2 ms")
                                                  .arg(Named(m_reply.request().url()))
                                                  .arg(m_limits.DeadlineMs));
        });
        m_deadline.start(limits.DeadlineMs);
    }
}

TransferGuard::~TransferGuard()
{
    Leave();
}

void TransferGuard::StartSilence()
{
    if (m_limits.InactivityMs > 0 && !m_silence.isActive() && !m_reply.isFinished() && !m_failure)
        m_silence.start();
}

void TransferGuard::Leave()
{
    if (m_origin.isEmpty())
        return;
    const auto found = going.find(m_origin);
    m_origin.clear();
    if (found == going.end())
        return;
    found->removeOne(this);
    if (found->isEmpty()) {
        going.erase(found);
        return;
    }
    // The one that waited longest now has a connection.
    for (TransferGuard* const other : found->mid(0, SentAtOnce))
        other->StartSilence();
}

void TransferGuard::CheckRedirect(const QUrl& target)
{
    const QUrl from = m_reply.request().url();
    const QUrl to = m_reply.url().resolved(target);
    if (MayRedirect(from, to, m_limits.Redirects))
        emit m_reply.redirectAllowed();
    else
        Stop(WebExceptionStatus::RedirectRefused,
             QStringLiteral("%1 sent the request on to %2: refused").arg(Named(from), Named(to)));
}

void TransferGuard::CheckAnnouncedLength()
{
    // A redirect's own length says nothing about the body to come.
    const int status = m_reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400)
        return;
    bool known = false;
    const qint64 announced = m_reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && announced > m_limits.MaxBytes)
        Stop(WebExceptionStatus::TooLarge, QStringLiteral("%1 announced %2 bytes, more than the %3 allowed")
                                               .arg(Named(m_reply.url()))
                                               .arg(announced)
                                               .arg(m_limits.MaxBytes));
}

bool TransferGuard::CheckReceived(qint64 total)
{
    if (m_limits.MaxBytes <= 0 || total <= m_limits.MaxBytes)
        return !m_failure;
    Stop(WebExceptionStatus::TooLarge,
         QStringLiteral("%1 sent more than the %2 bytes allowed").arg(Named(m_reply.url())).arg(m_limits.MaxBytes));
    return false;
}

WebExceptionStatus TransferGuard::TimedOutStatus() const
{
    const bool read = m_reply.operation() == QNetworkAccessManager::GetOperation
                      || m_reply.operation() == QNetworkAccessManager::HeadOperation;
    if (read)
        return WebExceptionStatus::Timeout;
    const bool handshakeOnly = m_reach == Reach::Connecting
                               && m_reply.request().url().scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (handshakeOnly)
        return WebExceptionStatus::NotSentTimedOut;
    return m_limits.ChangesNothing ? WebExceptionStatus::Timeout : WebExceptionStatus::AnswerTimedOut;
}

void TransferGuard::Stop(WebExceptionStatus status, const QString& message, int httpStatus)
{
    if (m_failure || m_reply.isFinished())
        return;
    m_failure.emplace(status, message, httpStatus);
    m_deadline.stop();
    m_silence.stop();
    m_reply.abort();
}

CancellationTokenRegistration TransferGuard::WakeOnCancel(QNetworkReply& reply, const CancellationToken& token,
                                                         std::function<void()> wake)
{
    const QPointer<QNetworkReply> guarded(&reply);
    return token.Register([guarded, wake = std::move(wake)] {
        if (QNetworkReply* const target = guarded.data())
            QMetaObject::invokeMethod(target, [guarded, wake] {
                if (guarded)
                    wake();
            });
    });
}

} // namespace Quorbel::Net
