/*
 * Moves the editor banner answer between JSON and its records. The root converts its inherited
 * members first and then its list of banners, each of which carries optional content and tags.
 * Tags have no fixed shape, so they pass through as raw JSON.
 */
#include "api/records/editor/BannerRootObject.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const BannerNewData& value)
{
    json["action"] = value.action;
    json["category"] = value.category;
    json["image_url"] = value.image_url;
    json["message"] = value.message;
    json["title"] = value.title;
    json["type"] = value.type;
}

void from_json(const nlohmann::json& json, BannerNewData& value)
{
    Json::ReadMember(json, "action", value.action);
    Json::ReadMember(json, "category", value.category);
    Json::ReadMember(json, "image_url", value.image_url);
    Json::ReadMember(json, "message", value.message);
    Json::ReadMember(json, "title", value.title);
    Json::ReadMember(json, "type", value.type);
}

void to_json(nlohmann::json& json, const BannerResponse& value)
{
    json["created"] = value.created;
    json["data"] = value.data;
    json["id"] = value.id;
    json["is_new"] = value.is_new;
    json["tags"] = value.tags;
    json["type"] = value.type;
}

void from_json(const nlohmann::json& json, BannerResponse& value)
{
    Json::ReadMember(json, "created", value.created);
    Json::ReadMember(json, "data", value.data);
    Json::ReadMember(json, "id", value.id);
    Json::ReadMember(json, "is_new", value.is_new);
    // The value is copied whole, without conversion, so a list, an object or a null all survive a
    // round trip. If the key is missing, the field keeps what it held.
    if (json.contains("tags"))
        value.tags = json.at("tags");
    Json::ReadMember(json, "type", value.type);
}

void to_json(nlohmann::json& json, const BannerRootObject& value)
{
    // The cast reaches the base converter; the plain value would select this function again.
    to_json(json, static_cast<const Responce&>(value));
    json["response"] = Records::WriteList(value.response);
}

void from_json(const nlohmann::json& json, BannerRootObject& value)
{
    from_json(json, static_cast<Responce&>(value));
    Records::ReadList(json, "response", value.response);
}

} // namespace Quorbel
