#pragma once

#include "platform/camera/ICameraSession.h"

#include <QCameraDevice>
#include <QTemporaryDir>

#include <memory>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QVideoSink;

namespace Quorbel::Platform {

// A camera through QtMultimedia: the capture session joins the camera, the
// photo capture and a video sink whose frames become the preview images.
// The photo goes into a file of a private temporary folder, whose bytes are
// the capture; the folder goes with the session.
class QtCameraSession final : public ICameraSession {
    Q_OBJECT

public:
    // A null input gives a session whose start fails.
    QtCameraSession(CameraDevice device, const QCameraDevice& input);
    ~QtCameraSession() override;

    const CameraDevice& Device() const override { return m_device; }
    void Start() override;
    void Stop() override;
    bool IsFlashSupported() const override;
    void SetFlashMode(CameraFlashMode mode) override;
    bool IsZoomSupported() const override;
    float MinimumZoom() const override;
    float MaximumZoom() const override;
    float Zoom() const override;
    void ZoomTo(float factor, bool smooth) override;
    bool IsFocusSupported() const override;
    void Focus() override;
    void Capture() override;

private:
    void Fail(const QString& message);

    CameraDevice m_device;
    QCameraDevice m_input;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QImageCapture> m_capture;
    std::unique_ptr<QVideoSink> m_sink;
    QTemporaryDir m_photoFolder;
    int m_pendingCapture = -1;
    bool m_startPending = false;
};

} // namespace Quorbel::Platform
