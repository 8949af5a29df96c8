/*
 * Converts the online effects answer and its nested result to and from JSON. The inherited members
 * go first, through a cast to the base that keeps the call from selecting itself, and the shared
 * result object goes through the object helpers.
 */
#include "api/records/magic/MagicData.h"

#include "api/records/common/RecordJson.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const MagicApplyData& value) { json["url"] = value.url; }

void from_json(const nlohmann::json& json, MagicApplyData& value) { Json::ReadMember(json, "url", value.url); }

void to_json(nlohmann::json& json, const MagicData& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["code"] = value.code;
    json["data"] = Records::WriteObject(value.data);
}

void from_json(const nlohmann::json& json, MagicData& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "code", value.code);
    Records::ReadObject(json, "data", value.data);
}

} // namespace Quorbel
