#pragma once

#include <nlohmann/json.hpp>

namespace Quorbel {

// Which events the service announces to the user as push notifications. A
// missing switch reads as off; friend_joined and photo_viewed hold whatever
// JSON the service sent and are written back unchanged (null while absent).
//
// JSON: comment_added, follow_added, friend_joined, rwk_used, like_added,
// mention_added, photo_reposted, photo_viewed, user_tag_added.
struct PushNotification {
    nlohmann::json photo_viewed;
    nlohmann::json friend_joined;
    bool mention_added = false;
    bool user_tag_added = false;
    bool follow_added = false;
    bool photo_reposted = false;
    bool comment_added = false;
    bool like_added = false;
    bool rwk_used = false;
};

void to_json(nlohmann::json& json, const PushNotification& value);
void from_json(const nlohmann::json& json, PushNotification& value);

} // namespace Quorbel
