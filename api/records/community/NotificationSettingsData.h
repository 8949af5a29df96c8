#pragma once

#include "api/answers/Responce.h"
#include "api/records/community/InAppNotification.h"
#include "api/records/community/PushNotification.h"

#include <optional>

namespace Quorbel {

// The user's notification switches. JSON: in_app, push (either may be absent).
struct NotificationSettings {
    std::optional<InAppNotification> in_app;
    std::optional<PushNotification> push;
};

// The answer that carries them. JSON: the inherited members, then
// notification_settings.
class NotificationSettingsData : public Responce {
public:
    std::optional<NotificationSettings> notification_settings;
};

void to_json(nlohmann::json& json, const NotificationSettings& value);
void from_json(const nlohmann::json& json, NotificationSettings& value);
void to_json(nlohmann::json& json, const NotificationSettingsData& value);
void from_json(const nlohmann::json& json, NotificationSettingsData& value);

} // namespace Quorbel
