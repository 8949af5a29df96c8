#pragma once

#include <QByteArray>
#include <QHostAddress>

#include <optional>

class QAbstractSocket;

namespace Quorbel {

// Who holds the far end of a TCP connection between two sockets of this
// machine. Linux lists every TCP socket, with the user id of its owner, in
// /proc/net/tcp and /proc/net/tcp6; the far end of a connection we accepted
// is the socket whose own end is our peer and whose far end is us.
class LoopbackPeerOwner {
public:
    struct End {
        QHostAddress address;
        quint16 port = 0;
    };

    // The user id owning the far end of socket's connection; nothing when no
    // live socket of this machine holds it (a connection from elsewhere, or
    // one already closed).
    static std::optional<uint> Of(const QAbstractSocket& socket);

    // The owner, in one of the kernel's tables, of the socket whose own end
    // is own and whose far end is far. A socket no process holds any more
    // (waiting out its close) lists no owner and is passed over.
    static std::optional<uint> InTable(const QByteArray& table, const End& own, const End& far);
};

} // namespace Quorbel
