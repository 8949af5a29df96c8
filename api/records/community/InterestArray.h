#pragma once

#include "api/records/community/InterestItem.h"

#include <QList>

#include <nlohmann/json.hpp>

namespace Quorbel {

// The interests the community service offers, as "users/interests.json"
// answers them.
//
// JSON: interests.
struct InterestArray {
    QList<InterestItem> interests;
};

void to_json(nlohmann::json& json, const InterestArray& value);
void from_json(const nlohmann::json& json, InterestArray& value);

} // namespace Quorbel
