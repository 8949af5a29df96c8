/*
 * Builds editor tools from card items and converts them to and from JSON, one text field per key.
 */
#include "api/records/editor/ToolItem.h"

#include "api/records/community/CardItem.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

ToolItem ToolItem::From(const CardItem& item)
{
    // The values are matched by position with the members of ToolItem, in the order they are
    // declared. All seven are strings, so reordering the members could still compile while filling
    // the wrong fields.
    return {item.action, item.id, item.keywords, item.name, item.popularity, item.section, item.uri()};
}

void to_json(nlohmann::json& json, const ToolItem& value)
{
    json["action"] = value.action;
    json["id"] = value.id;
    json["keywords"] = value.keywords;
    json["name"] = value.name;
    json["popularity"] = value.popularity;
    json["section"] = value.section;
    json["url"] = value.url;
}

void from_json(const nlohmann::json& json, ToolItem& value)
{
    Json::ReadMember(json, "action", value.action);
    Json::ReadMember(json, "id", value.id);
    Json::ReadMember(json, "keywords", value.keywords);
    Json::ReadMember(json, "name", value.name);
    Json::ReadMember(json, "popularity", value.popularity);
    Json::ReadMember(json, "section", value.section);
    Json::ReadMember(json, "url", value.url);
}

} // namespace Quorbel
