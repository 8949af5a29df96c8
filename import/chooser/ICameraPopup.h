#pragma once

#include "core/files/WFile.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel::Controls {

// The editor's camera popup, as the photo chooser's camera tile reaches it:
// the editor installs it, so that this library need not know the editor.
class ICameraPopup {
public:
    virtual ~ICameraPopup() = default;

    // Shows the camera over the root and yields the photo it took, or none
    // when the user left without one.
    virtual QCoro::Task<std::optional<IO::WFile>> TakePhoto(bool toCutout) = 0;

    // The installed camera; none until the program installs one.
    static void Install(std::shared_ptr<ICameraPopup> camera);
    static std::shared_ptr<ICameraPopup> Installed();
};

} // namespace Quorbel::Controls
