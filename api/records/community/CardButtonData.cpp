/*
 * Maps a card button to and from a flat JSON object whose keys are the member names.
 */
#include "api/records/community/CardButtonData.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const CardButtonData& value)
{
    json["action"] = value.action;
    json["color"] = value.color;
    json["corner"] = value.corner;
    json["title"] = value.title;
    json["title_color"] = value.title_color;
}

// This reads the same five keys that to_json writes; a key renamed in one function but not the
// other loses that value on a round trip.
void from_json(const nlohmann::json& json, CardButtonData& value)
{
    Json::ReadMember(json, "action", value.action);
    Json::ReadMember(json, "color", value.color);
    Json::ReadMember(json, "corner", value.corner);
    Json::ReadMember(json, "title", value.title);
    Json::ReadMember(json, "title_color", value.title_color);
}

} // namespace Quorbel
