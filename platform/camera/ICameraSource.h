#pragma once

#include "platform/camera/CameraDevice.h"
#include "platform/camera/ICameraSession.h"

#include <QList>
#include <QObject>

#include <memory>

namespace Quorbel::Platform {

// The cameras of the machine and the way to open one. Reports of cameras
// plugged in or out arrive on the UI thread, in the order they happened.
class ICameraSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The cameras present now, in the order they arrived.
    virtual QList<CameraDevice> Devices() const = 0;
    // A closed session on the camera; nothing is opened until Start.
    virtual std::unique_ptr<ICameraSession> Open(const CameraDevice& device) = 0;

    // The program's source: the machine's cameras unless another one was
    // installed (tests install a fake one). Null installs the default again.
    // Holders keep the source they got alive through a later Install.
    static std::shared_ptr<ICameraSource> Installed();
    static void Install(std::shared_ptr<ICameraSource> source);

signals:
    void DeviceAdded(const Quorbel::Platform::CameraDevice& device);
    void DeviceRemoved(const Quorbel::Platform::CameraDevice& device);
};

} // namespace Quorbel::Platform
