#pragma once

#include <QUrl>

#include <nlohmann/json.hpp>

// QUrl as its fully encoded text; null and "" read as an empty QUrl. A text
// that is not an address fails to read.
template <>
struct nlohmann::adl_serializer<QUrl> {
    static void to_json(nlohmann::json& json, const QUrl& url)
    {
        if (url.isEmpty())
            json = nullptr;
        else
            json = url.toString(QUrl::FullyEncoded).toStdString();
    }

    static void from_json(const nlohmann::json& json, QUrl& url)
    {
        if (json.is_null()) {
            url = QUrl();
            return;
        }
        const auto& text = json.get_ref<const std::string&>();
        url = QUrl(QString::fromStdString(text), QUrl::StrictMode);
        if (!url.isValid())
            throw nlohmann::json::type_error::create(302, "not an address: " + text, &json);
    }
};
