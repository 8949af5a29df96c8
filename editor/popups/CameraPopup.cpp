/*
 * Runs the camera popup from the first device to a temporary photo file. Device reports fill
 * AllDevices; RunInitialization opens one session at a time, and that session's queued answers
 * lead to the preview, to the review page or to a failure. Back opens the camera again, while
 * accepting saves the photo and completes. isCaptured, set from the shutter press until Back or a
 * failure, holds off device changes, and m_sessionGeneration tells answers of the open session
 * from those of a closed one. Complete lets only the first result out, so accepting must report
 * its file before it closes.
 */
#include "editor/popups/CameraPopup.h"

#include "api/records/editor/ToolItem.h"
#include "core/async/NextSignal.h"
#include "core/files/TempStream.h"
#include "core/pipes/Pipe.h"
#include "editor/popups/CameraImageView.h"
#include "platform/camera/ScreenAwake.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/window/AppModel.h"
#include "foundation/info/QuorbelConst.h"
#include "shell/pages/CorePage.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QBuffer>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Quorbel::Editor {
namespace {

int DisplayFlagsOf(Qt::ScreenOrientation orientation)
{
    switch (orientation) {
    case Qt::PortraitOrientation:
        return CorePage::Portrait;
    case Qt::InvertedLandscapeOrientation:
        return CorePage::LandscapeFlipped;
    case Qt::InvertedPortraitOrientation:
        return CorePage::PortraitFlipped;
    default:
        return CorePage::Landscape;
    }
}

// Takes the current and the native orientation together, since
// ConvertDisplayOrientationToSimpleOrientation needs both to tell a portrait-built device from a
// landscape-built one. With no screen the value is a default one.
CameraPopup::DisplayInformation ScreenDisplayInformation()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return {DisplayFlagsOf(screen->orientation()), DisplayFlagsOf(screen->nativeOrientation())};
}

// The photo turned clockwise as a file rotation says, encoded again.
QByteArray RotatedJpeg(const QByteArray& jpeg, BitmapRotation rotation)
{
    QImage image = QImage::fromData(jpeg, "JPEG");
    if (image.isNull())
        throw std::runtime_error("the photo cannot be decoded");
    // The enum's numbers count quarter turns: Clockwise270Degrees is 3, so 90.0 * 3 gives 270
    // degrees. An odd count swaps the sides, and 4000x3000 comes out as 3000x4000.
    image = image.transformed(QTransform().rotate(90.0 * int(rotation)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    if (!writer.write(image))
        throw std::runtime_error("the photo cannot be encoded");
    return bytes;
}

QPushButton* ToolButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setMinimumSize(56, 44);
    return button;
}

} // namespace

// A set IsPhone function overrides the app model's answer. The answer decides whether a photo is
// turned at all, both in the review and in the file.
bool CameraPopup::OnPhone()
{
    return IsPhone ? IsPhone() : AppModel::CurrentModel().IsPhone();
}

