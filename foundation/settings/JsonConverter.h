#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <stdexcept>

namespace Quorbel {

// JSON text of a record (its to_json / from_json), UTF-8.
template <typename T>
class JsonConverter {
public:
    // Fails when the value converts to no object (JSON null).
    static QString Serialize(const T& info)
    {
        const nlohmann::json json = info;
        if (json.is_null())
            throw std::invalid_argument("JsonConverter: no value to serialize");
        return QString::fromStdString(json.dump());
    }

    // No text gives the default of T; text that is not JSON of T raises the
    // parser's error.
    static T Deserialize(const QString& json)
    {
        if (json.isNull())
            return T{};
        return nlohmann::json::parse(json.toStdString()).template get<T>();
    }
};

} // namespace Quorbel
