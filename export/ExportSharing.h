#pragma once

#include "editor/core/IEditorSharing.h"

#include <functional>

namespace Quorbel {

// What the editor's share button opens: the export popup, and for a
// signed-in user the community's publish popup, which opens the export popup
// itself once the post is done. Where the program has no publish popup, a
// signed-in user gets the export popup too.
class ExportSharing final : public Editor::IEditorSharing {
public:
    using ForcedShare = std::function<void(const IO::WFile& file, bool isSticker, std::function<void()> doneAction)>;

    ExportSharing(std::function<bool()> isRegistered, ForcedShare forcedShare);

    bool IsRegistered() const override;
    void ShowExport(const IO::WFile& file, std::function<void()> doneAction) override;
    void ShowForcedShare(const IO::WFile& file, bool isSticker, std::function<void()> doneAction) override;

private:
    std::function<bool()> m_isRegistered;
    ForcedShare m_forcedShare;
};

} // namespace Quorbel
