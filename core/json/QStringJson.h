#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// QString as a JSON string (UTF-8); a JSON null reads as a null QString and a
// null QString writes as null.
template <>
struct nlohmann::adl_serializer<QString> {
    static void to_json(nlohmann::json& json, const QString& text)
    {
        if (text.isNull())
            json = nullptr;
        else
            json = text.toStdString();
    }

    static void from_json(const nlohmann::json& json, QString& text)
    {
        if (json.is_null())
            text = QString();
        else
            text = QString::fromStdString(json.get_ref<const std::string&>());
    }
};
