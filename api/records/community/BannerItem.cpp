/*
 * Converts a banner list element to and from JSON, the inherited part first and then its own keys,
 * so a key name has to be spelled alike in both directions.
 */
#include "api/records/community/BannerItem.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const BannerItem& value)
{
    // The cast picks the overload for the base; without it this function would call itself
    // endlessly.
    to_json(json, static_cast<const Responce&>(value));
    json["created"] = value.created;
    json["data"] = Records::WriteObject(value.data);
    json["id"] = value.id;
    json["type"] = value.type;
    json["weight"] = value.weight;
}

void from_json(const nlohmann::json& json, BannerItem& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "created", value.created);
    Records::ReadObject(json, "data", value.data);
    Json::ReadMember(json, "id", value.id);
    Json::ReadMember(json, "type", value.type);
    Json::ReadMember(json, "weight", value.weight);
}

} // namespace Quorbel
