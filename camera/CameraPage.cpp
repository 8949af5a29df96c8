/*
 * Runs one visit to the camera: opening a session, showing its frames, marking faces and storing a
 * single photo. Activation and a restored window start the session, whose answers arrive as
 * signals; until Started comes, the page counts as not initialized and drops frames. Each later
 * frame goes to the preview item and, when there is one, to the face detector, whose results come
 * back as boxes. The flags m_starting, m_isInitialized, m_capturing and m_photoTaken decide what a
 * signal, a key press or a clean-up may do.
 */
#include "camera/CameraPage.h"

#include "core/files/StorageFolders.h"
#include "core/files/TempStream.h"
#include "camera/CameraFaceDetector.h"
#include "camera/CameraPreviewItem.h"
#include "camera/FaceFinder.h"
#include "import/chooser/PictureMetadata.h"
#include "platform/camera/ICameraSource.h"
#include "platform/camera/ScreenAwake.h"
#include "platform/desktop/StatusBar.h"
#include "platform/ui/ToolCanvas.h"
#include "texts/AppResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItemGroup>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPen>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace Quorbel::PhotoChooser {

Q_LOGGING_CATEGORY(lcCameraPage, "quorbel.camerapage")

namespace {

DisplayOrientations FromScreen(Qt::ScreenOrientation orientation)
{
    switch (orientation) {
    case Qt::PortraitOrientation:
        return DisplayOrientations::Portrait;
    case Qt::InvertedLandscapeOrientation:
        return DisplayOrientations::LandscapeFlipped;
    case Qt::InvertedPortraitOrientation:
        return DisplayOrientations::PortraitFlipped;
    default:
        return DisplayOrientations::Landscape;
    }
}

// Creates a new file and leaves no partial one behind. NewOnly refuses an existing path, so an
// older photo isn't overwritten even if the name was taken after UniqueCopyPath looked.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // A short write counts as a failure, and flush brings out errors, such as a full disk, that
    // buffering would hide until the file closes.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        return false;
    }
    return true;
}

} // namespace

QString CameraPage::FaceCascadePath = FaceFinder::DefaultCascadePath();

CameraPage::CameraPage(QWidget* parent) : EditorComponent(parent)
{
    // Nothing on this page is an edit: back leaves without asking.
    isChange = false;
    InitializeComponent();
}

CameraPage::~CameraPage()
{
    if (m_starting && m_mediaCapture) {
        // The page goes while its camera opens: the session outlives it and
        // closes once the opening has answered.
        Platform::ICameraSession* const session = m_mediaCapture.release();
        // The page's own handlers go first: OnStarted and OnFailed must not run on a page being
        // destroyed. The new connections have the session as their context, so they outlive the
        // page.
        session->disconnect(this);
        connect(session, &Platform::ICameraSession::Started, session, [session] {
            session->Stop();
            session->deleteLater();
        });
        connect(session, &Platform::ICameraSession::Failed, session, &QObject::deleteLater);
        // With the session released and the flag down, CleanupCamera runs through instead of
        // waiting for an answer the page won't hear.
        m_starting = false;
    }
    CleanupCamera();
    CleanupUi();
}

void CameraPage::InitializeComponent()
{
    setObjectName(QStringLiteral("CameraPage"));
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Canvas = new Platform::ToolCanvas(this);
    Canvas->setObjectName(QStringLiteral("PreviewCanvas"));
    Canvas->setBackgroundBrush(Qt::black);
    // Canvas and button refuse the focus so that the page keeps it: a focused button would use
    // Space for itself, and the key would not reach keyPressEvent.
    Canvas->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(Canvas, 1);

    PreviewControl = new CameraPreviewItem;
    Canvas->Scene()->addItem(PreviewControl);
    FacesCanvas = new QGraphicsItemGroup;
    FacesCanvas->setVisible(false);
    Canvas->Scene()->addItem(FacesCanvas);

    // A desktop has no hardware camera button: this button (and Space)
    // stands in for it.
    PhotoButton = new QPushButton(AppResources::camera_take_photo(), this);
    PhotoButton->setObjectName(QStringLiteral("PhotoButton"));
    PhotoButton->setFocusPolicy(Qt::NoFocus);
    PhotoButton->setMinimumHeight(48);
    layout->addWidget(PhotoButton);
    connect(PhotoButton, &QPushButton::clicked, this, &CameraPage::PhotoButton_Click);
}