CameraPopup::CameraPopup(bool toCutout, QWidget* parent)
    : PopupControl(parent), ToCutout(toCutout), m_source(Platform::ICameraSource::Installed())
{
    _displayInformation = ScreenDisplayInformation();
    Content()->setStyleSheet(QStringLiteral("#PopupContent { background: black; } QLabel { color: white; }"));

    auto* stack = new QStackedLayout(Content());
    // With StackAll the layout leaves visibility alone, so the sections are switched by hide and
    // show. The default mode would show only the layout's current widget.
    stack->setStackingMode(QStackedLayout::StackAll);

    sectionCamera = new QWidget(Content());
    {
        auto* column = new QVBoxLayout(sectionCamera);
        column->setContentsMargins(0, 0, 0, 0);
        auto* top = new QHBoxLayout;
        flashOn = ToolButton(AppResources::camera_flash_on(), sectionCamera);
        flashOff = ToolButton(AppResources::camera_flash_off(), sectionCamera);
        flashAuto = ToolButton(AppResources::camera_flash_auto(), sectionCamera);
        btnCameraMode = ToolButton(AppResources::camera_switch(), sectionCamera);
        top->addWidget(flashOn);
        top->addWidget(flashOff);
        top->addWidget(flashAuto);
        top->addStretch();
        top->addWidget(btnCameraMode);
        column->addLayout(top);
        captureElement = new CameraImageView(sectionCamera);
        column->addWidget(captureElement, 1);
        zoomSlider = new QSlider(Qt::Horizontal, sectionCamera);
        column->addWidget(zoomSlider);
        auto* bottom = new QHBoxLayout;
        btnCapture = new QPushButton(sectionCamera);
        btnCapture->setFixedSize(72, 72);
        btnCapture->setToolTip(AppResources::camera_take_photo());
        btnCapture->setAccessibleName(AppResources::camera_take_photo());
        caprureSrc = new QLabel(btnCapture);
        caprureSrc->setAlignment(Qt::AlignCenter);
        caprureSrc->setText(QStringLiteral("\u25CF"));
        caprureSrc->setStyleSheet(QStringLiteral("color: black; font-size: 36px;"));
        caprureSrc->setGeometry(0, 0, 72, 72);
        caprureSrc->setAttribute(Qt::WA_TransparentForMouseEvents);
        bottom->addStretch();
        bottom->addWidget(btnCapture);
        bottom->addStretch();
        column->addLayout(bottom);
    }
    stack->addWidget(sectionCamera);

    sectionPreview = new QWidget(Content());
    {
        auto* column = new QVBoxLayout(sectionPreview);
        column->setContentsMargins(0, 0, 0, 0);
        photoContainer = new QWidget(sectionPreview);
        auto* inner = new QVBoxLayout(photoContainer);
        inner->setContentsMargins(0, 0, 0, 0);
        pvImage = new CameraImageView(photoContainer);
        inner->addWidget(pvImage);
        column->addWidget(photoContainer, 1);
        auto* bottom = new QHBoxLayout;
        btnBack = ToolButton(QStringLiteral("\u2190"), sectionPreview);
        btnBack->setToolTip(AppResources::camera_take_another());
        btnBack->setAccessibleName(AppResources::camera_take_another());
        btnAccept = ToolButton(QStringLiteral("\u2713"), sectionPreview);
        btnAccept->setToolTip(AppResources::gen_ok());
        btnAccept->setAccessibleName(AppResources::gen_ok());
        bottom->addWidget(btnBack);
        bottom->addStretch();
        bottom->addWidget(btnAccept);
        column->addLayout(bottom);
    }
    stack->addWidget(sectionPreview);

    sectionNoDevice = new QWidget(Content());
    {
        auto* column = new QVBoxLayout(sectionNoDevice);
        column->addStretch();
        auto* text = new QLabel(AppResources::camera_no_device(), sectionNoDevice);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        // Where the camera layer looked, so that a user whose camera is
        // elsewhere knows what to set up.
        auto* searched = new QLabel(AppResources::camera_no_device_looked_for(), sectionNoDevice);
        searched->setObjectName(QStringLiteral("NoDeviceSearchedText"));
        searched->setAlignment(Qt::AlignCenter);
        searched->setWordWrap(true);
        column->addWidget(searched);
        btnNoDeviceClose = ToolButton(AppResources::gen_close(), sectionNoDevice);
        column->addWidget(btnNoDeviceClose, 0, Qt::AlignHCenter);
        column->addStretch();
    }
    stack->addWidget(sectionNoDevice);

    loading = new QLabel(QStringLiteral("\u2026"), Content());
    loading->setAlignment(Qt::AlignCenter);
    loading->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(loading);

    // These explicit calls matter beyond the first look: isHidden() reports a widget's own hide
    // state, and Watcher_Added, btnAccept_Click and Close read it from sectionPreview to learn
    // whether a photo is under review.
    sectionCamera->hide();
    sectionPreview->hide();
    sectionNoDevice->hide();
    loading->show();

    connect(captureElement, &CameraImageView::Pressed, this, &CameraPopup::camera_PointerPressed);
    connect(zoomSlider, &QSlider::valueChanged, this, &CameraPopup::zoomSlider_ValueChanged);
    connect(btnCameraMode, &QPushButton::clicked, this, &CameraPopup::btnCameraMode_Click);
    connect(btnCapture, &QPushButton::clicked, this, &CameraPopup::btnCapture_Click);
    for (QPushButton* flash : {flashOn, flashOff, flashAuto})
        connect(flash, &QPushButton::clicked, this, &CameraPopup::flash_Click);
    connect(btnBack, &QPushButton::clicked, this, &CameraPopup::btnBack_Click);
    // The returned task is not awaited here: QCoro starts the coroutine at once and lets it run on
    // after the task object is gone.
    connect(btnAccept, &QPushButton::clicked, this, [this] { btnAccept_Click(); });
    connect(btnNoDeviceClose, &QPushButton::clicked, this, [this] { Close(); });

    // The app is held in portrait while the popup is open; a desktop only
    // records the wish.
    CorePage::SetDisplayRotation(QStringLiteral("Pn"));
}

