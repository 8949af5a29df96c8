/*
 * Converts an event to and from JSON through the to_json and from_json hooks nlohmann finds by
 * argument type. Both directions spell the same three keys, so a renamed key must change in both.
 */
#include "foundation/analytics/Event.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel::Analytics {

void to_json(nlohmann::json& json, const Event& event)
{
    json = nlohmann::json{{"data", event.data}, {"event_type", event.event_type}, {"timestamp", event.timestamp}};
}

void from_json(const nlohmann::json& json, Event& event)
{
    Json::ReadMember(json, "data", event.data);
    Json::ReadMember(json, "event_type", event.event_type);
    Json::ReadMember(json, "timestamp", event.timestamp);
}

} // namespace Quorbel::Analytics
