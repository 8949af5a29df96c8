#pragma once

#include "api/answers/Responce.h"
#include "api/records/community/NotificationItem.h"
#include "api/records/community/NotificationMessageComponent.h"
#include "api/records/common/RecordJson.h"
#include "platform/ui/Visibility.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace Quorbel {

class Photo;
class User;

// One row of the notifications pane: notifications grouped by the grouping
// code, with everything the row template shows (the sentence as styled runs,
// the pictures left and right, the comment, the further users and photos).
// Rows are made by code, not read from JSON, and adding items raises nothing.
class NotificationItemsCollection : public Responce {
public:
    using Visibility = Platform::Visibility;
    static constexpr int OwnActivity = 1;      // "me"
    static constexpr int FollowedActivity = 2; // the users the user follows

    NotificationItemsCollection() { SetDefaultValues(); }

    QList<std::shared_ptr<NotificationItem>> Items;
    int GroupType = 0;

    void Add(std::shared_ptr<NotificationItem> item) { Items.append(std::move(item)); }
    // A position outside the row raises std::out_of_range.
    const std::shared_ptr<NotificationItem>& operator[](qsizetype index) const;
    std::shared_ptr<NotificationItem>& operator[](qsizetype index);

    // The first item's kind; BedAction for an empty row.
    NotificationAction Action() const;
    // The sentence, made anew on every read: the first user, the sentence of
    // the row's stream, kind and size, (a second user,) the relative time.
    QList<NotificationMessageComponent> Message() const;

    QUrl LeftImageUri() const;
    std::shared_ptr<User> FollowingUser() const;
    Visibility FollowingUserVisibility() const;
    // Kept once there is one.
    QUrl RightImageUrl() const;
    Visibility RightImgVisibility() const { return Platform::ToVisibility(!RightImageUrl().isEmpty()); }

    QString CommentText() const;
    Visibility CommentTextVisibility() const;
    // The picture of a picture comment with the reduced size; kept once there
    // is one.
    QUrl CommentPhotoImgUri() const;
    Visibility CommentImgVisibility() const { return Platform::ToVisibility(!CommentPhotoImgUri().isEmpty()); }

    // Kept once they hold entries.
    Records::SharedList<User> UsersList() const;
    Visibility UsersListSectionVisibility() const;
    Records::SharedList<Photo> PhotoList() const;
    Visibility PhotoListSectionVisibility() const;

private:
    bool IsOwn() const { return GroupType == OwnActivity; }

    mutable QUrl rightImageUrl;
    mutable QUrl commentPhotoImgUri;
    mutable Records::SharedList<User> usersList;
    mutable Records::SharedList<Photo> photoList;
};

} // namespace Quorbel
