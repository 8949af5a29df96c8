#include "api/oauth/LoopbackPeerOwner.h"

#include <QAbstractSocket>
#include <QFile>
#include <QList>
#include <QtEndian>

#include <array>
#include <cstring>

namespace Quorbel {

namespace {

// An address as the kernel prints it: the address's bytes in groups of four,
// each group printed as a number in this machine's byte order.
std::optional<QHostAddress> ParseAddress(const QByteArray& hex)
{
    if (hex.size() != 8 && hex.size() != 32)
        return std::nullopt;
    std::array<quint8, 16> bytes{};
    for (qsizetype group = 0; group * 8 < hex.size(); ++group) {
        bool ok = false;
        const quint32 word = hex.mid(group * 8, 8).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        std::memcpy(bytes.data() + group * 4, &word, sizeof word);
    }
    if (hex.size() == 8)
        return QHostAddress(qFromBigEndian<quint32>(bytes.data()));
    return QHostAddress(bytes.data());
}

std::optional<LoopbackPeerOwner::End> ParseEnd(const QByteArray& text)
{
    const qsizetype colon = text.indexOf(':');
    if (colon < 0)
        return std::nullopt;
    const std::optional<QHostAddress> address = ParseAddress(text.left(colon));
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok, 16);
    if (!address || !ok || port > 0xffff)
        return std::nullopt;
    return LoopbackPeerOwner::End{*address, static_cast<quint16>(port)};
}

bool Same(const LoopbackPeerOwner::End& a, const LoopbackPeerOwner::End& b)
{
    return a.port == b.port && a.address.isEqual(b.address, QHostAddress::TolerantConversion);
}

} // namespace

std::optional<uint> LoopbackPeerOwner::InTable(const QByteArray& table, const End& own, const End& far)
{
    const QList<QByteArray> lines = table.split('\n');
    // The first line names the columns.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        // sl, local, remote, state, queues, timer, retransmits, uid, timeout, inode
        if (fields.size() < 10)
            continue;
        const std::optional<End> local = ParseEnd(fields[1]);
        const std::optional<End> remote = ParseEnd(fields[2]);
        if (!local || !remote || !Same(*local, own) || !Same(*remote, far))
            continue;
        bool ok = false;
        const uint uid = fields[7].toUInt(&ok);
        // No inode: no process holds the socket, and its uid reads 0.
        if (ok && fields[9] != "0")
            return uid;
    }
    return std::nullopt;
}

std::optional<uint> LoopbackPeerOwner::Of(const QAbstractSocket& socket)
{
    const End peer{socket.peerAddress(), socket.peerPort()};
    const End us{socket.localAddress(), socket.localPort()};
    for (const char* path : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (const std::optional<uint> owner = InTable(file.readAll(), peer, us))
            return owner;
    }
    return std::nullopt;
}

} // namespace Quorbel