CameraPopup::~CameraPopup()
{
    ReleaseCamera();
}

QCoro::Task<std::optional<IO::WFile>> CameraPopup::TakePhoto(bool toCutout)
{
    // The root grid owns the popup; it deletes itself once closed.
    auto* popup = new CameraPopup(toCutout);
    // Set up ahead of the show, so that Completed cannot be emitted before someone waits for it. A
    // wait that ends with no value counts as no photo, like a cancel.
    auto completed = NextSignal(popup, &CameraPopup::Completed);
    popup->ShowOnRoot(true, HorizontalAlignment::Center, VerticalAlignment::Center, false);
    popup->PopupControl_Loaded();
    co_return (co_await completed).value_or(std::nullopt);
}

// Orientation arithmetic.

int CameraPopup::ConvertSimpleOrientationToClockwiseDegrees(SimpleOrientation orientation)
{
    // Counterclockwise steps become clockwise degrees, so 90 counterclockwise is 270 clockwise.
    // Face up and face down have no turn of their own and count as 0.
    switch (orientation) {
    case SimpleOrientation::Rotated90DegreesCounterclockwise:
        return 270;
    case SimpleOrientation::Rotated180DegreesCounterclockwise:
        return 180;
    case SimpleOrientation::Rotated270DegreesCounterclockwise:
        return 90;
    default:
        return 0;
    }
}

SimpleOrientation CameraPopup::ConvertClockwiseDegreesToSimpleOrientation(int orientation)
{
    switch (orientation) {
    case 90:
        return SimpleOrientation::Rotated270DegreesCounterclockwise;
    case 180:
        return SimpleOrientation::Rotated180DegreesCounterclockwise;
    case 270:
        return SimpleOrientation::Rotated90DegreesCounterclockwise;
    default:
        return SimpleOrientation::NotRotated;
    }
}

int CameraPopup::ConvertDisplayOrientationToDegrees(int orientation)
{
    switch (orientation) {
    case CorePage::Portrait:
        return 90;
    case CorePage::LandscapeFlipped:
        return 180;
    case CorePage::PortraitFlipped:
        return 270;
    default:
        return 0;
    }
}

SimpleOrientation CameraPopup::AddOrientations(SimpleOrientation a, SimpleOrientation b)
{
    // Adds in clockwise degrees and wraps at a full circle: 270 and 180 make 450, which becomes
    // 90, that is Rotated270DegreesCounterclockwise.
    return ConvertClockwiseDegreesToSimpleOrientation(
        (ConvertSimpleOrientationToClockwiseDegrees(a) + ConvertSimpleOrientationToClockwiseDegrees(b)) % 360);
}

SimpleOrientation CameraPopup::ConvertDisplayOrientationToSimpleOrientation(int orientation) const
{
    SimpleOrientation result = SimpleOrientation::Rotated270DegreesCounterclockwise;
    switch (orientation) {
    case CorePage::Landscape:
        result = SimpleOrientation::NotRotated;
        break;
    case CorePage::LandscapeFlipped:
        result = SimpleOrientation::Rotated180DegreesCounterclockwise;
        break;
    case CorePage::PortraitFlipped:
        result = SimpleOrientation::Rotated90DegreesCounterclockwise;
        break;
    default:
        break;
    }
    // The table above holds for a screen that is landscape by nature. On a portrait one the answer
    // moves by 270 clockwise degrees: portrait gives 90 + 270 = 360, thus NotRotated, and
    // landscape gives 0 + 270, thus Rotated90DegreesCounterclockwise.
    if (_displayInformation && _displayInformation->NativeOrientation == CorePage::Portrait)
        return AddOrientations(result, SimpleOrientation::Rotated90DegreesCounterclockwise);
    return result;
}

