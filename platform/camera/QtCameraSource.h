#pragma once

#include "platform/camera/ICameraSource.h"

class QMediaDevices;

namespace Quorbel::Platform {

// The machine's cameras through QtMultimedia (V4L2 webcams through
// GStreamer on Linux).
class QtCameraSource final : public ICameraSource {
    Q_OBJECT

public:
    QtCameraSource();
    ~QtCameraSource() override;

    QList<CameraDevice> Devices() const override { return m_devices; }
    std::unique_ptr<ICameraSession> Open(const CameraDevice& device) override;

private:
    void VideoInputsChanged();

    QMediaDevices* m_mediaDevices = nullptr;
    QList<CameraDevice> m_devices;
};

} // namespace Quorbel::Platform
