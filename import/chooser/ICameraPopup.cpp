/*
 * Keeps one camera popup for the whole process in a function-local static, null until Install is
 * called; callers of Installed share its ownership.
 */
#include "import/chooser/ICameraPopup.h"

namespace Quorbel::Controls {

namespace {
std::shared_ptr<ICameraPopup>& InstalledCamera()
{
    static std::shared_ptr<ICameraPopup> camera;
    return camera;
}
} // namespace

void ICameraPopup::Install(std::shared_ptr<ICameraPopup> camera)
{
    InstalledCamera() = std::move(camera);
}

std::shared_ptr<ICameraPopup> ICameraPopup::Installed()
{
    return InstalledCamera();
}

} // namespace Quorbel::Controls
