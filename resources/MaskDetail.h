#pragma once

#include "resources/Detail.h"

namespace Quorbel::Resources {

// A mask resource; `blending` names the blend mode it is laid on with.
class MaskDetail : public Detail {
public:
    QString blending;
};

void to_json(nlohmann::json& json, const MaskDetail& value);
void from_json(const nlohmann::json& json, MaskDetail& value);

} // namespace Quorbel::Resources
