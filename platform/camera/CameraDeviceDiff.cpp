#include "platform/camera/CameraDeviceDiff.h"

#include <algorithm>

namespace Quorbel::Platform {
namespace {

bool HasId(const QList<CameraDevice>& list, const QString& id)
{
    return std::any_of(list.begin(), list.end(), [&id](const CameraDevice& d) { return d.Id == id; });
}

} // namespace

CameraDeviceDiff CameraDeviceDiff::Between(const QList<CameraDevice>& before, const QList<CameraDevice>& after)
{
    CameraDeviceDiff diff;
    for (const CameraDevice& device : before)
        if (!HasId(after, device.Id))
            diff.Removed.append(device);
    for (const CameraDevice& device : after)
        if (!HasId(before, device.Id))
            diff.Added.append(device);
    return diff;
}

} // namespace Quorbel::Platform
