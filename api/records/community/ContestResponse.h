#pragma once

#include "api/records/community/ContestData.h"
#include "api/records/common/RecordJson.h"
#include "api/records/common/ResponceWith.h"

#include <memory>

namespace Quorbel {

// The contests of the contest list by phase. JSON: accepting, ended, voting.
struct ContestDataNew {
    Records::SharedList<ContestData> accepting;
    Records::SharedList<ContestData> ended;
    Records::SharedList<ContestData> voting;
};

// The answer of the contest list.
class ContestResponse : public ResponceWith<ContestDataNew> {};

void to_json(nlohmann::json& json, const ContestDataNew& value);
void from_json(const nlohmann::json& json, ContestDataNew& value);

} // namespace Quorbel
