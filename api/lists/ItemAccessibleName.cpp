/*
 * Chooses a row's spoken text by overload on the record type; only photos and cards use the row
 * number, and only when their title is empty, while a notification's text is joined from its
 * message parts.
 */
#include "api/lists/ItemAccessibleName.h"

#include "api/records/community/CardData.h"
#include "api/records/community/NotificationItemsCollection.h"
#include "api/records/community/NotificationMessageComponent.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "api/records/community/TagItem.h"
#include "api/users/SimpleUser.h"
#include "texts/AppResources.h"
#include "texts/NumberedName.h"

#include <QStringList>

namespace Quorbel {

QString ItemAccessibleName(const Photo& photo, int row)
{
    // Rows count from zero and spoken numbers from one, so an untitled photo in row 2 is numbered
    // 3.
    return photo.mainTitle().isEmpty() ? NumberedName(AppResources::gen_photo(), row + 1) : photo.mainTitle();
}

QString ItemAccessibleName(const SimpleUser& user, int) { return user.usernameShowXAml(); }

QString ItemAccessibleName(const CardData& card, int row)
{
    return card.title.isEmpty() ? NumberedName(AppResources::gen_photo(), row + 1) : card.title;
}

QString ItemAccessibleName(const TagItem& tag, int) { return tag.tagShowXaml(); }

QString ItemAccessibleName(const StasheryItem& collection, int) { return collection.title(); }

QString ItemAccessibleName(const NotificationItemsCollection& notification, int)
{
    // The sentence without its last part, the relative time, which the row
    // shows apart from it.
    QList<NotificationMessageComponent> parts = notification.Message();
    // removeLast needs a non-empty list. With no parts, or just one, the result is an empty
    // string.
    if (!parts.isEmpty())
        parts.removeLast();
    QStringList words;
    for (const NotificationMessageComponent& part : parts)
        words << part.Message.trimmed();
    return words.join(u' ');
}

} // namespace Quorbel
