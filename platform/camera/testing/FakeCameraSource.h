#pragma once

#include "platform/camera/ICameraSource.h"

#include <QPointer>
#include <QTimer>

#include <utility>
#include <vector>

namespace Quorbel::Platform::Testing {

// What a scripted camera can do and how it misbehaves.
struct FakeCameraSpec {
    CameraDevice Device;
    // The capture's bytes; the preview frames are this photo, downscaled.
    QByteArray Jpeg;
    bool Flash = true;
    bool Focus = true;
    // A range of a single point means no zoom.
    float MinZoom = 1.0f;
    float MaxZoom = 4.0f;
    bool FailStart = false;
    bool FailCapture = false;
    // What a failure says; the system's own text may be empty.
    QString FailMessage = QStringLiteral("The camera is in use by another program.");
    // Milliseconds between preview frames; 0 sends one frame at the start.
    int FrameIntervalMs = 0;
    // Milliseconds before a start answers, as a real camera takes a while.
    int StartDelayMs = 0;
};

class FakeCameraSource;

// A session on a scripted camera; it records what was asked of it.
class FakeCameraSession final : public ICameraSession {
    Q_OBJECT

public:
    FakeCameraSession(FakeCameraSource& source, FakeCameraSpec spec);
    ~FakeCameraSession() override;

    const CameraDevice& Device() const override { return m_spec.Device; }
    void Start() override;
    void Stop() override;
    bool IsFlashSupported() const override { return m_spec.Flash; }
    void SetFlashMode(CameraFlashMode mode) override { FlashModes.push_back(mode); }
    bool IsZoomSupported() const override { return m_spec.MaxZoom > m_spec.MinZoom; }
    float MinimumZoom() const override { return m_spec.MinZoom; }
    float MaximumZoom() const override { return m_spec.MaxZoom; }
    float Zoom() const override { return m_zoom; }
    void ZoomTo(float factor, bool smooth) override;
    bool IsFocusSupported() const override { return m_spec.Focus; }
    void Focus() override { ++FocusPasses; }
    void Capture() override;

    bool IsRunning() const { return m_running; }

    std::vector<CameraFlashMode> FlashModes;
    std::vector<std::pair<float, bool>> Zooms; // factor, smooth
    int FocusPasses = 0;
    int Captures = 0;

private:
    void SendFrame();

    FakeCameraSource& m_source;
    FakeCameraSpec m_spec;
    QImage m_frame;
    QTimer m_frames;
    float m_zoom;
    bool m_running = false;
    bool m_starting = false;
};

// A scripted device list: cameras come and go when the test says, each
// reported on the UI thread like the machine's own.
class FakeCameraSource final : public ICameraSource {
    Q_OBJECT

public:
    QList<CameraDevice> Devices() const override;
    std::unique_ptr<ICameraSession> Open(const CameraDevice& device) override;

    // Adds a camera and reports it.
    void Plug(FakeCameraSpec spec);
    // Removes the camera with this id (exact text) and reports it; the
    // report may also be sent for a camera the list never had.
    void Unplug(const QString& id);
    void ReportRemoved(const CameraDevice& device) { emit DeviceRemoved(device); }

    // A camera whose photo is a JPEG of the given size, its panel given.
    static FakeCameraSpec Camera(const QString& id, CameraPanel panel = CameraPanel::Unknown,
                                 QSize photo = {64, 48});
    static QByteArray JpegOf(QSize size);

    // The sessions open now and every one made, in order (null once gone).
    int OpenSessions() const { return m_openSessions; }
    // Sessions closed while their start was still on its way.
    int AbandonedStarts = 0;
    int MostOpenSessions() const { return m_mostOpen; }
    std::vector<QPointer<FakeCameraSession>> Sessions;
    FakeCameraSession* LastSession() const { return Sessions.empty() ? nullptr : Sessions.back().data(); }

private:
    friend class FakeCameraSession;
    void SessionOpened();
    void SessionClosed() { --m_openSessions; }

    std::vector<FakeCameraSpec> m_cameras;
    int m_openSessions = 0;
    int m_mostOpen = 0;
};

} // namespace Quorbel::Platform::Testing
