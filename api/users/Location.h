#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace Quorbel {

// Where a user or a photo is, as the service describes it.
//
// JSON: city, coordinates (an array, kept as it came), country, country_code,
// place, state, street, zip.
struct Location {
    QString city;
    nlohmann::json coordinates;
    QString country;
    QString country_code;
    QString place;
    QString state;
    QString street;
    QString zip;
};

void to_json(nlohmann::json& json, const Location& value);
void from_json(const nlohmann::json& json, Location& value);

} // namespace Quorbel
