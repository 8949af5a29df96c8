#pragma once

#include "core/files/WFile.h"

#include <QCoro/QCoroTask>

namespace Quorbel::Controls {

class ChoosePicControlNew;

// The camera tile of the recent row: the photo taken is handed over as a
// copy, or added to the collage.
class CameraSource final {
public:
    explicit CameraSource(ChoosePicControlNew& chooser) : m_chooser(chooser) {}
    CameraSource(const CameraSource&) = delete;
    CameraSource& operator=(const CameraSource&) = delete;

    QCoro::Task<void> Camera_Click();
    QCoro::Task<void> HandleCameraPhoto(IO::WFile e);

private:
    ChoosePicControlNew& m_chooser;
};

} // namespace Quorbel::Controls
