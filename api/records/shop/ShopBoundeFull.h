#pragma once

#include "api/records/common/RecordJson.h"
#include "api/records/shop/ShopBoundleMini.h"
#include "api/records/shop/ShopBundleBase.h"
#include "api/records/shop/ShopItem.h"

#include <memory>

namespace Quorbel {

// A bundle with its items (JSON "shop_items").
class ShopBoundeFull : public ShopBundleBase {
public:
    ShopBoundeFull() = default;
    // A short bundle made full: its id, uid, name, description and picture.
    // The colour and the items are not carried over, so the icon background
    // falls back to the default colour.
    ShopBoundeFull(const ShopBoundleMini& mini); // NOLINT: the conversion is meant to be implicit

    const Records::SharedList<ShopItem>& ShopItems() const { return shopItems; }
    // Raises ShopItems on every set.
    void set_ShopItems(Records::SharedList<ShopItem> value);

private:
    Records::SharedList<ShopItem> shopItems;
};

// The answer for one bundle.
class ShopBoundleFullInfo : public Responce {
public:
    ShopBoundleFullInfo() { SetDefaultValues(); }
    std::shared_ptr<ShopBoundeFull> response;
};

void to_json(nlohmann::json& json, const ShopBoundeFull& value);
void from_json(const nlohmann::json& json, ShopBoundeFull& value);
void to_json(nlohmann::json& json, const ShopBoundleFullInfo& value);
void from_json(const nlohmann::json& json, ShopBoundleFullInfo& value);

} // namespace Quorbel
