#pragma once

#include <QHostAddress>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <optional>

class QTcpSocket;

namespace Quorbel {

// The loopback end of a browser sign-in: a listener on this machine's
// loopback host that takes the one redirect the sign-in waits for, and
// answers the browser with a page that says what became of its request.
//
// A request is taken only when it is a GET of the redirect's path, carries
// the sign-in's state and comes from a socket of the user who runs the
// program (other users of the machine can reach the loopback host too, and
// can read the state in the opener's arguments). Any other request is
// answered with a refusal and the listener goes on waiting. Once one is
// taken the listener stops listening; the page it answered with still
// reaches the browser after the listener has gone.
class LoopbackRedirectListener {
public:
    // The user id that owns the far end of a connection, if known.
    using PeerOwner = std::function<std::optional<uint>(const QAbstractSocket&)>;
    // The redirect taken: its query as the browser sent it, still percent-encoded.
    using Taken = std::function<void(const QString& query)>;

    // Listens on address:port (a free port for 0) for path, and takes
    // requests from the user id user once Expect named the state. taken is
    // called from the event loop, never from inside the listener (and may
    // come after it has gone).
    LoopbackRedirectListener(const QHostAddress& address, quint16 port, QString path, uint user, PeerOwner owner,
                             Taken taken);
    LoopbackRedirectListener(const LoopbackRedirectListener&) = delete;
    LoopbackRedirectListener& operator=(const LoopbackRedirectListener&) = delete;

    bool IsListening() const { return m_server.isListening(); }
    quint16 Port() const { return m_server.serverPort(); }
    // The state a redirect must carry; an empty one takes any.
    void Expect(const QString& state) { m_state = state; }

    // A whole HTTP answer with a page of one paragraph, text as HTML.
    static QByteArray Answer(int status, const QString& text);

private:
    struct Pending;
    void Accept();
    void Serve(QTcpSocket* socket, const QByteArray& head, bool ours);
    static void Finish(QTcpSocket* socket, const QByteArray& answer);

    QTcpServer m_server;
    const QString m_path;
    std::optional<QString> m_state;
    const uint m_user;
    const PeerOwner m_owner;
    const Taken m_taken;
};

} // namespace Quorbel
