#pragma once

#include "api/requests/HttpAnswer.h"
#include "core/async/CancellationToken.h"
#include "core/net/TransferLimits.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>

class QHttpMultiPart;
class QIODevice;
class QNetworkReply;
class QNetworkRequest;

namespace Quorbel {

class IRequestSession;
struct RequestSettings;

// The HTTP client of one request: the header set of its kind and the send.
// Community requests carry the common headers; requests to outside services
// (kind Default) carry none. No cookies are loaded or stored. A transfer that
// makes no progress for the time-out of the settings is aborted, and so is
// one that outlasts the settings' deadline or whose answer is longer than
// their bound. Every request may carry a secret (a token, the key in the
// query, a sign-in form), so a redirect is followed only to the same scheme,
// host and port; any other fails the send and nothing goes there. Resumes on
// the calling thread, which needs an event loop.
class SocialClient {
public:
    enum class Type { Default = 0, Quorbel = 1, Other = 2 };
    using HeaderList = QList<QPair<QByteArray, QByteArray>>;

    // Reads the session, the settings and the application's identity now;
    // nothing is kept between requests.
    SocialClient(Type type, const IRequestSession& session, const RequestSettings& settings);

    Type ClientType() const { return m_type; }
    // The headers every send carries, in the order they go out.
    const HeaderList& DefaultHeaders() const { return m_headers; }
    // Replaces the value of a header that is there, keeping its place;
    // false when it is not there.
    bool ReplaceHeader(const QByteArray& name, const QByteArray& value);
    // Adds a header after the others. A name that is not an HTTP token or a
    // value with a line break or NUL raises std::invalid_argument.
    void AddHeader(const QByteArray& name, const QByteArray& value);

    // The sends. Each completes with the answer, whatever its status; it fails
    // with Net::WebException when no answer came (no connection, a broken
    // connection, the time-out or the deadline: Timeout, an answer above the
    // size bound: TooLarge, a redirect elsewhere: RedirectRefused) and with
    // OperationCanceledException when the token was cancelled first, which
    // aborts the request.
    QCoro::Task<HttpAnswer> GetAsync(QUrl url, CancellationToken token) const;
    QCoro::Task<HttpAnswer> PostAsync(QUrl url, QByteArray body, QByteArray contentType, CancellationToken token) const;
    QCoro::Task<HttpAnswer> PostAsync(QUrl url, std::unique_ptr<QHttpMultiPart> form, CancellationToken token) const;
    // A PUT of the device's bytes from its position, without a content type.
    QCoro::Task<HttpAnswer> PutAsync(QUrl url, std::unique_ptr<QIODevice> body, CancellationToken token) const;

    // The posts of this client change nothing on the service (a picture
    // sent to be worked on): an answer that never came after one went out is
    // a time-out to try again, not a change that may have been made.
    void SetChangesNothing() { m_limits.ChangesNothing = true; }

    static bool IsValidHeaderName(const QByteArray& name);
    static bool IsValidHeaderValue(const QByteArray& value);

private:
    void SetDefaultHeader(const IRequestSession& session, const RequestSettings& settings);
    QNetworkRequest Prepare(const QUrl& url) const;
    static QCoro::Task<HttpAnswer> Finish(QNetworkReply* reply, Net::TransferLimits limits, CancellationToken token);

    Type m_type;
    Net::TransferLimits m_limits;
    HeaderList m_headers;
};

} // namespace Quorbel
