#include "api/lists/ItemAccessibleName.h"

#include "api/records/community/CardData.h"
#include "api/records/community/NotificationItemsCollection.h"
#include "api/records/community/NotificationMessageComponent.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "api/records/community/TagItem.h"
#include "api/users/SimpleUser.h"
#include "texts/AppResources.h"

#include <QStringList>

namespace Quorbel {

namespace {

// A row that shows a picture alone: its kind and its place in the list.
QString ByPlace(const QString& kind, int row) { return QStringLiteral("%1 %2").arg(kind).arg(row + 1); }

} // namespace

QString ItemAccessibleName(const Photo& photo, int row)
{
    return photo.mainTitle().isEmpty() ? ByPlace(AppResources::gen_photo(), row) : photo.mainTitle();
}

QString ItemAccessibleName(const SimpleUser& user, int) { return user.usernameShowXAml(); }

QString ItemAccessibleName(const CardData& card, int row)
{
    return card.title.isEmpty() ? ByPlace(AppResources::gen_photo(), row) : card.title;
}

QString ItemAccessibleName(const TagItem& tag, int) { return tag.tagShowXaml(); }

QString ItemAccessibleName(const StasheryItem& collection, int) { return collection.title(); }

QString ItemAccessibleName(const NotificationItemsCollection& notification, int)
{
    // The sentence without its last part, the relative time, which the row
    // shows apart from it.
    QList<NotificationMessageComponent> parts = notification.Message();
    if (!parts.isEmpty())
        parts.removeLast();
    QStringList words;
    for (const NotificationMessageComponent& part : parts)
        words << part.Message.trimmed();
    return words.join(u' ');
}

} // namespace Quorbel
