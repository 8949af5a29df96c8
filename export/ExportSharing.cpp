/*
 * Passes the editor's share requests on to the export popup or to the publish callback given at
 * construction.
 */
#include "export/ExportSharing.h"

#include "export/ExportControl.h"

namespace Quorbel {

ExportSharing::ExportSharing(std::function<bool()> isRegistered, ForcedShare forcedShare)
    : m_isRegistered(std::move(isRegistered)), m_forcedShare(std::move(forcedShare))
{
}

bool ExportSharing::IsRegistered() const
{
    // An empty callback counts as not registered; calling it without the test would throw
    // std::bad_function_call.
    return m_isRegistered && m_isRegistered();
}

void ExportSharing::ShowExport(const IO::WFile& file, std::function<void()> doneAction)
{
    ExportControl::Show(file, Platform::Visibility::Visible, true, std::move(doneAction));
}

void ExportSharing::ShowForcedShare(const IO::WFile& file, bool isSticker, std::function<void()> doneAction)
{
    if (m_forcedShare)
        m_forcedShare(file, isSticker, std::move(doneAction));
    else
        ShowExport(file, std::move(doneAction));
}

} // namespace Quorbel
