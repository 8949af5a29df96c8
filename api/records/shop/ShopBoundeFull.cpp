/*
 * Builds a bundle with its items, either from a short bundle or from JSON, and converts the answer
 * that wraps it. Both JSON directions run the base conversion first and then add their own member.
 */
#include "api/records/shop/ShopBoundeFull.h"

namespace Quorbel {

ShopBoundeFull::ShopBoundeFull(const ShopBoundleMini& mini)
{
    id = mini.id;
    bundle_uid = mini.bundle_uid;
    name = mini.name;
    description = mini.description;
    photo = mini.photo;
}

void ShopBoundeFull::set_ShopItems(Records::SharedList<ShopItem> value)
{
    // Stored before the notification, so a listener that reads ShopItems gets the new list.
    shopItems = std::move(value);
    OnPropertyChanged(QStringLiteral("ShopItems"));
}

void to_json(nlohmann::json& json, const ShopBoundeFull& value)
{
    to_json(json, static_cast<const ShopBundleBase&>(value));
    json["shop_items"] = Records::WriteList(value.ShopItems());
}

void from_json(const nlohmann::json& json, ShopBoundeFull& value)
{
    from_json(json, static_cast<ShopBundleBase&>(value));
    Records::SharedList<ShopItem> items;
    Records::ReadList(json, "shop_items", items);
    // When the read yields no list, the items already held stay and ShopItems is not raised.
    if (items)
        value.set_ShopItems(std::move(items));
}

void to_json(nlohmann::json& json, const ShopBoundleFullInfo& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["response"] = Records::WriteObject(value.response);
}

void from_json(const nlohmann::json& json, ShopBoundleFullInfo& value)
{
    from_json(json, static_cast<Responce&>(value));
    Records::ReadObject(json, "response", value.response);
}

} // namespace Quorbel
