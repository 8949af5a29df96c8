#pragma once

#include "platform/camera/CameraDevice.h"

#include <QList>

namespace Quorbel::Platform {

// What changed between two readings of the device list: the system only
// says that it changed, the reports of single cameras come from comparing.
struct CameraDeviceDiff {
    QList<CameraDevice> Removed; // in the old list's order
    QList<CameraDevice> Added;   // in the new list's order

    static CameraDeviceDiff Between(const QList<CameraDevice>& before, const QList<CameraDevice>& after);
};

} // namespace Quorbel::Platform
