/*
 * Keeps a page's state in the frame's session map, in a slot chosen by the page's depth in the
 * back stack. OnNavigatedTo fixes the key and emits LoadState; leaving, or an explicit
 * SaveCurrentState, emits SaveState and stores what the handlers filled in. The arguments live on
 * the stack, so handlers must be connected directly and finish before the emit returns.
 */
#include "shell/pages/NavigationHelper.h"

#include "shell/window/CoreFrame.h"
#include "shell/window/IPopup.h"
#include "shell/window/SessionStateXml.h"
#include "shell/window/SuspensionManager.h"
#include "shell/pages/CorePage.h"

#include <stdexcept>

namespace Quorbel {

namespace {

QString KeyOfDepth(int depth)
{
    return QStringLiteral("Page-%1").arg(depth);
}

} // namespace

NavigationHelper::NavigationHelper(CorePage* page) : QObject(page), m_page(page) {}

CoreFrame* NavigationHelper::get_Frame() const
{
    return qobject_cast<CoreFrame*>(m_page->get_Frame());
}

bool NavigationHelper::CanGoBack() const
{
    const CoreFrame* frame = get_Frame();
    if (!frame)
        return false;
    return frame->CanNavigateBack() || frame->Popup() != nullptr;
}

void NavigationHelper::GoBack()
{
    CoreFrame* frame = get_Frame();
    if (!CanGoBack())
        return;
    // CanGoBack was true, so a frame with no back entry must hold a popup to close.
    if (frame->CanNavigateBack())
        frame->NavigateBack();
    else
        frame->Popup()->Close();
}

void NavigationHelper::OnNavigatedTo(const Platform::NavigationEventArgs& e)
{
    CoreFrame* frame = get_Frame();
    if (!frame)
        throw std::logic_error("a page's state needs a CoreFrame");
    QVariantMap& frameState = SuspensionManager::SessionStateForFrame(frame);
    int depth = frame->BackStackDepth();
    // Kept from arrival on, so later saves go to the same slot whatever the frame's depth is by
    // then.
    pageKey = KeyOfDepth(depth);
    LoadStateEventArgs args{e.Parameter, std::nullopt};
    // A new page at depth 2 with Page-2 and Page-3 stored removes both and stops at the missing
    // Page-4; other modes look up their own slot.
    if (e.NavigationMode == Platform::NavigationMode::New) {
        // The pages that stood above this depth are gone for good.
        while (frameState.remove(KeyOfDepth(depth)) > 0)
            ++depth;
    } else if (const auto saved = frameState.find(pageKey);
               saved != frameState.end() && saved->typeId() == QMetaType::QVariantMap) {
        args.PageState = saved->toMap();
    }
    emit LoadState(args);
}

void NavigationHelper::OnNavigatedFrom(const Platform::NavigationEventArgs&)
{
    SaveCurrentState();
}

void NavigationHelper::SaveCurrentState(bool pageStays)
{
    CoreFrame* frame = get_Frame();
    // An empty key means the page has not been navigated to, so it has no slot yet.
    if (!frame || pageKey.isEmpty())
        return;
    SaveStateEventArgs args;
    args.PageStays = pageStays;
    emit SaveState(args);
    // A value that cannot be written would make the whole session save fail.
    if (!SessionStateXml::IsPlainValue(args.PageState))
        throw std::invalid_argument(("page state of " + pageKey + " holds a value that cannot be saved").toStdString());
    SuspensionManager::SessionStateForFrame(frame).insert(pageKey, args.PageState);
}

void NavigationHelper::OnPreSaveState()
{
    emit PreSaveState();
}

} // namespace Quorbel