void CameraPage::OnActivate()
{
    CorePage::OnActivate();
    m_active = true;
    m_photoTaken = false;
    SetupUi();
    InitializeCamera();
    // Set after InitializeCamera, so it stays false when there is no camera to start. OnStarted
    // uses the flag up.
    m_detectAfterStart = m_starting;
}

void CameraPage::OnDeactivate()
{
    m_active = false;
    CleanupCamera();
    CleanupUi();
}

void CameraPage::SetupUi()
{
    if (Platform::StatusBar::IsPresent())
        Platform::StatusBar::Hide();
    if (const QScreen* screen = this->screen()) {
        m_displayOrientation = FromScreen(screen->orientation());
        m_nativeOrientation = FromScreen(screen->nativeOrientation());
    }
    // Minimising counts as the sound going mute: the camera is let go until
    // the window comes back.
    if (QWidget* const top = window(); top && top != this && top != m_watchedWindow) {
        // Remembered so that CleanupUi takes the filter off the same window and a repeated SetupUi
        // adds none.
        m_watchedWindow = top;
        top->installEventFilter(this);
    }
    UpdateCaptureControls();
    setFocus();
}

void CameraPage::CleanupUi()
{
    if (Platform::StatusBar::IsPresent())
        Platform::StatusBar::Show();
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = nullptr;
}

void CameraPage::InitializeCamera()
{
    // A session still opening is kept, so a window minimised and restored in that time goes on
    // with the same one.
    if (m_mediaCapture)
        return;
    const std::shared_ptr<Platform::ICameraSource> source = Platform::ICameraSource::Installed();
    const std::optional<Platform::CameraDevice> device =
        CameraGeometry::FindCameraByPanel(source->Devices(), Platform::CameraPanel::Front);
    if (!device)
        return;
    m_mediaCapture = source->Open(*device);
    if (!m_mediaCapture)
        return;
    Platform::ICameraSession* const session = m_mediaCapture.get();
    connect(session, &Platform::ICameraSession::Started, this, &CameraPage::OnStarted);
    connect(session, &Platform::ICameraSession::Failed, this, &CameraPage::OnFailed);
    connect(session, &Platform::ICameraSession::Captured, this, &CameraPage::OnCaptured);
    connect(session, &Platform::ICameraSession::FrameArrived, this, [this](const QImage& frame) {
        // Frames ahead of Started are dropped. The stream's size is known only from the frames, so
        // the first one, or one of a new size, lays the preview out; before that its area is
        // empty.
        if (!m_isInitialized)
            return;
        PreviewControl->SetFrame(frame);
        if (frame.size() != m_streamSize) {
            m_streamSize = frame.size();
            LayoutPreview();
        }
        if (m_faceDetectionEffect)
            m_faceDetectionEffect->Submit(frame);
    });
    m_starting = true;
    m_leaveAfterStart = false;
    session->Start();
}

void CameraPage::OnStarted()
{
    // Cleared first, since CleanupCamera only notes the wish to leave while m_starting holds.
    m_starting = false;
    if (m_leaveAfterStart) {
        // The page was left while the camera was opening.
        CleanupCamera();
        return;
    }
    m_isInitialized = true;
    m_mounting = CameraGeometry::MountingOf(m_mediaCapture->Device());
    m_displayRequest = Platform::ScreenAwake::Hold();
    LayoutPreview();
    UpdateCaptureControls();
    if (std::exchange(m_detectAfterStart, false))
        CreateFaceDetectionEffect();
}

void CameraPage::CreateFaceDetectionEffect()
{
    auto detector = std::make_unique<CameraFaceDetector>(std::make_shared<FaceFinder>(FaceCascadePath));
    if (!detector->IsReady()) {
        // The preview goes on without boxes.
        qCWarning(lcCameraPage) << "No face detection: the cascade" << FaceCascadePath << "could not be loaded";
        return;
    }
    connect(detector.get(), &CameraFaceDetector::FaceDetected, this, &CameraPage::HighlightDetectedFaces);
    m_faceDetectionEffect = std::move(detector);
}

