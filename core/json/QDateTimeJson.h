#pragma once

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace Quorbel::Json {

// The text a QDateTime is written as: ISO 8601 with milliseconds and offset.
std::string DateTimeToText(const QDateTime& time);
// Reads ISO 8601 ("2024-05-01T10:20:30.123+02:00", "…Z") and the
// "/Date(1714558830123+0200)/" form; throws std::invalid_argument otherwise.
QDateTime DateTimeFromText(const std::string& text);

} // namespace Quorbel::Json

// QDateTime as text (see DateTimeToText); an invalid QDateTime is null.
template <>
struct nlohmann::adl_serializer<QDateTime> {
    static void to_json(nlohmann::json& json, const QDateTime& time)
    {
        if (time.isValid())
            json = Quorbel::Json::DateTimeToText(time);
        else
            json = nullptr;
    }

    static void from_json(const nlohmann::json& json, QDateTime& time)
    {
        if (json.is_null()) {
            time = QDateTime();
            return;
        }
        const auto& text = json.get_ref<const std::string&>();
        try {
            time = Quorbel::Json::DateTimeFromText(text);
        } catch (const std::invalid_argument&) {
            throw nlohmann::json::type_error::create(302, "not a date and time: " + text, &json);
        }
    }
};
