#pragma once

#include "import/chooser/ICameraPopup.h"

namespace Quorbel::Editor {

// The photo chooser's camera: the editor's camera popup.
class CameraPopupHook final : public Controls::ICameraPopup {
public:
    QCoro::Task<std::optional<IO::WFile>> TakePhoto(bool toCutout) override;

    // Installs one in ICameraPopup.
    static void Install();
};

} // namespace Quorbel::Editor
