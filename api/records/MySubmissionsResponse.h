#pragma once

#include "api/answers/Responce.h"
#include "api/records/MySubmissionPhoto.h"
#include "api/records/RecordJson.h"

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

// JSON: the inherited members, then response.
class MySubmissionsResponse : public Responce {
public:
    std::shared_ptr<MySubmissionData> response;
};

void to_json(nlohmann::json& json, const MySubmissionItem& value);
void from_json(const nlohmann::json& json, MySubmissionItem& value);
void to_json(nlohmann::json& json, const MySubmissionData& value);
void from_json(const nlohmann::json& json, MySubmissionData& value);
void to_json(nlohmann::json& json, const MySubmissionsResponse& value);
void from_json(const nlohmann::json& json, MySubmissionsResponse& value);

} // namespace Quorbel
