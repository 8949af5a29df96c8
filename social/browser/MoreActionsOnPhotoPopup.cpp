/*
 * Builds the menu's entries once and afterwards only shows or hides them for the photo at hand.
 * SetEntries must run before each opening, since the entries keep their state from the photo
 * before. What shows follows from the owner, the photo's type and publicity, and the context the
 * caller passes.
 */
#include "social/browser/MoreActionsOnPhotoPopup.h"

#include "api/records/common/LocalizedText.h"
#include "api/records/community/Photo.h"
#include "api/users/SimpleUser.h"
#include "texts/AppResources.h"

namespace Quorbel {

MoreActionsOnPhotoPopup::MoreActionsOnPhotoPopup(QWidget* parent)
    : QMenu(parent), shareItem(addAction(LocalizedText("gen_share", "Share"))),
      repostItem(addAction(LocalizedText("gen_repost", "Repost"))),
      addToStasheryItem(addAction(AppResources::image_add_to_collection())),
      removeFromStashery(addAction(AppResources::gen_remove_from_collection())),
      editDetailItem(addAction(AppResources::button_edit_photo())), deleteItem(addAction(LocalizedText("gen_delete", "Delete"))),
      reportItem(addAction(LocalizedText("profile_settings_report", "Report"))), copyURLItem(addAction(AppResources::gen_copy_link()))
{
    setObjectName(QStringLiteral("moreActionsFlyout"));
}

// With nobody signed in the id is empty, and the test for that keeps a photo whose owner has an
// empty id from counting as one's own.
bool MoreActionsOnPhotoPopup::IsOwnPhoto(const Photo& photo, const QString& signedInUserId)
{
    return photo.user() && !signedInUserId.isEmpty() && photo.user()->id() == signedInUserId;
}

void MoreActionsOnPhotoPopup::SetEntries(const Photo* photo, const Context& context)
{
    // All entries start hidden, so an early return below leaves just the link, whatever the last
    // photo showed.
    for (QAction* entry : actions())
        entry->setVisible(false);
    copyURLItem->setVisible(true);
    if (!photo || !photo->user())
        return;
    const bool own = IsOwnPhoto(*photo, context.signedInUserId);
    const bool sticker = photo->type == QLatin1String("sticker");
    // One's own photo reads "Repost" even when it is reposted.
    repostItem->setText(!own && photo->is_reposted().value_or(false) ? LocalizedText("gen_unrepost", "Un-Repost")
                                                                     : LocalizedText("gen_repost", "Repost"));
    shareItem->setVisible(context.canShare);
    // A sticker can be neither reposted nor put into or taken out of a collection here; an unknown
    // publicity counts as not public.
    repostItem->setVisible(!sticker && !own);
    addToStasheryItem->setVisible(!sticker && photo->IsPublic().value_or(false));
    removeFromStashery->setVisible(!sticker && !context.stasheryId.isEmpty());
    editDetailItem->setVisible(own && context.canEditDetails);
    deleteItem->setVisible(own);
    reportItem->setVisible(!own);
}

QStringList MoreActionsOnPhotoPopup::ShownEntries() const
{
    QStringList shown;
    // Follows the order in which the constructor added the actions.
    for (const QAction* entry : actions())
        if (entry->isVisible())
            shown << entry->text();
    return shown;
}

} // namespace Quorbel
