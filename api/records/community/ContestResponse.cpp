/*
 * Maps the three phase lists to and from JSON members of the same names; with no base record here,
 * no inherited members are handled first.
 */
#include "api/records/community/ContestResponse.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const ContestDataNew& value)
{
    json["accepting"] = Records::WriteList(value.accepting);
    json["ended"] = Records::WriteList(value.ended);
    json["voting"] = Records::WriteList(value.voting);
}

void from_json(const nlohmann::json& json, ContestDataNew& value)
{
    Records::ReadList(json, "accepting", value.accepting);
    Records::ReadList(json, "ended", value.ended);
    Records::ReadList(json, "voting", value.voting);
}

} // namespace Quorbel
