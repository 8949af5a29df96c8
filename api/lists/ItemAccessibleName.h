#pragma once

#include <QString>

namespace Quorbel {

class CardData;
class NotificationItemsCollection;
class Photo;
class SimpleUser;
class StasheryItem;
class TagItem;

// What a screen reader says of a list's row that a delegate draws: a
// photo's title (else "Photo 3", by its place), a person's name, a card's or
// a collection's title, a tag, a notification's sentence. A list model of
// these records answers it as the row's Qt::AccessibleTextRole.
QString ItemAccessibleName(const Photo& photo, int row);
QString ItemAccessibleName(const SimpleUser& user, int row);
QString ItemAccessibleName(const CardData& card, int row);
QString ItemAccessibleName(const TagItem& tag, int row);
QString ItemAccessibleName(const StasheryItem& collection, int row);
QString ItemAccessibleName(const NotificationItemsCollection& notification, int row);

} // namespace Quorbel