bool CameraPopup::_externalCamera() const
{
    // Without a known panel there is no telling how the camera sits on the device, so
    // GetUIOrientation and SetPreviewRotationAsync apply no turn.
    return !CurrentDevice || CurrentDevice->Panel == Platform::CameraPanel::Unknown;
}

SimpleOrientation CameraPopup::GetUIOrientation() const
{
    // isCaptured must be set before the call, or the answer is NotRotated whatever the sensor
    // says.
    if (_externalCamera() || !isCaptured)
        return SimpleOrientation::NotRotated;
    const SimpleOrientation device = _orientationSensor ? _orientationSensor() : SimpleOrientation::NotRotated;
    const SimpleOrientation display = ConvertDisplayOrientationToSimpleOrientation(
        _displayInformation ? _displayInformation->CurrentOrientation : CorePage::Landscape);
    // Display minus device, with 360 added so that the remainder is never negative. A display at 0
    // and a device at Rotated90DegreesCounterclockwise (270) give 0 - 270 + 360 = 90, thus
    // Rotated270DegreesCounterclockwise. The result is one of the four turns, never face up or
    // face down.
    return ConvertClockwiseDegreesToSimpleOrientation((ConvertSimpleOrientationToClockwiseDegrees(display)
                                                       - ConvertSimpleOrientationToClockwiseDegrees(device) + 360)
                                                      % 360);
}

void CameraPopup::SetPreviewRotationAsync()
{
    // Qt has no rotation property on the preview stream: the painted frames
    // turn instead.
    if (_externalCamera()) {
        captureElement->SetRotation(0);
        return;
    }
    int r = ConvertDisplayOrientationToDegrees(_displayInformation ? _displayInformation->CurrentOrientation
                                                                   : CorePage::Landscape);
    // The front camera's picture turns the other way: portrait's 90 becomes 270. The remainder
    // keeps landscape's 0 from becoming 360.
    if (IsFrontal)
        r = (360 - r) % 360;
    captureElement->SetRotation(r);
}

std::optional<double> CameraPopup::ReviewRotation(SimpleOrientation orientation, bool frontal)
{
    switch (orientation) {
    case SimpleOrientation::NotRotated:
        return frontal ? 270 : 90;
    case SimpleOrientation::Rotated90DegreesCounterclockwise:
    case SimpleOrientation::Rotated270DegreesCounterclockwise:
        return 90;
    case SimpleOrientation::Rotated180DegreesCounterclockwise:
        return frontal ? 90 : 270;
    default:
        return std::nullopt;
    }
}

std::optional<BitmapRotation> CameraPopup::FileRotation(SimpleOrientation orientation, bool frontal)
{
    // Asked when the photo is accepted, with the orientation kept from the shutter press. Both
    // None and no value leave the camera's bytes as they came.
    switch (orientation) {
    case SimpleOrientation::NotRotated:
        return frontal ? BitmapRotation::Clockwise270Degrees : BitmapRotation::Clockwise90Degrees;
    case SimpleOrientation::Rotated90DegreesCounterclockwise:
        return BitmapRotation::Clockwise180Degrees;
    case SimpleOrientation::Rotated180DegreesCounterclockwise:
        return frontal ? BitmapRotation::Clockwise90Degrees : BitmapRotation::Clockwise270Degrees;
    case SimpleOrientation::Rotated270DegreesCounterclockwise:
        return BitmapRotation::None;
    default:
        return std::nullopt;
    }
}

// Devices.

bool CameraPopup::IsSameDevice(const Platform::CameraDevice& removed, const Platform::CameraDevice& entry)
{
    return QString::compare(entry.Id, removed.Id, Qt::CaseSensitive) == 0;
}

