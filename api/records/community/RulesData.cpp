/*
 * Reads and writes a contest's rules and type after the inherited answer members; the cast to
 * Responce selects the base overload, without which each function would call itself.
 */
#include "api/records/community/RulesData.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const RulesData& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["rules"] = value.rules;
    json["type"] = value.type;
}

void from_json(const nlohmann::json& json, RulesData& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "rules", value.rules);
    Json::ReadMember(json, "type", value.type);
}

} // namespace Quorbel
