/*
 * Converts an interest between its record and a JSON object, through the overload pair
 * nlohmann::json finds by argument type. Writing assigns a whole new object, so nothing the target
 * held before survives.
 */
#include "api/records/community/InterestItem.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const InterestItem& value)
{
    json = nlohmann::json{{"name", value.name},
                          {"preview", value.preview},
                          {"tags", value.tags},
                          {"translated_name", value.translated_name}};
}

void from_json(const nlohmann::json& json, InterestItem& value)
{
    Json::ReadMember(json, "name", value.name);
    Json::ReadMember(json, "preview", value.preview);
    Json::ReadMember(json, "tags", value.tags);
    Json::ReadMember(json, "translated_name", value.translated_name);
}

} // namespace Quorbel
