#pragma once

#include "editor/core/EditorComponent.h"
#include "camera/CameraGeometry.h"
#include "platform/camera/ICameraSession.h"

#include <QList>
#include <QPointer>
#include <QRect>

#include <memory>

class QGraphicsItemGroup;
class QPushButton;

namespace Quorbel::Platform {
class ScreenAwake;
class ToolCanvas;
} // namespace Quorbel::Platform

namespace Quorbel::PhotoChooser {

class CameraFaceDetector;
class CameraPreviewItem;

// The camera page: the live picture of the machine's camera (the front one
// when there is one, mirrored), boxes over the faces found in it, and one
// photo taken with the shutter button or Space. The photo's own JPEG goes
// into the destination pipe as a new temporary file, and a copy tagged with
// the camera's orientation into the Pictures folder as "SimplePhoto.jpg";
// then the page goes back. No camera, a refused one or a failed start leave
// the page empty and silent.
class CameraPage : public Editor::EditorComponent {
    Q_OBJECT

public:
    explicit CameraPage(QWidget* parent = nullptr);
    ~CameraPage() override;

    Platform::ToolCanvas* Canvas = nullptr;
    CameraPreviewItem* PreviewControl = nullptr;
    QGraphicsItemGroup* FacesCanvas = nullptr;
    QPushButton* PhotoButton = nullptr;

    // The open camera, none without one.
    Platform::ICameraSession* MediaCapture() const { return m_mediaCapture.get(); }
    bool IsInitialized() const { return m_isInitialized; }
    // The face detection of this visit, none without a camera or a cascade.
    CameraFaceDetector* FaceDetectionEffect() const { return m_faceDetectionEffect.get(); }
    // The cascade the face detection loads; tests point it elsewhere.
    static QString FaceCascadePath;
    CameraMounting Mounting() const { return m_mounting; }

    // The shutter: one photo per visit, none without a pipe to give it to.
    void PhotoButton_Click();
    void HardwareButtons_CameraPressed() { PhotoButton_Click(); }

    // Redraws the overlay from one detection result (boxes in stream pixels):
    // the first face blue, every other deep sky blue, none clears it.
    void HighlightDetectedFaces(const QList<QRect>& faces);

    // The display's orientation and the device's; tests set them where
    // the machine has neither a turning screen nor a sensor.
    void SetDisplayOrientation(DisplayOrientations orientation);
    void SetDeviceOrientation(SimpleOrientation reported);

    static QString CopyName() { return QStringLiteral("SimplePhoto.jpg"); }
    // The first free name of "SimplePhoto.jpg", "SimplePhoto (2).jpg", ...
    static QString UniqueCopyPath(const QString& folder);

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitializeComponent();
    void SetupUi();
    void CleanupUi();
    void InitializeCamera();
    void CleanupCamera();
    void OnStarted();
    void OnFailed();
    void OnCaptured(const QByteArray& jpeg);
    void LayoutPreview();
    void SetFacesCanvasRotation();
    void UpdateCaptureControls();
    void CreateFaceDetectionEffect();

    std::unique_ptr<Platform::ICameraSession> m_mediaCapture;
    std::shared_ptr<Platform::ScreenAwake> m_displayRequest;
    std::unique_ptr<CameraFaceDetector> m_faceDetectionEffect;
    QSize m_streamSize;
    CameraMounting m_mounting;
    DisplayOrientations m_displayOrientation = DisplayOrientations::Landscape;
    DisplayOrientations m_nativeOrientation = DisplayOrientations::Landscape;
    SimpleOrientation m_deviceOrientation = SimpleOrientation::NotRotated;
    PhotoOrientation m_captureTag = PhotoOrientation::Normal;
    bool m_isInitialized = false;
    bool m_starting = false;
    bool m_leaveAfterStart = false;
    // The start under way belongs to an activation, which ends with the
    // face detection; a restore starts the camera alone.
    bool m_detectAfterStart = false;
    bool m_active = false;
    bool m_capturing = false;
    bool m_photoTaken = false;
    QPointer<QWidget> m_watchedWindow;
};

} // namespace Quorbel::PhotoChooser
