/*
 * Adds the contest outcome to the JSON of a photo, after the conversion of the Photo base.
 */
#include "api/records/community/MySubmissionPhoto.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const MySubmissionPhoto& value)
{
    to_json(json, static_cast<const Photo&>(value));
    json["rejectReason"] = value.rejectReason;
    json["submissionType"] = static_cast<int>(value.submissionType);
}

void from_json(const nlohmann::json& json, MySubmissionPhoto& value)
{
    from_json(json, static_cast<Photo&>(value));
    Json::ReadMember(json, "rejectReason", value.rejectReason);
    // The enum travels as a number. The local starts from the current type, so a read that assigns
    // nothing leaves submissionType as it was.
    int kind = static_cast<int>(value.submissionType);
    Json::ReadMember(json, "submissionType", kind);
    value.submissionType = static_cast<AcceptingContestType>(kind);
}

} // namespace Quorbel
