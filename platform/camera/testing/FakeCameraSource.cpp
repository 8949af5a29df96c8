/*
 * Plays cameras from a script, so that code using camera sessions can be tested without hardware.
 * The source keeps a list of specs, and opening a device copies its spec into a new session, which
 * answers start and capture from timers as the spec says. Sessions report their opening and
 * closing back to the source, which counts them; the source must therefore outlive its sessions.
 */
#include "platform/camera/testing/FakeCameraSource.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>

namespace Quorbel::Platform::Testing {

FakeCameraSession::FakeCameraSession(FakeCameraSource& source, FakeCameraSpec spec)
    : m_source(source), m_spec(std::move(spec)), m_zoom(m_spec.MinZoom)
{
    m_source.SessionOpened();
    QImage photo = QImage::fromData(m_spec.Jpeg);
    // The preview is fitted into 640 by 480 with its proportions kept, which also enlarges: the
    // default 64 by 48 photo becomes 640 by 480. Bytes that are no picture leave the frame null,
    // and SendFrame then sends nothing.
    m_frame = photo.isNull() ? QImage() : photo.scaled(640, 480, Qt::KeepAspectRatio).convertToFormat(QImage::Format_RGB32);
    connect(&m_frames, &QTimer::timeout, this, &FakeCameraSession::SendFrame);
}

FakeCameraSession::~FakeCameraSession()
{
    // Still set when the start timer has not fired yet. That timer is bound to this object, so it
    // will not fire after the destructor.
    if (m_starting)
        ++m_source.AbandonedStarts;
    m_source.SessionClosed();
}

void FakeCameraSession::Start()
{
    m_starting = true;
    // Even a delay of 0 goes through the event loop, so Started or Failed arrives after Start has
    // returned.
    QTimer::singleShot(m_spec.StartDelayMs, this, [this] {
        m_starting = false;
        if (m_spec.FailStart) {
            emit Failed(m_spec.FailMessage);
            return;
        }
        // Set before Started, so a slot sees IsRunning as true, and before SendFrame, which sends
        // nothing otherwise.
        m_running = true;
        emit Started();
        SendFrame();
        if (m_spec.FrameIntervalMs > 0)
            m_frames.start(m_spec.FrameIntervalMs);
    });
}

void FakeCameraSession::Stop()
{
    m_running = false;
    m_frames.stop();
}

void FakeCameraSession::SendFrame()
{
    if (m_running && !m_frame.isNull())
        emit FrameArrived(m_frame);
}

void FakeCameraSession::ZoomTo(float factor, bool smooth)
{
    // The factor is taken over at once and without a range check, smooth or not; the pair is
    // recorded for the test to read.
    m_zoom = factor;
    Zooms.emplace_back(factor, smooth);
}

void FakeCameraSession::Capture()
{
    ++Captures;
    // The count rises during the call, while the answer comes from the event loop. It carries the
    // spec's own bytes, so a test can compare them exactly.
    QTimer::singleShot(0, this, [this] {
        if (m_spec.FailCapture)
            emit Failed(m_spec.FailMessage);
        else
            emit Captured(m_spec.Jpeg);
    });
}

QList<CameraDevice> FakeCameraSource::Devices() const
{
    QList<CameraDevice> devices;
    for (const FakeCameraSpec& camera : m_cameras)
        devices.append(camera.Device);
    return devices;
}

std::unique_ptr<ICameraSession> FakeCameraSource::Open(const CameraDevice& device)
{
    const auto camera = std::find_if(m_cameras.begin(), m_cameras.end(),
                                     [&device](const FakeCameraSpec& c) { return c.Device.Id == device.Id; });
    // An unknown id gives a camera without flash or focus, with a zoom range of 1 to 1, which
    // means no zoom, and a start that fails.
    FakeCameraSpec spec = camera != m_cameras.end() ? *camera : FakeCameraSpec{device, {}, false, false, 1, 1, true};
    auto session = std::make_unique<FakeCameraSession>(*this, std::move(spec));
    // The caller owns the session; the list holds guarded pointers that turn null when it is
    // destroyed.
    Sessions.emplace_back(session.get());
    return session;
}

void FakeCameraSource::Plug(FakeCameraSpec spec)
{
    m_cameras.push_back(spec);
    emit DeviceAdded(spec.Device);
}

void FakeCameraSource::Unplug(const QString& id)
{
    const auto camera =
        std::find_if(m_cameras.begin(), m_cameras.end(), [&id](const FakeCameraSpec& c) { return c.Device.Id == id; });
    if (camera == m_cameras.end())
        return;
    // Copied first, because the erase destroys the element that the signal still has to describe.
    const CameraDevice device = camera->Device;
    m_cameras.erase(camera);
    emit DeviceRemoved(device);
}

void FakeCameraSource::SessionOpened()
{
    ++m_openSessions;
    // The peak stays after sessions close: opening a second one before the first is gone leaves it
    // at 2.
    m_mostOpen = std::max(m_mostOpen, m_openSessions);
}

QByteArray FakeCameraSource::JpegOf(QSize size)
{
    // A picture with a left and a right half, so a mirrored copy differs:
    // the left plain red, the right a fixed noise of little red, which
    // makes a photo as hard to compress as a real one.
    QImage image(size, QImage::Format_RGB32);
    // A fixed start value makes the bytes depend on the size alone, so two cameras with equal
    // photo sizes have equal photos.
    quint32 noise = 12345;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Unsigned arithmetic wraps around at 32 bits, which the sequence relies on. The step
            // runs for the red pixels too.
            noise = noise * 1664525u + 1013904223u;
            // In a photo 64 wide, x from 0 to 31 is red. On the right the shift by 26 leaves six
            // bits, so red stays within 0 to 63 while green and blue span 0 to 255.
            line[x] = x < size.width() / 2 ? qRgb(220, 60, 40)
                                           : qRgb(int(noise >> 26), int(noise >> 8) & 0xff, int(noise >> 16) & 0xff);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(image);
    return bytes;
}

FakeCameraSpec FakeCameraSource::Camera(const QString& id, CameraPanel panel, QSize photo)
{
    FakeCameraSpec spec;
    spec.Device = {id, QStringLiteral("Camera ") + id, panel};
    spec.Jpeg = JpegOf(photo);
    return spec;
}

} // namespace Quorbel::Platform::Testing
