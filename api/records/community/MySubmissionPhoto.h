#pragma once

#include "api/records/community/AcceptingContestType.h"
#include "api/records/community/Photo.h"

#include <QString>

namespace Quorbel {

// A photo the user submitted to a contest, with what the contest did with it.
//
// JSON: the members of Photo, then rejectReason, submissionType (a number).
class MySubmissionPhoto : public Photo {
public:
    QString rejectReason;
    AcceptingContestType submissionType = AcceptingContestType::None;
};

void to_json(nlohmann::json& json, const MySubmissionPhoto& value);
void from_json(const nlohmann::json& json, MySubmissionPhoto& value);

} // namespace Quorbel