int CameraPopup::CurrentIndex() const
{
    if (!CurrentDevice)
        return -1;
    // Compares ids, since the list may have changed after CurrentDevice was chosen; -1 stands for
    // a camera that is gone as well as for none chosen.
    const auto found = std::find_if(AllDevices.begin(), AllDevices.end(),
                                    [this](const Platform::CameraDevice& d) { return d.Id == CurrentDevice->Id; });
    return found == AllDevices.end() ? -1 : int(found - AllDevices.begin());
}

int CameraPopup::SliderOfZoom(float zoom)
{
    // The slider counts in whole steps, so the zoom is rounded to the nearest one. If ZoomSteps
    // were 10, a zoom of 1.25 would give 12.5 and so 13.
    return int(std::lround(zoom * ZoomSteps));
}

void CameraPopup::PopupControl_Loaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    AllDevices.clear();
    // The source reports on the UI thread, in order: the list needs no lock.
    connect(m_source.get(), &Platform::ICameraSource::DeviceAdded, this, &CameraPopup::Watcher_Added);
    connect(m_source.get(), &Platform::ICameraSource::DeviceRemoved, this, &CameraPopup::Watcher_Removed);
    // The listing comes after the connections, so a camera added in between is not missed; one
    // reported both ways is stored once, by its id.
    for (const Platform::CameraDevice& device : m_source->Devices())
        Watcher_Added(device);
    Watcher_EnumerationCompleted();
}

void CameraPopup::Watcher_Added(const Platform::CameraDevice& device)
{
    const bool known = std::any_of(AllDevices.begin(), AllDevices.end(),
                                   [&device](const Platform::CameraDevice& d) { return d.Id == device.Id; });
    if (!known)
        AllDevices.append(device);
    // A camera opens by itself only while it is the sole one listed; further ones wait for the
    // switch button. A photo being taken or reviewed is not disturbed.
    if (AllDevices.size() == 1 && sectionPreview->isHidden() && !isCaptured)
        InitializeCameraAsync(false);
}

void CameraPopup::Watcher_EnumerationCompleted()
{
    if (AllDevices.isEmpty())
        ShowNoDevice();
}

void CameraPopup::Watcher_Removed(const Platform::CameraDevice& device)
{
    const auto found = std::find_if(AllDevices.begin(), AllDevices.end(),
                                    [&device](const Platform::CameraDevice& d) { return IsSameDevice(device, d); });
    if (found == AllDevices.end())
        return;
    const bool wasCurrent = CurrentDevice && IsSameDevice(device, *CurrentDevice);
    AllDevices.erase(found);
    // A photo under review stays: the camera is looked for again on Back.
    if (!wasCurrent || isCaptured)
        return;
    // During an opening this waits for it, like a switch.
    if (AllDevices.isEmpty() && !m_initializing)
        ShowNoDevice();
    else
        InitializeCameraAsync(false);
}

void CameraPopup::ShowNoDevice()
{
    if (isCaptured)
        return;
    m_pendingInitializations.clear();
    ReleaseCamera();
    CurrentDevice.reset();
    sectionCamera->hide();
    sectionNoDevice->show();
    loading->hide();
}

void CameraPopup::SetCurrentDevice()
{
    if (AllDevices.isEmpty()) {
        CurrentDevice.reset();
        sectionNoDevice->show();
        loading->hide();
        return;
    }
    if (AllDevices.size() > 1) {
        // Moves on to the next camera, and from the last one back to the first: of three, index 2
        // leads to index 0. A current camera no longer listed has index -1, and -1 + 1 picks the
        // first.
        const int i = CurrentIndex();
        CurrentDevice = i == AllDevices.size() - 1 ? AllDevices.first() : AllDevices.at(i + 1);
    } else {
        CurrentDevice = AllDevices.first();
    }
    IsFrontal = CurrentDevice->Panel == Platform::CameraPanel::Front;
}

// Opening the camera.

void CameraPopup::InitializeCameraAsync(bool keepCurrent)
{
    // Requests made during an opening are queued, not merged: two quick clicks on the switch move
    // on two cameras, each after the opening before it has ended. A failure, a close or
    // ShowNoDevice empties the queue.
    if (m_initializing) {
        m_pendingInitializations.push_back(keepCurrent);
        return;
    }
    RunInitialization(keepCurrent);
}

