/*
 * Turns the machine's video inputs into CameraDevice values and opens sessions on them. The list
 * is read at construction and again whenever QMediaDevices reports a change; the new list is
 * compared with the kept one and the differences go out as signals. Opening looks the id up among
 * the inputs present at that moment, not in the kept list.
 */
#include "platform/camera/QtCameraSource.h"

#include "platform/camera/CameraDeviceDiff.h"
#include "platform/camera/QtCameraSession.h"

#include <QCameraDevice>
#include <QMediaDevices>

namespace Quorbel::Platform {
namespace {

CameraPanel PanelOf(QCameraDevice::Position position)
{
    switch (position) {
    case QCameraDevice::FrontFace:
        return CameraPanel::Front;
    case QCameraDevice::BackFace:
        return CameraPanel::Back;
    default:
        return CameraPanel::Unknown;
    }
}

QList<CameraDevice> ReadDevices()
{
    QList<CameraDevice> devices;
    for (const QCameraDevice& input : QMediaDevices::videoInputs())
        devices.append({QString::fromUtf8(input.id()), input.description(), PanelOf(input.position())});
    return devices;
}

} // namespace

QtCameraSource::QtCameraSource() : m_mediaDevices(new QMediaDevices(this)), m_devices(ReadDevices())
{
    connect(m_mediaDevices, &QMediaDevices::videoInputsChanged, this, &QtCameraSource::VideoInputsChanged);
}

QtCameraSource::~QtCameraSource() = default;

void QtCameraSource::VideoInputsChanged()
{
    QList<CameraDevice> now = ReadDevices();
    const CameraDeviceDiff diff = CameraDeviceDiff::Between(m_devices, now);
    // The kept list is replaced before the signals go out, so a slot that calls Devices() sees the
    // new state. Going from a, b to b, c reports a as removed, then c as added.
    m_devices = std::move(now);
    for (const CameraDevice& device : diff.Removed)
        emit DeviceRemoved(device);
    for (const CameraDevice& device : diff.Added)
        emit DeviceAdded(device);
}

std::unique_ptr<ICameraSession> QtCameraSource::Open(const CameraDevice& device)
{
    // The id bytes become text the same way as in ReadDevices, so the same camera compares equal.
    for (const QCameraDevice& input : QMediaDevices::videoInputs())
        if (QString::fromUtf8(input.id()) == device.Id)
            return std::make_unique<QtCameraSession>(device, input);
    // The camera went between the report and the opening: a session that
    // fails on start, like a camera that vanishes while it opens.
    return std::make_unique<QtCameraSession>(device, QCameraDevice());
}

} // namespace Quorbel::Platform
