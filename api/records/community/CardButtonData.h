#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace Quorbel {

// The button shown on a card item.
struct CardButtonData {
    QString action;
    QString color;
    double corner = 0; // corner radius
    QString title;
    QString title_color;
};

void to_json(nlohmann::json& json, const CardButtonData& value);
void from_json(const nlohmann::json& json, CardButtonData& value);

} // namespace Quorbel
