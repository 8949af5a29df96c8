#pragma once

#include "api/answers/Responce.h"
#include "api/records/ContestData.h"
#include "api/records/RecordJson.h"

#include <memory>

namespace Quorbel {

// The contests of the contest list by phase. JSON: accepting, ended, voting.
struct ContestDataNew {
    Records::SharedList<ContestData> accepting;
    Records::SharedList<ContestData> ended;
    Records::SharedList<ContestData> voting;
};

// The answer of the contest list. JSON: the inherited members, then response.
class ContestResponse : public Responce {
public:
    std::shared_ptr<ContestDataNew> response;
};

void to_json(nlohmann::json& json, const ContestDataNew& value);
void from_json(const nlohmann::json& json, ContestDataNew& value);
void to_json(nlohmann::json& json, const ContestResponse& value);
void from_json(const nlohmann::json& json, ContestResponse& value);

} // namespace Quorbel
