#include "SubsystemInstalls.h"

#include "api/client/Merovant.h"
#include "export/ExportControl.h"
#include "export/FacebookExportPage.h"
#include "export/GoogleExportPage.h"
#include "export/InstallExport.h"
#include "export/ShareFromPBPopup.h"
#include "social/collections/AddEditStasheryEditor.h"
#include "social/feed/FeedCardOpeners.h"
#include "social/share/ForcedShareToQuorbelPopup.h"
#include "social/share/PhotoPublishPopups.h"

namespace Quorbel {

void InstallSharing()
{
    FacebookExportPage::RegisterPageType();
    // Reached by its type name only: no export destination opens it.
    GoogleExportPage::RegisterPageType();
    // The editor's share button opens the export popup (save, share,
    // wallpaper), or for a signed-in user the publish popup, which goes on to
    // the export popup; the export popup's community button opens the
    // publish popup alone. The publish popup sizes itself.
    Social::ForcedShareToQuorbelPopup::ShowExport =
        [](const IO::WFile& picture, bool showAdOnClose, std::function<void()> done) {
            ExportControl::Show(picture, Platform::Visibility::Collapsed, showAdOnClose,
                                         std::move(done));
        };
    InstallExport(
        [](const IO::WFile& picture, bool isSticker, std::function<void()> done) {
            Social::ForcedShareToQuorbelPopup::ShowForPicture(picture, isSticker, std::move(done), true);
        },
        [](const IO::WFile& picture, QSize) {
            Social::ForcedShareToQuorbelPopup::ShowForPicture(picture, picture.IsSticker, {}, false);
        });
    Social::ShareBase::DefaultTags = [] {
        const auto settings = Merovant::Instance().SettingsItem();
        return settings ? settings->TagsArray() : QStringList();
    };
    // The photo browser's and the feed's popups on a published photo, and the
    // editor of collections on the profile and collection pages. The feed's
    // openers read the publishing popups, so they are installed after them.
    IPhotoPublishPopups::SetCurrent(std::make_shared<Social::PhotoPublishPopups>(
        [](const std::shared_ptr<Photo>& photo) { ShareFromPBPopup::Show(photo); }));
    FeedCardOpeners::Install();
    IStasheryEditor::SetCurrent(std::make_shared<AddEditStasheryEditor>());
}

} // namespace Quorbel
