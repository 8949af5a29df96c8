#pragma once

#include "api/answers/Responce.h"

#include <QStringList>

namespace Quorbel::Social {

// The service's answer to whether a user name is taken, with the free names
// it offers in its place, best first.
// JSON: the inherited members, then exists, variants.
class Suggestion final : public Quorbel::Responce {
public:
    bool Exists = false;
    QStringList Variants;
};

void from_json(const nlohmann::json& json, Suggestion& value);

} // namespace Quorbel::Social
