/*
 * Converts a row of the shop's home to and from JSON, member by member under the same keys in both
 * directions. The inherited members go first, and the list of items passes through the shared
 * record helpers.
 */
#include "api/records/shop/ShopCard.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const ShopCard& value)
{
    // The cast picks the base overload; without it the call would match this same function and
    // recurse without end.
    to_json(json, static_cast<const Responce&>(value));
    json["action"] = value.action;
    json["data"] = Records::WriteList(value.data);
    json["footer_title"] = value.footer_title;
    json["icon"] = value.icon;
    json["id"] = value.id;
    json["index"] = value.index;
    json["key"] = value.key;
    json["locked"] = value.locked;
    json["render_type"] = value.render_type;
    json["shuffle"] = value.shuffle;
    json["subtitle"] = value.subtitle;
    json["title"] = value.title;
    json["type"] = value.type;
    json["version"] = value.version;
}

void from_json(const nlohmann::json& json, ShopCard& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "action", value.action);
    // The items are held through shared pointers, so the list goes through the Records helpers in
    // both directions instead of a plain member read.
    Records::ReadList(json, "data", value.data);
    Json::ReadMember(json, "footer_title", value.footer_title);
    Json::ReadMember(json, "icon", value.icon);
    Json::ReadMember(json, "id", value.id);
    Json::ReadMember(json, "index", value.index);
    Json::ReadMember(json, "key", value.key);
    Json::ReadMember(json, "locked", value.locked);
    Json::ReadMember(json, "render_type", value.render_type);
    Json::ReadMember(json, "shuffle", value.shuffle);
    Json::ReadMember(json, "subtitle", value.subtitle);
    Json::ReadMember(json, "title", value.title);
    Json::ReadMember(json, "type", value.type);
    Json::ReadMember(json, "version", value.version);
}

} // namespace Quorbel
