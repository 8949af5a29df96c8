/*
 * Converts a place between its struct and JSON member by member, keeping the coordinates as raw
 * JSON in both directions.
 */
#include "api/users/Location.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const Location& value)
{
    json["city"] = value.city;
    // A value that never got coordinates is written as JSON null.
    json["coordinates"] = value.coordinates;
    json["country"] = value.country;
    json["country_code"] = value.country_code;
    json["place"] = value.place;
    json["state"] = value.state;
    json["street"] = value.street;
    json["zip"] = value.zip;
}

void from_json(const nlohmann::json& json, Location& value)
{
    Json::ReadMember(json, "city", value.city);
    // Taken over whatever its JSON type; without the member, the value keeps the coordinates it
    // had.
    if (json.is_object() && json.contains("coordinates"))
        value.coordinates = json.at("coordinates");
    Json::ReadMember(json, "country", value.country);
    Json::ReadMember(json, "country_code", value.country_code);
    Json::ReadMember(json, "place", value.place);
    Json::ReadMember(json, "state", value.state);
    Json::ReadMember(json, "street", value.street);
    Json::ReadMember(json, "zip", value.zip);
}

} // namespace Quorbel
