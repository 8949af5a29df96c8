#pragma once

#include <nlohmann/json.hpp>

namespace Quorbel {

// Which events the service announces to the user inside the app. A missing
// switch reads as off.
//
// JSON: comment_added, follow_added, rwk_used, like_added, mention_added,
// photo_reposted, user_tag_added.
struct InAppNotification {
    bool mention_added = false;
    bool user_tag_added = false;
    bool follow_added = false;
    bool photo_reposted = false;
    bool comment_added = false;
    bool like_added = false;
    bool rwk_used = false; // somebody remixed the user's Reworkable image
};

void to_json(nlohmann::json& json, const InAppNotification& value);
void from_json(const nlohmann::json& json, InAppNotification& value);

} // namespace Quorbel
