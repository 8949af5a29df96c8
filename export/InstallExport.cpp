/*
 * Fills the export popup's service table and gives the editor its sharing object. The lambdas ask
 * the Merovant client at each call, so a sign-in after installation still counts.
 */
#include "export/InstallExport.h"

#include "api/client/Merovant.h"
#include "editor/core/Editor.h"
#include "export/ExportControl.h"
#include "export/SaveAsPopupDialog.h"

#include <memory>

namespace Quorbel {

void InstallExport(ExportSharing::ForcedShare forcedShare,
                   std::function<void(const IO::WFile& picture, QSize size)> communityPublish)
{
    ExportServices& services = ExportControl::Services();
    services.IsInternet = []() -> QCoro::Task<bool> { return Merovant::Instance().IsInternet(); };
    // Missing settings and settings without a watermark give the same answer: none.
    services.SettingsWatermark = []() -> std::optional<Watermark> {
        const std::shared_ptr<const MerovantSettings> settings = Merovant::Instance().SettingsItem();
        return settings ? settings->watermark : std::nullopt;
    };
    services.SignedInName = []() -> QString {
        Merovant& client = Merovant::Instance();
        const std::shared_ptr<User>& user = client.GetCurrentUser();
        return client.IsRegistered() && user ? user->usernameShowXAml() : QString();
    };
    services.ShowCommunityPublish = std::move(communityPublish);
    services.SaveDialog = std::make_shared<SaveAsPopupDialog>();
    services.Now = [] { return QDateTime::currentDateTime(); };

    // Static because the editor gets a bare pointer, so the object has to outlive this call. A
    // second call replaces it, and the assignment below moves the editor to the new one.
    static std::unique_ptr<ExportSharing> sharing;
    sharing = std::make_unique<ExportSharing>([] { return Merovant::Instance().IsRegistered(); },
                                              std::move(forcedShare));
    Editor::Editor::Sharing = sharing.get();
}

} // namespace Quorbel
