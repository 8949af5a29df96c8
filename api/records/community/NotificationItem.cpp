/*
 * Reads and writes a notification and interprets two of its raw texts on demand: the action as a
 * kind and the creation text as a time. JSON conversion carries the texts unchanged, so a bad time
 * does not show until Created() is called.
 */
#include "api/records/community/NotificationItem.h"

#include "api/records/community/Photo.h"
#include "api/records/common/RecordJson.h"
#include "api/records/community/ServerTime.h"
#include "api/users/User.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

#include <array>
#include <utility>

namespace Quorbel {

NotificationAction NotificationItem::ActionOf(const QString& action)
{
    // Built once, on the first call. The comparison is exact and case-sensitive: "like_added"
    // gives LikeAdded, while "Like_Added" matches no entry and falls through to BedAction.
    static const std::array<std::pair<const char*, NotificationAction>, 8> kinds{{
        {"like_added", NotificationAction::LikeAdded},
        {"comment_added", NotificationAction::CommentAdded},
        {"mention_added", NotificationAction::MentionAdded},
        {"user_tag_added", NotificationAction::UserTagAdded},
        {"photo_reposted", NotificationAction::PhotoReposted},
        {"follow_added", NotificationAction::FollowerAdded},
        {"rwk_used", NotificationAction::RWKUsed},
        {"photo_added", NotificationAction::PhotoAdded},
    }};
    for (const auto& [name, kind] : kinds)
        if (action == QLatin1String(name))
            return kind;
    return NotificationAction::BedAction;
}

NotificationAction NotificationItem::Action() const
{
    // The result is kept in a mutable field, so action has to be filled in before the first call;
    // a later change of the text does not alter the kind already worked out.
    if (!kind)
        kind = ActionOf(action);
    return *kind;
}

QDateTime NotificationItem::Created() const
{
    return ServerTime::ParseOrThrow(created);
}

void to_json(nlohmann::json& json, const NotificationItem& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["action"] = value.action;
    json["created"] = value.created;
    json["data"] = value.data;
    json["id"] = value.id;
    json["photo"] = Records::WriteObject(value.photo);
    json["read"] = value.read;
    json["user"] = Records::WriteObject(value.user);
    json["user1"] = Records::WriteObject(value.user1);
    json["user_id"] = value.user_id;
}

void from_json(const nlohmann::json& json, NotificationItem& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "action", value.action);
    Json::ReadMember(json, "created", value.created);
    Json::ReadMember(json, "data", value.data);
    Json::ReadMember(json, "id", value.id);
    // The photo and both users are held by shared pointer, so they go through the object helper
    // and not ReadMember.
    Records::ReadObject(json, "photo", value.photo);
    Json::ReadMember(json, "read", value.read);
    Records::ReadObject(json, "user", value.user);
    Records::ReadObject(json, "user1", value.user1);
    Json::ReadMember(json, "user_id", value.user_id);
}

} // namespace Quorbel
