#include "export/PopupFramePage.h"

#include "platform/ui/PageRegistry.h"
#include "shell/popups/PopupFrame.h"

namespace Quorbel {

bool OpenPageInPopupFrame(const QString& pageType, const QVariantMap& parameters)
{
    // An empty frame would lie over the window and take its input.
    if (!Platform::PageRegistry::IsRegistered(pageType))
        return false;
    PopupFrame* const frame = PopupFrame::CreatePopFrame();
    bool navigated = false;
    try {
        navigated = frame->Navigate(pageType, parameters);
    } catch (const std::exception&) {
        navigated = false;
    }
    if (!navigated)
        frame->Close();
    return navigated;
}

} // namespace Quorbel
