#include "api/records/shop/WhatsNewData.h"

#include "api/records/common/RecordJson.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const ActivityParamsData& value)
{
    json["name"] = value.name;
    json["type"] = value.type;
    json["value"] = value.value;
}

void from_json(const nlohmann::json& json, ActivityParamsData& value)
{
    Json::ReadMember(json, "name", value.name);
    Json::ReadMember(json, "type", value.type);
    Json::ReadMember(json, "value", value.value);
}

void to_json(nlohmann::json& json, const WhatsNewButtonData& value)
{
    json["action"] = value.action;
    json["action_url"] = value.action_url;
    json["activity_name"] = value.activity_name;
    json["activity_params"] = value.activity_params;
    json["title"] = value.title;
}

void from_json(const nlohmann::json& json, WhatsNewButtonData& value)
{
    Json::ReadMember(json, "action", value.action);
    Json::ReadMember(json, "action_url", value.action_url);
    Json::ReadMember(json, "activity_name", value.activity_name);
    Json::ReadMember(json, "activity_params", value.activity_params);
    Json::ReadMember(json, "title", value.title);
}

void to_json(nlohmann::json& json, const WhatsNewDataItem& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["button"] = value.button;
    json["photo"] = value.photo;
    json["popup"] = value.popup;
    json["popup_nums"] = value.popup_nums;
    json["text"] = value.text;
    json["title"] = value.title;
    json["type"] = value.type;
    json["url"] = value.url;
}

void from_json(const nlohmann::json& json, WhatsNewDataItem& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "button", value.button);
    Json::ReadMember(json, "photo", value.photo);
    Json::ReadMember(json, "popup", value.popup);
    Json::ReadMember(json, "popup_nums", value.popup_nums);
    Json::ReadMember(json, "text", value.text);
    Json::ReadMember(json, "title", value.title);
    Json::ReadMember(json, "type", value.type);
    Json::ReadMember(json, "url", value.url);
}

void to_json(nlohmann::json& json, const WhatsNewData& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["created"] = value.created;
    json["data"] = Records::WriteObject(value.data);
    json["id"] = value.id;
    json["is_new"] = value.is_new;
    json["type"] = value.type;
}

void from_json(const nlohmann::json& json, WhatsNewData& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "created", value.created);
    Records::ReadObject(json, "data", value.data);
    Json::ReadMember(json, "id", value.id);
    Json::ReadMember(json, "is_new", value.is_new);
    Json::ReadMember(json, "type", value.type);
}

} // namespace Quorbel
