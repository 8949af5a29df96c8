/*
 * Converts one network section to and from JSON, base members first and then its own. The photo
 * list goes through the Records list helpers instead of a plain member access. Photo is only
 * forward declared in the header, so its full definition is included here for those helpers.
 */
#include "api/records/community/MyNetworkItem.h"

#include "api/records/community/Photo.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

using Json::ReadMember;

void to_json(nlohmann::json& json, const MyNetworkItem& value)
{
    // The cast selects the conversion of the base class; without it this overload would call
    // itself.
    to_json(json, static_cast<const Responce&>(value));
    json["action"] = value.action;
    json["content_url"] = value.content_url;
    json["data"] = Records::WriteList(value.data);
    json["footer_title"] = value.footer_title;
    json["id"] = value.id;
    json["item_click"] = value.item_click;
    json["key"] = value.key;
    json["message_title_rows"] = value.message_title_rows;
    json["render_type"] = value.render_type;
    json["sort"] = value.sort;
    json["title"] = value.title;
    json["type"] = value.type;
}

void from_json(const nlohmann::json& json, MyNetworkItem& value)
{
    from_json(json, static_cast<Responce&>(value));
    ReadMember(json, "action", value.action);
    ReadMember(json, "content_url", value.content_url);
    // Photos are held by shared pointer in a shared list, hence the list helper here and its
    // counterpart WriteList above.
    Records::ReadList(json, "data", value.data);
    ReadMember(json, "footer_title", value.footer_title);
    ReadMember(json, "id", value.id);
    ReadMember(json, "item_click", value.item_click);
    ReadMember(json, "key", value.key);
    ReadMember(json, "message_title_rows", value.message_title_rows);
    ReadMember(json, "render_type", value.render_type);
    ReadMember(json, "sort", value.sort);
    ReadMember(json, "title", value.title);
    ReadMember(json, "type", value.type);
}

} // namespace Quorbel
