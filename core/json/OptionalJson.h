#pragma once

#include <nlohmann/json.hpp>

#include <optional>

// std::optional<T> as null or the value, so that data classes can tell a
// missing or null member from a default value.
template <typename T>
struct nlohmann::adl_serializer<std::optional<T>> {
    static void to_json(nlohmann::json& json, const std::optional<T>& value)
    {
        if (value)
            json = *value;
        else
            json = nullptr;
    }

    static void from_json(const nlohmann::json& json, std::optional<T>& value)
    {
        if (json.is_null())
            value.reset();
        else
            value = json.get<T>();
    }
};