void CameraPopup::RunInitialization(bool keepCurrent)
{
    loading->show();
    // The camera of a photo under review may have gone meanwhile.
    if (!keepCurrent || CurrentIndex() < 0)
        SetCurrentDevice();
    if (!CurrentDevice) {
        ShowNoDevice();
        InitializationEnded();
        return;
    }
    // Only one session at a time: the old one closes before the new opens.
    ReleaseCamera();
    m_initializing = true;
    m_mediaCapture = m_source->Open(*CurrentDevice);
    Platform::ICameraSession* session = m_mediaCapture.get();
    // The answers are taken from the event loop, never while the session
    // emits: handling one may close that very session. An answer still on
    // its way from a session closed since is dropped.
    const quint64 generation = ++m_sessionGeneration;
    const auto whileCurrent = [this, generation](auto handler) {
        return [this, generation, handler](const auto&... answer) {
            if (generation == m_sessionGeneration && m_mediaCapture)
                handler(answer...);
        };
    };
    using Session = Platform::ICameraSession;
    connect(session, &Session::Started, this, whileCurrent([this] { CameraStarted(); }), Qt::QueuedConnection);
    connect(session, &Session::Failed, this, whileCurrent([this](const QString& said) { CameraFailed(said); }),
            Qt::QueuedConnection);
    connect(session, &Session::Captured, this,
            whileCurrent([this](const QByteArray& jpeg) { PhotoCaptured(jpeg); }), Qt::QueuedConnection);
    connect(session, &Session::FrameArrived, this, whileCurrent([this](const QImage& frame) {
                if (!isCaptured)
                    captureElement->SetImage(frame);
            }),
            Qt::QueuedConnection);
    session->Start();
}

void CameraPopup::CameraStarted()
{
    // The flash mode in force is applied again to the new session.
    --flsh;
    // flsh holds the mode for the next click, and flash_Click advances it. With On in force it is
    // 1; taken back to 0, this call applies On again and leaves 1. Without the step back, each new
    // session would move to the next mode.
    flash_Click();
    StartPreviewAsync();
    // Comes last, since a waiting request may close this session at once and open another.
    InitializationEnded();
}

void CameraPopup::InitializationEnded()
{
    m_initializing = false;
    if (m_pendingInitializations.empty())
        return;
    const bool keepCurrent = m_pendingInitializations.front();
    m_pendingInitializations.pop_front();
    RunInitialization(keepCurrent);
}

void CameraPopup::StartPreviewAsync()
{
    sectionNoDevice->hide();
    sectionPreview->hide();
    loading->show();
    sectionCamera->show();
    btnCameraMode->setVisible(AllDevices.size() >= 2);
    // Held while the preview runs; PhotoCaptured and ReleaseCamera let it go by resetting m_awake.
    m_awake = Platform::ScreenAwake::Hold();
    captureElement->SetMirrored(IsFrontal);
    SetPreviewRotationAsync();
    Platform::ICameraSession& session = *m_mediaCapture;
    if (session.IsZoomSupported()) {
        zoomSlider->show();
        // Setting the range can itself change the slider's value. Without the blocker,
        // zoomSlider_ValueChanged would send such values to the camera as if the user had moved
        // the slider.
        const QSignalBlocker quiet(zoomSlider);
        zoomSlider->setRange(SliderOfZoom(session.MinimumZoom()), SliderOfZoom(session.MaximumZoom()));
        zoomSlider->setSingleStep(1);
        zoomSlider->setValue(SliderOfZoom(session.Zoom()));
    } else {
        zoomSlider->hide();
    }
    if (session.IsFocusSupported())
        session.Focus();
    loading->hide();
}

// Controls.

void CameraPopup::ShowFlashButton(QPushButton* shown)
{
    for (QPushButton* flash : {flashOn, flashOff, flashAuto})
        flash->setVisible(flash == shown);
}

