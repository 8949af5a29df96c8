#pragma once

#include "api/records/editor/ItemType.h"

#include <nlohmann/json.hpp>

namespace Quorbel {

// An ItemType is written as its number. A number outside the known kinds is
// refused, so a damaged descriptor cannot smuggle in a kind no code handles.
void to_json(nlohmann::json& json, ItemType value);
void from_json(const nlohmann::json& json, ItemType& value);

} // namespace Quorbel
