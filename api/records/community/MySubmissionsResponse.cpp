/*
 * Converts the user's submissions, grouped by outcome, to and from JSON. The conversions nest: the
 * group record handles its three lists, each list entry handles its photo and reason, and the
 * photo uses the conversion of MySubmissionPhoto, which adds its own members to those of Photo.
 */
#include "api/records/community/MySubmissionsResponse.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const MySubmissionItem& value)
{
    json["photo"] = Records::WriteObject(value.photo);
    json["reason"] = value.reason;
}

void from_json(const nlohmann::json& json, MySubmissionItem& value)
{
    Records::ReadObject(json, "photo", value.photo);
    Json::ReadMember(json, "reason", value.reason);
}

void to_json(nlohmann::json& json, const MySubmissionData& value)
{
    json["accepted"] = Records::WriteList(value.accepted);
    json["rejected"] = Records::WriteList(value.rejected);
    json["reviewing"] = Records::WriteList(value.reviewing);
}

void from_json(const nlohmann::json& json, MySubmissionData& value)
{
    Records::ReadList(json, "accepted", value.accepted);
    Records::ReadList(json, "rejected", value.rejected);
    Records::ReadList(json, "reviewing", value.reviewing);
}

} // namespace Quorbel
