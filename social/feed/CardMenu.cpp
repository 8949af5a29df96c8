#include "social/feed/CardMenu.h"

#include "api/records/community/Photo.h"
#include "api/users/SimpleUser.h"
#include "api/records/common/LocalizedText.h"

namespace Quorbel {

CardMenu CardMenu::For(const Photo* photo, const QString& signedInUserId)
{
    CardMenu menu;
    menu.RepostText = LocalizedText("gen_repost", "Repost");
    if (!photo || !photo->mainUser())
        return menu;
    const bool own = !signedInUserId.isEmpty() && photo->mainUser()->id() == signedInUserId;
    const bool sticker = photo->type == QLatin1String("sticker");
    if (!own && photo->is_reposted().value_or(false))
        menu.RepostText = LocalizedText("gen_unrepost", "Un-Repost");
    menu.Share = true;
    menu.Repost = !sticker && !own;
    menu.AddToCollection = !sticker && photo->isPublic().value_or(false);
    menu.EditDetails = own;
    menu.Delete = own;
    menu.Report = !own;
    return menu;
}

} // namespace Quorbel
