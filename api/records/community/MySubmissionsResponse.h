#pragma once

#include "api/records/community/MySubmissionPhoto.h"
#include "api/records/common/RecordJson.h"
#include "api/records/common/ResponceWith.h"

#include <QString>

#include <memory>

namespace Quorbel {

// One of the user's contest submissions. JSON: photo, reason.
struct MySubmissionItem {
    std::shared_ptr<MySubmissionPhoto> photo;
    QString reason;
};

// The user's submissions by outcome. JSON: accepted, rejected, reviewing.
struct MySubmissionData {
    Records::SharedList<MySubmissionItem> accepted;
    Records::SharedList<MySubmissionItem> rejected;
    Records::SharedList<MySubmissionItem> reviewing;
};

// The answer of the user's submissions.
class MySubmissionsResponse : public ResponceWith<MySubmissionData> {};

void to_json(nlohmann::json& json, const MySubmissionItem& value);
void from_json(const nlohmann::json& json, MySubmissionItem& value);
void to_json(nlohmann::json& json, const MySubmissionData& value);
void from_json(const nlohmann::json& json, MySubmissionData& value);

} // namespace Quorbel