void CameraPage::OnFailed()
{
    if (m_capturing) {
        // A failed photo leaves the page previewing; the shutter works again.
        m_capturing = false;
        UpdateCaptureControls();
        return;
    }
    // Access refused, a failed start or a camera that went away: the capture
    // object goes, so that the next activation or restore tries again.
    m_starting = false;
    CleanupCamera();
}

// Lets the camera go, at once or, during opening, when the answer comes. It can run twice in a
// row. m_photoTaken is left alone, so a restored window gives no second photo in the same visit.
void CameraPage::CleanupCamera()
{
    if (m_starting) {
        // Deleting a session that is still opening leaves the device in an
        // unknown state; its answer ends the clean-up.
        m_leaveAfterStart = true;
        return;
    }
    m_detectAfterStart = false;
    m_faceDetectionEffect.reset();
    if (m_isInitialized) {
        m_mediaCapture->Stop();
        m_isInitialized = false;
    }
    m_displayRequest.reset();
    m_streamSize = {};
    m_capturing = false;
    if (PreviewControl)
        PreviewControl->SetFrame({});
    if (m_mediaCapture) {
        // Signals of the old session must not reach the page while the deferred deletion is
        // pending.
        m_mediaCapture->disconnect(this);
        // The session may be the sender of the signal being handled.
        m_mediaCapture.release()->deleteLater();
    }
    UpdateCaptureControls();
}

bool CameraPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::WindowStateChange && m_active) {
        if (m_watchedWindow->isMinimized())
            CleanupCamera();
        else if (!m_isInitialized) {
            // Takes back the wish to leave that minimising during the opening left behind, so
            // OnStarted keeps the camera.
            m_leaveAfterStart = false;
            InitializeCamera();
        }
    }
    return EditorComponent::eventFilter(watched, event);
}

void CameraPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        HardwareButtons_CameraPressed();
        return;
    }
    EditorComponent::keyPressEvent(event);
}

void CameraPage::resizeEvent(QResizeEvent* event)
{
    EditorComponent::resizeEvent(event);
    LayoutPreview();
}

void CameraPage::SetDisplayOrientation(DisplayOrientations orientation)
{
    m_displayOrientation = orientation;
    LayoutPreview();
}

void CameraPage::SetDeviceOrientation(SimpleOrientation reported)
{
    m_deviceOrientation = CameraGeometry::NextDeviceOrientation(m_deviceOrientation, reported);
}

void CameraPage::UpdateCaptureControls()
{
    if (!PhotoButton)
        return;
    FacesCanvas->setVisible(m_isInitialized);
    PhotoButton->setEnabled(DestinationPipe.has_value() && m_isInitialized && !m_capturing && !m_photoTaken);
}

void CameraPage::LayoutPreview()
{
    if (!Canvas)
        return;
    const QSizeF element = Canvas->viewport()->size();
    const QRectF area = CameraGeometry::PreviewStreamRect(m_streamSize, element, m_displayOrientation);
    // The item is the stream's own shape, turned and mirrored about its
    // centre into the area.
    const int degrees = CameraGeometry::PreviewRotation(m_displayOrientation, m_mounting);
    // The area is measured as shown, so a quarter turn swaps its sides back. A 640 by 480 stream
    // in a 400 by 600 portrait element has an area of 400 by 533.33; at 90 degrees the item gets
    // 533.33 by 400.
    const QSizeF unturned = degrees % 180 == 0 ? area.size() : area.size().transposed();
    PreviewControl->SetArea(unturned);
    // QTransform applies the last call first: the item's centre moves to the origin, is mirrored,
    // turned and then put at the area's centre. Mirroring after a quarter turn would flip the
    // picture's other axis.
    QTransform turn;
    turn.translate(area.width() / 2, area.height() / 2);
    turn.rotate(degrees);
    if (m_mounting.Mirrored)
        turn.scale(-1, 1);
    turn.translate(-unturned.width() / 2, -unturned.height() / 2);
    PreviewControl->setPos(area.topLeft());
    PreviewControl->setTransform(turn);
    SetFacesCanvasRotation();
}

