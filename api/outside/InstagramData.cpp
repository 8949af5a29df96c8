/*
 * Turns the JSON of a media page into posts with their three picture sizes. The page reader hands
 * each element of "data" to the post reader, which hands its images on in turn; absent objects on
 * the way become empty values.
 */
#include "api/outside/InstagramData.h"

#include "api/outside/InstagramResponce.h"

#include <nlohmann/json.hpp>

namespace Quorbel {

namespace {

const nlohmann::json& Member(const nlohmann::json& object, const char* name)
{
    // Static, because the function returns a reference that must outlive the call.
    static const nlohmann::json none = nlohmann::json::object();
    return object.is_object() && object.contains(name) && object[name].is_object() ? object[name] : none;
}

} // namespace

void from_json(const nlohmann::json& json, Image& value)
{
    value.height = json.value("height", 0);
    value.width = json.value("width", 0);
    value.url = QUrl(QString::fromStdString(json.value("url", std::string())));
}

void from_json(const nlohmann::json& json, InstagramImages& value)
{
    value.low_resolution = Member(json, "low_resolution").get<Image>();
    value.standard_resolution = Member(json, "standard_resolution").get<Image>();
    value.thumbnail = Member(json, "thumbnail").get<Image>();
}

void from_json(const nlohmann::json& json, InstagramData& value)
{
    const nlohmann::json& id = json.contains("id") ? json["id"] : nlohmann::json();
    // Text is taken as it is and any other value as its JSON text, so the number 17 becomes "17".
    value.id = id.is_string() ? QString::fromStdString(id.get<std::string>()) : id.is_null() ? QString() : QString::fromStdString(id.dump());
    value.images = Member(json, "images").get<InstagramImages>();
}

void from_json(const nlohmann::json& json, InstagramResponce& value)
{
    // Without this check a bare array would pass for a page without "data".
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "the media page is not an object", &json);
    value.data.reset();
    if (json.contains("data") && json["data"].is_array())
        value.data = json["data"].get<QList<InstagramData>>();
}

} // namespace Quorbel
