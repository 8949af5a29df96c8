/*
 * Declares the answer that carries one shared shop item, null until filled, with its JSON
 * functions in the same namespace so nlohmann finds them.
 */
#pragma once

#include "api/answers/Responce.h"
#include "api/records/shop/ShopItem.h"

#include <memory>

namespace Quorbel {

// The answer for one shop item.
class ShopItemContainer : public Responce {
public:
    ShopItemContainer() { SetDefaultValues(); }
    std::shared_ptr<ShopItem> response;
};

void to_json(nlohmann::json& json, const ShopItemContainer& value);
void from_json(const nlohmann::json& json, ShopItemContainer& value);

} // namespace Quorbel
