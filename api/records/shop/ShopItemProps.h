#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace Quorbel {

// The feature flags of a shop package, sent as JSON text inside its record;
// every flag is false when missing.
struct ShopItemProps {
    bool has_clipart = false;
    bool has_collage_bg = false;
    bool has_collage_frame = false;
    bool has_frame = false;
    bool has_large_res = false;
    bool has_mask = false;
    bool has_textart = false;

    // The flags of a JSON text. Text that is not a JSON object of such flags
    // (broken JSON, another kind of value, a flag that is not a boolean)
    // gives all flags false: a damaged record must not break the shop.
    static ShopItemProps Parse(const QString& text);
};

void to_json(nlohmann::json& json, const ShopItemProps& value);
void from_json(const nlohmann::json& json, ShopItemProps& value);

} // namespace Quorbel
