#include "core/files/DeviceReadyAwaiter.h"

#include <QAbstractSocket>
#include <QNetworkReply>
#include <QProcess>

namespace Quorbel::IO::Detail {

// Shared with the connections and the cancellation callback, which may fire
// after the awaiter is gone; the context object receives the queued wake-up
// from a cancelling thread and dies with the awaiter.
struct DeviceReadyAwaiter::Waiter {
    std::coroutine_handle<> handle;
    bool resumed = false;
    std::unique_ptr<QObject> context = std::make_unique<QObject>();

    void Resume()
    {
        if (resumed)
            return;
        resumed = true;
        handle.resume();
    }
};

DeviceReadyAwaiter::DeviceReadyAwaiter(QIODevice& device, CancellationToken token)
    : m_device(device), m_token(std::move(token))
{
}

DeviceReadyAwaiter::~DeviceReadyAwaiter()
{
    m_registration.Dispose();
    for (const auto& connection : m_connections)
        QObject::disconnect(connection);
    if (m_waiter) {
        m_waiter->resumed = true; // a wake-up still in the queue must not touch the coroutine
        m_waiter->context.release()->deleteLater(); // it may be the receiver that runs now
    }
}

bool DeviceReadyAwaiter::await_ready() const
{
    return m_device.bytesAvailable() > 0 || m_token.IsCancellationRequested() || SequentialDeviceEnded(m_device);
}

void DeviceReadyAwaiter::await_suspend(std::coroutine_handle<> handle)
{
    m_waiter = std::make_shared<Waiter>();
    m_waiter->handle = handle;
    QObject* context = m_waiter->context.get();
    const auto wake = [waiter = m_waiter] { waiter->Resume(); };
    m_connections.push_back(QObject::connect(&m_device, &QIODevice::readyRead, context, wake));
    m_connections.push_back(QObject::connect(&m_device, &QIODevice::readChannelFinished, context, wake));
    m_connections.push_back(QObject::connect(&m_device, &QIODevice::aboutToClose, context, wake));
    if (auto* reply = qobject_cast<QNetworkReply*>(&m_device))
        m_connections.push_back(QObject::connect(reply, &QNetworkReply::finished, context, wake));
    if (auto* process = qobject_cast<QProcess*>(&m_device))
        m_connections.push_back(QObject::connect(process, &QProcess::finished, context, wake));
    // The token may be cancelled on another thread: hop to the context's thread.
    // The context outlives any running callback, since the destructor disposes
    // the registration first; a wake-up still queued when it dies is dropped.
    m_registration = m_token.Register([context, wake] {
        QMetaObject::invokeMethod(context, wake, Qt::QueuedConnection);
    });
}

bool SequentialDeviceEnded(const QIODevice& device)
{
    if (!device.isOpen())
        return true;
    if (const auto* reply = qobject_cast<const QNetworkReply*>(&device))
        return reply->isFinished() && reply->bytesAvailable() == 0;
    if (const auto* process = qobject_cast<const QProcess*>(&device))
        return process->state() == QProcess::NotRunning && process->bytesAvailable() == 0;
    if (const auto* socket = qobject_cast<const QAbstractSocket*>(&device))
        return socket->state() == QAbstractSocket::UnconnectedState && socket->bytesAvailable() == 0;
    return false;
}

} // namespace Quorbel::IO::Detail
