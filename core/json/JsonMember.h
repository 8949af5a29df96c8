#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Quorbel::Json {

// Reads member name of json into value when it is there and not null; a
// missing or null member keeps the default. A member of the wrong type
// raises the JSON library's type error, which the answer handlers catch.
template <typename T>
void ReadMember(const nlohmann::json& json, std::string_view name, T& value)
{
    if (!json.is_object())
        return;
    const auto it = json.find(std::string(name));
    if (it == json.end() || it->is_null())
        return;
    it->get_to(value);
}

} // namespace Quorbel::Json
