/*
 * Reads a OneDrive listing from JSON: its entries, their picture sizes and an error the service
 * may report in the body. Members of an unexpected type become empty text or zero rather than
 * failing the page.
 */
#include "api/outside/SkyDriveData.h"

#include "api/outside/SkyDriveResponce.h"

#include <nlohmann/json.hpp>

namespace Quorbel {

namespace {

// A number is not converted: a "name" of 5 gives the empty text.
QString Text(const nlohmann::json& json, const char* name)
{
    return json.contains(name) && json[name].is_string() ? QString::fromStdString(json[name].get<std::string>())
                                                          : QString();
}

} // namespace

void from_json(const nlohmann::json& json, Img& value)
{
    value.source = Text(json, "source");
    value.type = Text(json, "type");
}

void from_json(const nlohmann::json& json, SkyDriveData& value)
{
    value.id = Text(json, "id");
    value.name = Text(json, "name");
    value.parent_id = Text(json, "parent_id");
    value.upload_location = Text(json, "upload_location");
    value.link = Text(json, "link");
    value.type = Text(json, "type");
    value.picture = Text(json, "picture");
    value.source = Text(json, "source");
    // Only a whole JSON number counts: 12 is read as 12, while "12" and 12.5 give 0.
    value.count = json.contains("count") && json["count"].is_number_integer() ? json["count"].get<qint32>() : 0;
    value.images.clear();
    if (json.contains("images") && json["images"].is_array())
        value.images = json["images"].get<QList<Img>>();
}

void from_json(const nlohmann::json& json, SkyDriveResponce& value)
{
    // A body that is not an object fails here, since the lookups below would find nothing in it
    // and read it as an empty answer.
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "the listing is not an object", &json);
    // Unset and empty differ: "data": [] gives a list without entries, a missing "data" gives
    // none.
    value.data.reset();
    if (json.contains("data") && json["data"].is_array())
        value.data = json["data"].get<QList<SkyDriveData>>();
    // Read independently of the entries, so an answer may carry both.
    value.error.reset();
    if (json.contains("error") && json["error"].is_object())
        value.error = SkyDriveResponce::Error{Text(json["error"], "code"), Text(json["error"], "message")};
}

} // namespace Quorbel
