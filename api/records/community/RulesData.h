#pragma once

#include "api/answers/Responce.h"

#include <QString>

namespace Quorbel {

// The rules of a contest. JSON: the inherited members, then rules, type.
class RulesData : public Responce {
public:
    QString rules;
    QString type;
};

void to_json(nlohmann::json& json, const RulesData& value);
void from_json(const nlohmann::json& json, RulesData& value);

} // namespace Quorbel
