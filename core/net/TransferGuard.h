#pragma once

#include "core/async/CancellationToken.h"
#include "core/net/TransferLimits.h"
#include "core/net/WebException.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class QNetworkReply;
class QNetworkRequest;
class QUrl;

namespace Quorbel::Net {

// Holds one reply to its TransferLimits: every redirect is checked against
// the rule before it is followed; the inactivity time-out runs from when the
// request leaves (a connection starts for it, or it is sent on one already
// open), never while it waits in Qt's queue for a connection; the deadline
// runs from the send, the wait in the queue included, so that a request
// that never leaves ends too; and the body's announced length and running
// total are checked against the size bound. A broken bound aborts the reply
// (Timeout, TooLarge, RedirectRefused); FailureOf then tells that failure
// apart from a cancellation. A request that changes something (any method
// but GET and HEAD) whose time ran out after it was sent fails as
// AnswerTimedOut: the service may have made the change; one whose time ran
// out while the secure connection started for it was still on its handshake
// (Qt writes nothing before it ends) fails as NotSentTimedOut: the service
// never saw it. Qt tells no more, so any other post counts as maybe sent.
// The guard is a child of the reply and goes with it.
class TransferGuard : public QObject {
    Q_OBJECT
public:
    // The most body bytes that wait unread in a guarded reply: beyond them
    // Qt's network thread stops reading the socket until the reader takes
    // some, so a body in transit costs little memory however fast it comes
    // and however busy the reader's thread is.
    static constexpr qint64 ReadBufferSize = 1024 * 1024;

    // What the request itself carries: a redirect policy that leaves every
    // redirect to the guard. (Not Qt's transfer time-out, which would count
    // the wait in the queue.)
    static void Prepare(QNetworkRequest& request);
    // Puts a guard on reply and bounds its read buffer; call it right after
    // the send, before any other handler of the reply is connected.
    static void Watch(QNetworkReply& reply, const TransferLimits& limits);
    // The reader of reply has taken total body bytes so far. Beyond the size
    // bound the guard stops the reply (TooLarge) and this is false. Readers
    // count exactly; the guard's own count from Qt's progress signal comes
    // only every so often and is a backstop.
    static bool CountReceived(QNetworkReply& reply, qint64 total);
    // The failure for which reply's guard aborted it; none when it did not
    // (or reply has no guard).
    static std::optional<WebException> FailureOf(const QNetworkReply& reply);

    // Whether a request sent to from may follow a redirect to to.
    static bool MayRedirect(const QUrl& from, const QUrl& to, RedirectRule rule);

    // Calls wake on reply's own thread when token is cancelled, from whatever
    // thread, and not at all once the reply is gone. The waiter then lets go
    // of the reply, whose deletion ends the transfer. No abort: the network
    // thread may have queued the service's answer already, and Qt then
    // reports an error after the abort's own (a warning that the error was
    // reported twice). Dispose the registration when the wait is over.
    static CancellationTokenRegistration WakeOnCancel(QNetworkReply& reply, const CancellationToken& token,
                                                      std::function<void()> wake);

    ~TransferGuard() override;

private:
    TransferGuard(QNetworkReply& reply, const TransferLimits& limits);
    // Starts timing the silence unless it is timed already or the reply ended.
    void StartSilence();
    // The reply ended or went: the guard no longer holds a place among the
    // requests going to its origin, and the next held back may be sent.
    void Leave();

    void CheckRedirect(const QUrl& target);
    void CheckAnnouncedLength();
    bool CheckReceived(qint64 total);
    void Stop(WebExceptionStatus status, const QString& message, int httpStatus = 0);
    // Timeout for a read or a post that changes nothing; NotSentTimedOut for
    // a post none of which went out; else AnswerTimedOut.
    WebExceptionStatus TimedOutStatus() const;

    QNetworkReply& m_reply;
    const TransferLimits m_limits;
    QTimer m_deadline;
    QTimer m_silence;
    // Where the request goes, while it counts among those going there; empty
    // once it ended.
    QString m_origin;
    std::optional<WebException> m_failure;
    // The last sign of how far the request got: none yet (queued, or sent
    // unseen on a connection already open), a connection started for it, or
    // one past its handshake or with the request (part of it, maybe all)
    // written.
    enum class Reach { Queued, Connecting, Sent };
    Reach m_reach = Reach::Queued;
};

} // namespace Quorbel::Net
