#include "shell/window/SingleInstance.h"

#include "core/files/StorageFolders.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QThread>

#include <algorithm>

#include <unistd.h>

namespace Quorbel {

Q_LOGGING_CATEGORY(QuorbelInstance, "quorbel.instance", QtWarningMsg)

namespace {

// A request is one line of compact JSON; anything longer is not ours.
constexpr qint64 MaxMessageSize = 64 * 1024;
constexpr unsigned long ConnectRetryMs = 25;

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance()
{
    // The socket goes first: once the lock is free, a new primary may
    // already listen under the same name.
    delete m_server;
    m_server = nullptr;
}

QString SingleInstance::ServerName()
{
    const QByteArray identity = QByteArray::number(static_cast<qulonglong>(::getuid())) + '\n'
                                + IO::StorageFolders::LocalFolder().Path().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("quorbel-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

QString SingleInstance::LockFilePath()
{
    return QDir(IO::StorageFolders::RuntimeFolder().Path()).filePath(ServerName() + QStringLiteral(".lock"));
}

bool SingleInstance::PrimaryRunning()
{
    QLockFile lock(LockFilePath());
    lock.setStaleLockTime(0);
    // A free or stale lock is taken here and let go again when this returns.
    return !lock.tryLock(0) && lock.error() == QLockFile::LockFailedError;
}

bool SingleInstance::TryBecomePrimary()
{
    if (m_server)
        return true;
    const QString lockPath = LockFilePath();
    if (!QDir().mkpath(QFileInfo(lockPath).absolutePath()))
        return false;
    auto lock = std::make_unique<QLockFile>(lockPath);
    // Held for the whole run: only a holder that is gone makes it stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    const QString name = ServerName();
    // With the lock held no other copy listens: a socket file is stale.
    QLocalServer::removeServer(name);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        qCWarning(QuorbelInstance) << "cannot listen on" << name << ":" << server->errorString();
        delete server;
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    m_lock = std::move(lock);
    m_server = server;
    return true;
}

bool SingleInstance::SendToPrimary(const ActivationRequest& request, int connectMs, int answerMs)
{
    const QDeadlineTimer connecting(connectMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(ServerName());
        if (socket.waitForConnected(static_cast<int>(std::max<qint64>(connecting.remainingTime(), 0))))
            break;
        if (connecting.hasExpired())
            return false;
        QThread::msleep(ConnectRetryMs);
    }
    socket.write(request.ToWire() + '\n');
    if (!socket.waitForBytesWritten(answerMs))
        return false;
    // The running copy answers once it has taken the request.
    return socket.waitForReadyRead(answerMs) && socket.readAll().startsWith("ok");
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
            if (request) {
                qCInfo(QuorbelInstance).noquote() << "took a request:" << request->ToWire();
                emit ActivationReceived(*request);
            }
        });
    }
}

} // namespace Quorbel
