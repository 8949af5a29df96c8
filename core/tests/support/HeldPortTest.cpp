#include "core/tests/support/HeldPort.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace Quorbel::Testing;

namespace {

// A bind of the port as another program makes it, without reusing addresses.
bool OthersCanBind(quint16 port)
{
    const int other = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool bound = ::bind(other, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(other);
    return bound;
}

QAbstractSocket::SocketError ConnectTo(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(30000) ? QAbstractSocket::UnknownSocketError : socket.error();
}

} // namespace

// The port stays the test's own: no other server takes it, and a connection
// is refused there as at an address where the service is down.
TEST(HeldPort, NobodyElseListensThereAndConnectionsAreRefused)
{
    const HeldPort held;
    QTcpServer other;
    EXPECT_FALSE(other.listen(QHostAddress::LocalHost, held.Port()));
    EXPECT_FALSE(OthersCanBind(held.Port()));
    EXPECT_EQ(ConnectTo(held.Port()), QAbstractSocket::ConnectionRefusedError);
    EXPECT_EQ(held.Url(QStringLiteral("/x")), QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(held.Port())));
}

// Lent to the test's own server: it listens there as often as it starts,
// while a bind of another program is refused all along.
TEST(HeldPort, TheTestsOwnServerListensThereAgainAndAgain)
{
    const HeldPort held(HeldPort::Use::ForOwnServer);
    for (int start = 0; start < 2; ++start) {
        QTcpServer own;
        ASSERT_TRUE(own.listen(QHostAddress::LocalHost, held.Port())) << "start " << start;
        EXPECT_EQ(ConnectTo(held.Port()), QAbstractSocket::UnknownSocketError) << "start " << start;
        EXPECT_FALSE(OthersCanBind(held.Port())) << "start " << start;
    }
    EXPECT_FALSE(OthersCanBind(held.Port()));
}
