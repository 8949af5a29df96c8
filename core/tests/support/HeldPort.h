#pragma once

#include <QString>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace Quorbel::Testing {

// A port of 127.0.0.1 held for the object's life by a socket bound to it that
// never listens. A port that was listened on and given back may be taken by
// any program on the machine before the test uses it; this one stays the
// test's own.
//
// Refusing (the default): nothing else may bind the port, so a connection to
// it is refused at once, which is how an address where the service is down
// behaves.
// ForOwnServer: the holder lets a server of this process that reuses
// addresses (a QTcpServer does) listen on the port, as often as it likes,
// while no other program's bind to a free port picks it meanwhile.
class HeldPort {
public:
    enum class Use { Refusing, ForOwnServer };

    explicit HeldPort(Use use = Use::Refusing) : m_socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const int reuse = use == Use::ForOwnServer ? 1 : 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket < 0 || ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0
            || ::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
            || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            if (m_socket >= 0)
                ::close(m_socket);
            throw std::runtime_error("no port of 127.0.0.1 can be held");
        }
        m_port = ntohs(address.sin_port);
    }
    ~HeldPort() { ::close(m_socket); }
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

    quint16 Port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by path, which starts with "/".
    QUrl Url(const QString& path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }

private:
    int m_socket;
    quint16 m_port = 0;
};

} // namespace Quorbel::Testing
