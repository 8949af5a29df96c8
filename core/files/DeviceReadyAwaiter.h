#pragma once

#include "core/async/CancellationToken.h"

#include <QIODevice>
#include <QMetaObject>

#include <coroutine>
#include <memory>
#include <vector>

namespace Quorbel::IO::Detail {

// co_await DeviceReadyAwaiter(device, token) suspends until a sequential device
// has bytes to read, finishes reading or closes, or until the token is
// cancelled (from any thread). It resumes on the device's thread; the awaiting
// code then reads, or checks the token, again.
class DeviceReadyAwaiter {
public:
    DeviceReadyAwaiter(QIODevice& device, CancellationToken token);
    ~DeviceReadyAwaiter();
    DeviceReadyAwaiter(DeviceReadyAwaiter&&) = default;
    DeviceReadyAwaiter& operator=(DeviceReadyAwaiter&&) = delete;

    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() const {}

private:
    struct Waiter;

    QIODevice& m_device;
    CancellationToken m_token;
    std::shared_ptr<Waiter> m_waiter;
    std::vector<QMetaObject::Connection> m_connections;
    CancellationTokenRegistration m_registration;
};

// Whether a sequential device will never give more bytes: a finished network
// reply, a process that ended, a socket that is not connected, or a closed
// device.
bool SequentialDeviceEnded(const QIODevice& device);

} // namespace Quorbel::IO::Detail
