/*
 * Checks how the user id behind the far end of a loopback connection is found. The first test
 * feeds InTable fixed text in the layout of the kernel's TCP tables, so users other than the one
 * running the tests can be covered. The second opens real connections and asks Of about the
 * accepted socket.
 */
#include "api/oauth/LoopbackPeerOwner.h"

#include "core/tests/async/AsyncTestSupport.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <unistd.h>

namespace Quorbel {
namespace {

using namespace Testing;
using End = LoopbackPeerOwner::End;

TEST(LoopbackPeerOwner, FindsTheSocketWhoseEndsAreTheConnectionsFarAndNearInTheKernelsTable)
{
    // Our listener's socket (uid 0) and the far end (uid 1001) of one
    // connection between 127.0.0.1:8080 and 127.0.0.1:50000, as the kernel
    // lists them; one more from another port, and one that waits out its close.
    const QByteArray table =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
        "   0: 0100007F:1F90 0100007F:C350 01 00000000:00000000 00:00000000 00000000     0        0 4711 1 0 20 4 30 10 -1\n"
        "   1: 0100007F:C350 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1001        0 4712 1 0 20 4 30 10 -1\n"
        "   2: 0100007F:C351 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1002        0 4713 1 0 20 4 30 10 -1\n"
        "   3: 0100007F:C352 0100007F:1F90 06 00000000:00000000 03:00001770 00000000     0        0 0 3 0\n";
    const QByteArray table6 =
        "  sl  local_address                         remote_address                        st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
        "   0: 00000000000000000000000001000000:C350 00000000000000000000000001000000:1F90 01 00000000:00000000 00:00000000 00000000  1003        0 4714 1 0 20 4 30 10 -1\n";
    const QHostAddress v4(QStringLiteral("127.0.0.1"));
    const QHostAddress v6(QStringLiteral("::1"));
    struct Case {
        const char* name;
        const QByteArray& table;
        End peer;
        End us;
        std::optional<uint> owner;
    } const cases[] = {
        {"the far end", table, {v4, 50000}, {v4, 8080}, 1001u},
        {"another connection to the same port", table, {v4, 50001}, {v4, 8080}, 1002u},
        {"a socket no process holds", table, {v4, 50002}, {v4, 8080}, std::nullopt},
        {"no such connection", table, {v4, 50003}, {v4, 8080}, std::nullopt},
        {"IPv6", table6, {v6, 50000}, {v6, 8080}, 1003u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The peer must match a row's local end and our side its remote end. For port 50000 that
        // is row 1, uid 1001; row 0 holds the same ends swapped and would give uid 0. Row 3 also
        // shows uid 0, so taking it at its word would name root for a socket nobody holds.
        EXPECT_EQ(LoopbackPeerOwner::InTable(c.table, c.peer, c.us), c.owner);
    }
}

TEST(LoopbackPeerOwner, AConnectionOfOurOwnIsOurs)
{
    for (const QHostAddress& address : {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6)}) {
        SCOPED_TRACE(address.toString().toStdString());
        QTcpServer server;
        // Port 0 lets the system pick a free one. A machine without IPv6 skips that round, but a
        // failure on IPv4 fails the test.
        if (!server.listen(address, 0)) {
            EXPECT_EQ(address, QHostAddress(QHostAddress::LocalHostIPv6)) << "the IPv4 loopback host must listen";
            continue;
        }
        QTcpSocket client;
        client.connectToHost(address, server.serverPort());
        ASSERT_TRUE(PumpUntil([&] { return server.hasPendingConnections(); }));
        // The server is the parent of this socket. Being declared later, the pointer deletes it
        // first, so the server does not delete it again.
        const std::unique_ptr<QTcpSocket> accepted(server.nextPendingConnection());
        EXPECT_EQ(LoopbackPeerOwner::Of(*accepted), static_cast<uint>(::getuid()));
    }
}

} // namespace
} // namespace Quorbel
