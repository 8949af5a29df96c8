#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace Quorbel {

// A subject the community service offers as an interest; choosing and the
// update request go by name, the tile shows translated_name over preview.
//
// JSON: name, preview, tags, translated_name.
struct InterestItem {
    QString name;
    QString preview;
    QStringList tags;
    QString translated_name;

    // What a tile shows: the translated name, else the name.
    QString Caption() const { return translated_name.isEmpty() ? name : translated_name; }
};

void to_json(nlohmann::json& json, const InterestItem& value);
void from_json(const nlohmann::json& json, InterestItem& value);

} // namespace Quorbel