void CameraPage::SetFacesCanvasRotation()
{
    const CameraGeometry::FacesCanvasPlacement place = CameraGeometry::FacesCanvasPlace(
        m_streamSize, Canvas->viewport()->size(), m_displayOrientation, m_mounting);
    FacesCanvas->setPos(place.Rect.topLeft());
    QTransform transform;
    transform.rotate(place.Degrees);
    // The flip alone would put the boxes left of the canvas's origin; the shift brings them back,
    // x becoming width - x. On an unturned canvas 400 wide, a box from 200 to 240 then shows from
    // 160 to 200.
    if (place.Mirrored)
        transform.translate(place.Rect.width(), 0).scale(-1, 1);
    FacesCanvas->setTransform(transform);
}

void CameraPage::HighlightDetectedFaces(const QList<QRect>& faces)
{
    // childItems returns a list of its own, so deleting a child, which takes it out of the group,
    // doesn't disturb the loop.
    for (QGraphicsItem* child : FacesCanvas->childItems())
        delete child;
    const QSizeF element = Canvas->viewport()->size();
    for (qsizetype i = 0; i < faces.size(); ++i) {
        const QRectF box = CameraGeometry::FaceBoxOnCanvas(faces[i], m_streamSize, element, m_displayOrientation);
        auto* rectangle = new QGraphicsRectItem(QRectF({0, 0}, box.size()), FacesCanvas);
        rectangle->setPos(box.topLeft());
        QPen pen(i == 0 ? QColor(Qt::blue) : QColor(0x00, 0xbf, 0xff));
        pen.setWidthF(2);
        rectangle->setPen(pen);
        rectangle->setBrush(Qt::NoBrush);
    }
    SetFacesCanvasRotation();
}

QString CameraPage::UniqueCopyPath(const QString& folder)
{
    const QDir dir(folder);
    QString path = dir.filePath(CopyName());
    // With "SimplePhoto.jpg" and "SimplePhoto (2).jpg" taken, n reaches 3. The name is only free
    // at this moment; WriteFile makes the final check.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("SimplePhoto (%1).jpg").arg(n));
    return path;
}

// Space gets here without the button, so its enabled state can't replace these checks. The tag is
// stored because the device may turn before OnCaptured receives the picture.
void CameraPage::PhotoButton_Click()
{
    // One photo per visit: the pipe is written and the page goes back once.
    if (!DestinationPipe || !m_isInitialized || m_capturing || m_photoTaken)
        return;
    m_capturing = true;
    // The tag is the camera's orientation just before the shot.
    m_captureTag = CameraGeometry::ToPhotoOrientation(
        CameraGeometry::CameraOrientation(m_deviceOrientation, m_nativeOrientation, m_mounting));
    UpdateCaptureControls();
    m_mediaCapture->Capture();
}

void CameraPage::OnCaptured(const QByteArray& jpeg)
{
    // A JPEG that arrives with no capture pending is dropped.
    if (!m_capturing)
        return;
    const QString copyPath = UniqueCopyPath(IO::StorageFolders::PicturesLibrary().Path());
    const IO::WFile temporary = IO::TempStream::GenerateTempFile();
    const bool written = WriteFile(temporary.FileFullPath(), jpeg);
    // The copy is tried only when the temporary file is complete, so a failure here leaves at most
    // that one file to remove; WriteFile clears up its own.
    const bool copied =
        written && WriteFile(copyPath, Controls::PictureMetadata::WithOrientation(jpeg, static_cast<int>(m_captureTag)));
    if (!copied) {
        // A half-made photo leaves nothing behind; the page keeps previewing.
        qCWarning(lcCameraPage) << "The photo could not be stored in" << copyPath;
        if (written)
            QFile::remove(temporary.FileFullPath());
        m_capturing = false;
        UpdateCaptureControls();
        return;
    }
    // Both files exist by now. The flags are settled before the pipe is written and the page goes
    // back, so a further press meanwhile starts no second photo.
    m_capturing = false;
    m_photoTaken = true;
    UpdateCaptureControls();
    DestinationPipe->Write(temporary);
    GetNavigationHelper()->GoBack();
}

} // namespace Quorbel::PhotoChooser
