#pragma once

#include "api/answers/Responce.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace Quorbel {

class Photo;
class User;

enum class NotificationAction {
    Nun = 0,
    BedAction = 1, // unknown or missing
    LikeAdded = 2,
    CommentAdded = 3,
    MentionAdded = 4,
    UserTagAdded = 5,
    PhotoReposted = 6,
    FollowerAdded = 7,
    PhotoAdded = 8,
    RWKUsed = 9,
};

enum class NotificationItemReadNextState {
    NotificationItemReadNextStateDontChange,
    NotificationItemReadNextStateSeen,
    NotificationItemReadNextStateReaded,
};

// One notification of the user's own activity or of the users they follow.
//
// JSON (after the inherited members): action, created, data, id, photo,
// read, user, user1, user_id.
class NotificationItem : public Responce {
public:
    NotificationItem() { SetDefaultValues(); }

    QString action;
    QString created;
    QString data; // the comment text of a comment or mention
    QString id;
    std::shared_ptr<Photo> photo;
    bool read = false;
    std::shared_ptr<User> user;
    std::shared_ptr<User> user1; // the followed user of a follow among followed users
    QString user_id;

    NotificationItemReadNextState ReadNextState = NotificationItemReadNextState::NotificationItemReadNextStateDontChange;

    // The kind, from action (exact text); worked out once.
    NotificationAction Action() const;
    static NotificationAction ActionOf(const QString& action);
    // created as a time, on every read; text that is not a time raises
    // FormatException.
    QDateTime Created() const;

    bool IsActionLike() const { return action == QLatin1String("like_added"); }
    bool IsActionComment() const { return action == QLatin1String("comment_added"); }
    bool IsActionMentionAdded() const { return action == QLatin1String("mention_added"); }
    bool IsActionUserTagAdded() const { return action == QLatin1String("user_tag_added"); }
    bool IsActionOtherRepost() const { return action == QLatin1String("photo_reposted"); }
    bool IsActionFollow() const { return action == QLatin1String("follow_added"); }
    bool IsActionRWKUser() const { return action == QLatin1String("rwk_used"); }
    bool IsActionPublish() const { return action == QLatin1String("photo_added"); }

private:
    mutable std::optional<NotificationAction> kind;
};

void to_json(nlohmann::json& json, const NotificationItem& value);
void from_json(const nlohmann::json& json, NotificationItem& value);

} // namespace Quorbel