void CameraPopup::flash_Click()
{
    if (!m_mediaCapture)
        return;
    if (!m_mediaCapture->IsFlashSupported()) {
        ShowFlashButton(nullptr);
    } else {
        // The button shown is that of the mode now in force, and clicking it moves to the next:
        // on, off, auto, then on again.
        switch (flsh % 3) {
        case 0:
            ShowFlashButton(flashOn);
            m_mediaCapture->SetFlashMode(Platform::CameraFlashMode::On);
            break;
        case 1:
            ShowFlashButton(flashOff);
            m_mediaCapture->SetFlashMode(Platform::CameraFlashMode::Off);
            break;
        default:
            ShowFlashButton(flashAuto);
            m_mediaCapture->SetFlashMode(Platform::CameraFlashMode::Auto);
            break;
        }
    }
    // Advanced even when the camera has no flash, to match the step back in CameraStarted: the
    // mode outlives a switch to such a camera and returns with the next one.
    ++flsh;
}

void CameraPopup::zoomSlider_ValueChanged(int value)
{
    if (m_mediaCapture && m_mediaCapture->IsZoomSupported())
        m_mediaCapture->ZoomTo(ZoomOfSlider(value), true);
}

void CameraPopup::camera_PointerPressed()
{
    if (m_mediaCapture && m_mediaCapture->IsFocusSupported())
        m_mediaCapture->Focus();
}

void CameraPopup::btnCameraMode_Click()
{
    InitializeCameraAsync(false);
}

// The photo.

void CameraPopup::btnCapture_Click()
{
    if (!m_mediaCapture || m_initializing || isCaptured)
        return;
    // Set before GetUIOrientation, which depends on it. The orientation is fixed here, at the
    // press, because the device may be turned before the photo arrives or is accepted.
    isCaptured = true;
    currentOrient = GetUIOrientation();
    loading->show();
    btnCapture->setEnabled(false);
    btnCameraMode->setEnabled(false);
    ShowFlashButton(nullptr);
    m_mediaCapture->Capture();
}

void CameraPopup::PhotoCaptured(const QByteArray& jpeg)
{
    if (!isCaptured)
        return;
    // The preview ends with the shutter, and with it the screen's wake.
    m_mediaCapture->Stop();
    m_awake.reset();
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize own = reader.size();
    if (!own.isValid()) {
        Fail(AppResources::msg_photo_not_read());
        return;
    }
    // Shown at its own size, unless that is above what the program holds.
    const QSize shown =
        QuorbelConst::IsLowerOrEqualThenMaxSize(own.width(), own.height()) ? own : QuorbelConst::ImageMaxSize(own, false);
    // The reader delivers the picture at this size. Only the review picture shrinks; capture keeps
    // the camera's own bytes for the file.
    reader.setScaledSize(shown);
    QImage review = reader.read();
    if (review.isNull()) {
        Fail(AppResources::msg_photo_not_read());
        return;
    }
    capture = jpeg;
    bitmap = std::move(review);
    pvImage->SetImage(bitmap);
    sectionCamera->hide();
    sectionPreview->show();
    imgTr = {};
    // The scale makes a picture turned on its side fill the width again. A 4000x3000 photo in a
    // view 300 wide and 400 high is fitted to 300x225; turned by 90 degrees it covers 225x300, and
    // the scale 4000 / 3000 brings it to 300x400.
    if (OnPhone()) {
        if (const std::optional<double> turn = ReviewRotation(currentOrient, IsFrontal))
            imgTr.Rotation = *turn;
        // The exchanged size's height over its width.
        imgTr.ScaleX = imgTr.ScaleY = double(shown.width()) / shown.height();
    }
    pvImage->SetRotation(imgTr.Rotation);
    pvImage->SetScale(imgTr.ScaleX);
    loading->hide();
    btnCapture->setEnabled(true);
    btnCameraMode->setEnabled(true);
}

void CameraPopup::btnBack_Click()
{
    // Cleared before the opening, because frames and ShowNoDevice are held back while it is set.
    // The camera asked for is the one used before; if it has gone meanwhile, RunInitialization
    // chooses another.
    isCaptured = false;
    sectionPreview->hide();
    capture.clear();
    InitializeCameraAsync(true);
}

