/*
 * Keeps the installed popups in one function-local static, empty until SetCurrent is called;
 * Current hands out shared ownership of them.
 */
#include "social/browser/IPhotoPublishPopups.h"

namespace Quorbel {

namespace {

std::shared_ptr<IPhotoPublishPopups>& Installed()
{
    static std::shared_ptr<IPhotoPublishPopups> popups;
    return popups;
}

} // namespace

std::shared_ptr<IPhotoPublishPopups> IPhotoPublishPopups::Current() { return Installed(); }

void IPhotoPublishPopups::SetCurrent(std::shared_ptr<IPhotoPublishPopups> popups) { Installed() = std::move(popups); }

} // namespace Quorbel
