/*
 * Writes a category as a JSON object and reads it back under the same six member names, the items
 * going through the list helpers WriteList and ReadList.
 */
#include "composition/resources/Category.h"

#include "composition/resources/RecordListJson.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel::Resources {

void to_json(nlohmann::json& json, const Category& value)
{
    // Starting from a fresh object drops whatever the target held, so a derived record must add
    // its own members afterwards.
    json = nlohmann::json::object();
    json["category"] = value.category;
    json["category_icon"] = value.category_icon;
    json["fonts_real_name"] = value.fonts_real_name;
    json["is_local"] = value.is_local;
    json["items"] = Resources::WriteList(value.items);
    json["name"] = value.name;
}

void from_json(const nlohmann::json& json, Category& value)
{
    Json::ReadMember(json, "category", value.category);
    Json::ReadMember(json, "category_icon", value.category_icon);
    Json::ReadMember(json, "fonts_real_name", value.fonts_real_name);
    Json::ReadMember(json, "is_local", value.is_local);
    Resources::ReadList(json, "items", value.items);
    Json::ReadMember(json, "name", value.name);
}

} // namespace Quorbel::Resources
