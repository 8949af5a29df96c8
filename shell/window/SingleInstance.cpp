#include "shell/window/SingleInstance.h"

#include "core/files/PrivateFolder.h"
#include "core/files/StorageFolders.h"
#include "core/net/LocalPeer.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QThread>

#include <algorithm>
#include <optional>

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
    const QByteArray hash = QCryptographicHash::hash(IO::StorageFolders::LocalFolder().Path().toUtf8(),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(24);
    return QDir(IO::StorageFolders::RuntimeFolder().Path()).filePath(QStringLiteral("quorbel-") + QString::fromLatin1(hash));
}

QString SingleInstance::LockFilePath()
{
    return ServerName() + QStringLiteral(".lock");
}

bool SingleInstance::PrimaryRunning()
{
    // Only a lock in a folder of the user's own counts: one another user
    // could have put there says nothing of this user's copies.
    if (!IO::PrivateFolder::IsPrivate(IO::StorageFolders::RuntimeFolder().Path()))
        return false;
    QLockFile lock(LockFilePath());
    lock.setStaleLockTime(0);
    // A free or stale lock is taken here and let go again when this returns.
    return !lock.tryLock(0) && lock.error() == QLockFile::LockFailedError;
}

SingleInstance::Claim SingleInstance::TryBecomePrimary()
{
    if (m_server)
        return Claim::Primary;
    if (m_lock)
        return Claim::NotListening;
    const QString folder = IO::StorageFolders::RuntimeFolder().Path();
    QString reason;
    if (!IO::PrivateFolder::Ensure(folder, &reason)) {
        m_problem = reason;
        return Claim::NoLock;
    }
    const QString lockPath = LockFilePath();
    auto lock = std::make_unique<QLockFile>(lockPath);
    // Held for the whole run: only a holder that is gone makes it stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return Claim::HeldElsewhere;
        m_problem = QStringLiteral("cannot write the lock %1").arg(lockPath);
        return Claim::NoLock;
    }
    m_lock = std::move(lock);
    const QString name = ServerName();
    // With the lock held no other copy listens: a socket file is stale.
    QLocalServer::removeServer(name);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        m_problem = QStringLiteral("cannot listen on %1: %2").arg(name, server->errorString());
        qCWarning(QuorbelInstance).noquote() << m_problem;
        return Claim::NotListening;
    }
    m_server = server.release();
    m_server->setParent(this);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    return Claim::Primary;
}

bool SingleInstance::SendToPrimary(const ActivationRequest& request, int connectMs, int answerMs)
{
    if (!IO::PrivateFolder::IsPrivate(IO::StorageFolders::RuntimeFolder().Path()))
        return false;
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
    // What a photo's path says goes to this user's own copy alone.
    if (!Net::LocalPeer::IsThisUser(socket.socketDescriptor())) {
        qCWarning(QuorbelInstance).noquote() << "the copy listening on" << ServerName()
                                             << "runs as another user: nothing was sent";
        return false;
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
        const std::optional<uid_t> peer = Net::LocalPeer::UserId(socket->socketDescriptor());
        if (!peer || *peer != ::geteuid()) {
            qCWarning(QuorbelInstance) << "refused a connection from user id"
                                       << (peer ? static_cast<qint64>(*peer) : qint64(-1));
            socket->abort();
            socket->deleteLater();
            continue;
        }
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
