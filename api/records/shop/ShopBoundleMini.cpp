/*
 * Adds the item identifiers and the price to the JSON of the common bundle members.
 */
#include "api/records/shop/ShopBoundleMini.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const ShopBoundleMini& value)
{
    to_json(json, static_cast<const ShopBundleBase&>(value));
    json["shop_items"] = value.shop_items;
    // An absent price leaves the key out, while a price of 0 is written as 0.
    if (value.price)
        json["price"] = *value.price;
}

void from_json(const nlohmann::json& json, ShopBoundleMini& value)
{
    from_json(json, static_cast<ShopBundleBase&>(value));
    Json::ReadMember(json, "shop_items", value.shop_items);
    Json::ReadMember(json, "price", value.price);
}

} // namespace Quorbel
