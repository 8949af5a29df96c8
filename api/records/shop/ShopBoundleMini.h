#pragma once

#include "api/records/shop/ShopBundleBase.h"

#include <QStringList>

#include <optional>

namespace Quorbel {

// A bundle in the bundle lists: the identifiers of its items only.
class ShopBoundleMini : public ShopBundleBase {
public:
    std::optional<QStringList> shop_items;
    // The catalogue's price marker: 0, or absent, for a free bundle.
    std::optional<double> price;
    bool IsFree() const { return price.value_or(0) == 0; }
};

void to_json(nlohmann::json& json, const ShopBoundleMini& value);
void from_json(const nlohmann::json& json, ShopBoundleMini& value);

} // namespace Quorbel
