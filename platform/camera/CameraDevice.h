#pragma once

#include <QMetaType>
#include <QString>

namespace Quorbel::Platform {

// Where a camera sits on the machine. A desktop webcam reports no side.
enum class CameraPanel { Unknown, Front, Back };

// One camera as the device list reports it. Id is the system's identifier
// of the device, kept as text; two reports are the same camera exactly when
// their ids are equal, letter case included.
struct CameraDevice {
    QString Id;
    QString Description;
    CameraPanel Panel = CameraPanel::Unknown;

    bool operator==(const CameraDevice&) const = default;
};

} // namespace Quorbel::Platform

Q_DECLARE_METATYPE(Quorbel::Platform::CameraDevice)
