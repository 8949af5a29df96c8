#pragma once

#include "core/json/JsonMember.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Quorbel::Users {

// Reads the member into the property through its setter, so that reading
// raises the property's notifications; a missing or null member leaves the
// property as it is.
template <typename T, typename Object, typename Setter>
void ReadProperty(const nlohmann::json& json, std::string_view name, Object& object, Setter setter)
{
    if (!json.is_object())
        return;
    const auto it = json.find(std::string(name));
    if (it == json.end() || it->is_null())
        return;
    T value{};
    Json::ReadMember(json, name, value);
    (object.*setter)(value);
}

} // namespace Quorbel::Users