QCoro::Task<void> CameraPopup::btnAccept_Click()
{
    // A click counts only with the review page open, no file delivered yet and no save running;
    // the disabled button marks a running save.
    if (sectionPreview->isHidden() || isReady || !btnAccept->isEnabled())
        co_return;
    btnAccept->setEnabled(false);
    loading->show();
    // The popup may be destroyed while the file is being written, and then no member may be
    // touched after the wait.
    const QPointer<CameraPopup> self(this);
    std::optional<IO::WFile> file;
    QString failure;
    try {
        QByteArray bytes = capture;
        // The capture's own bytes, unless a phone's rotation applies.
        if (OnPhone()) {
            const std::optional<BitmapRotation> rotation = FileRotation(currentOrient, IsFrontal);
            if (rotation && *rotation != BitmapRotation::None)
                bytes = RotatedJpeg(bytes, *rotation);
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // A fresh file, in place only once it is whole.
        file = co_await IO::TempStream::CopyToTempFileAsync(buffer);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    if (!file) {
        qWarning() << "The camera's photo could not be saved:" << failure;
        Fail(AppResources::msg_photo_not_saved());
        co_return;
    }
    file->IsCameraCaptured = true;
    AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::gallery);
    if (ToCutout)
        IO::Pipe<ToolItem>(QStringLiteral("EditorComponentPipe"))
            .Write(ToolItem{{}, {}, {}, QStringLiteral("cutout"), {}, QStringLiteral("Tools"), {}});
    // Must come before Close, whose own Complete(std::nullopt) would otherwise be the first result
    // and the photo would be lost.
    Complete(file);
    // Without this, Close would take the open review page as a wish to go back to the camera.
    isReady = true;
    btnAccept->setEnabled(true);
    closeWithoutAnimation = true;
    Close();
}

// Closing.

// The camera's own words are in its driver's language, often none the user
// reads: they go to the log, and the user is told in the program's language
// what did not work.
void CameraPopup::CameraFailed(const QString& said)
{
    qWarning() << "The camera failed:" << said;
    if (m_initializing)
        Fail(AppResources::camera_not_available());
    else if (isCaptured)
        Fail(AppResources::camera_photo_not_taken());
    else
        Fail(AppResources::msg_camera_stopped());
}

void CameraPopup::Fail(const QString& message)
{
    // An empty text would show the network error.
    ShowMessage::ShowErrorMessage(message.isEmpty() ? AppResources::msg_camera_stopped() : message);
    m_pendingInitializations.clear();
    m_initializing = false;
    ReleaseCamera();
    // No photo is under review any more: the close below is a real one.
    isCaptured = false;
    // Close looks at this section, not at isCaptured: were it still shown, Close would go back and
    // open the camera again.
    sectionPreview->hide();
    Close();
}

void CameraPopup::Close(OnCloseEventArgs args)
{
    // Over a photo not yet accepted, closing means going back to the camera; a further close then
    // ends the popup.
    if (!sectionPreview->isHidden() && !isReady) {
        btnBack_Click();
        return;
    }
    CorePage::SetDisplayRotation(QStringLiteral("Ln,Pn,Lf,Pf"));
    // From here on no device report may reach the popup, or Watcher_Added could open a camera
    // while it is closing.
    disconnect(m_source.get(), nullptr, this, nullptr);
    m_pendingInitializations.clear();
    ReleaseCamera();
    CurrentDevice.reset();
    AllDevices.clear();
    PopupControl::Close(args);
    // Reports no photo for a plain close; after an accept it does nothing, as Complete has already
    // run.
    Complete(std::nullopt);
}

void CameraPopup::ReleaseCamera()
{
    // Raising the counter makes every answer still queued from the old session fail its test in
    // whileCurrent. The call may be repeated with nothing open.
    ++m_sessionGeneration;
    m_mediaCapture.reset();
    m_awake.reset();
}

void CameraPopup::Complete(std::optional<IO::WFile> photo)
{
    if (m_completed)
        return;
    // Set before the signal, so that a receiver that closes the popup in turn causes no second
    // result.
    m_completed = true;
    emit Completed(std::move(photo));
}

void CameraPopup::resizeEvent(QResizeEvent* event)
{
    PopupControl::resizeEvent(event);
    photoContainer->resize(size());
}

} // namespace Quorbel::Editor
