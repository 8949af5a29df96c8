#include "editor/popups/CameraPopupHook.h"

#include "editor/popups/CameraPopup.h"

namespace Quorbel::Editor {

QCoro::Task<std::optional<IO::WFile>> CameraPopupHook::TakePhoto(bool toCutout)
{
    co_return co_await CameraPopup::TakePhoto(toCutout);
}

void CameraPopupHook::Install()
{
    Controls::ICameraPopup::Install(std::make_shared<CameraPopupHook>());
}

} // namespace Quorbel::Editor
