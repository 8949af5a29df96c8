#include "shell/app/SingleInstance.h"

#include "core/files/StorageFolders.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace Quorbel {

namespace {

// A request is one line of compact JSON; anything longer is not ours.
constexpr qint64 MaxMessageSize = 64 * 1024;

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::ServerName()
{
    const QByteArray identity = QByteArray::number(static_cast<qulonglong>(::getuid())) + '\n'
                                + IO::StorageFolders::LocalFolder().Path().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("quorbel-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

bool SingleInstance::TryBecomePrimary()
{
    if (m_server)
        return true;
    const QString name = ServerName();
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(500))
            return false;
    }
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        // Nobody answered, so a socket file left by a crashed copy is stale.
        QLocalServer::removeServer(name);
        if (!server->listen(name)) {
            delete server;
            return false;
        }
    }
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    m_server = server;
    return true;
}

bool SingleInstance::SendToPrimary(const ActivationRequest& request, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(request.ToWire() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The running copy answers once it has taken the request.
    return socket.waitForReadyRead(timeoutMs) && socket.readAll().startsWith("ok");
}

void SingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > MaxMessageSize)
                    socket->abort();
                return;
            }
            const auto request = ActivationRequest::FromWire(socket->readLine(MaxMessageSize).trimmed());
            socket->write(request ? "ok\n" : "refused\n");
            socket->flush();
            socket->disconnectFromServer();
            if (request)
                emit ActivationReceived(*request);
        });
    }
}

} // namespace Quorbel
