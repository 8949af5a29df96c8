#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace Quorbel {

class CardItem;

// An editor tool as the tool cards and the recent searches show it.
struct ToolItem {
    QString action;
    QString id;
    QString keywords;
    QString name;
    QString popularity;
    QString section;
    QString url;

    bool operator==(const ToolItem&) const = default;

    // The tool of a tool card's item (its url as text).
    static ToolItem From(const CardItem& item);
};

void to_json(nlohmann::json& json, const ToolItem& value);
void from_json(const nlohmann::json& json, ToolItem& value);

} // namespace Quorbel
