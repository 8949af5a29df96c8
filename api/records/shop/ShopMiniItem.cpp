#include "api/records/shop/ShopMiniItem.h"

#include "api/records/shop/IShopItemsManager.h"
#include "core/async/FireAndForget.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"
#include "platform/ui/UnhandledFailure.h"

#include <QDebug>

namespace Quorbel {

using CategoryData = ShopMiniItem::CategoryData;

void CategoryData::set_localName(const QString& value)
{
    localName1 = value;
    FireAndForget(GetItemsFromBasa());
}

void CategoryData::set_name(const QString& value)
{
    name1 = value;
    OnPropertyChanged(QStringLiteral("name"));
    OnPropertyChanged(QStringLiteral("TextHeaderVisibility"));
}

void CategoryData::set_Items(Records::SharedList<ShopItem> value)
{
    items = std::move(value);
    OnPropertyChanged(QStringLiteral("Items"));
    OnPropertyChanged(QStringLiteral("ItemsCount"));
}

QCoro::Task<> CategoryData::GetItemsFromBasa()
{
    using Query = QCoro::Task<IShopItemsManager::Items> (IShopItemsManager::*)(std::optional<bool>);
    Query query = nullptr;
    const QString kind = localName1;
    if (kind == QLatin1String("Stickers"))
        query = &IShopItemsManager::GetCliparts;
    else if (kind == QLatin1String("Backgrounds"))
        query = &IShopItemsManager::GetBackground;
    else if (kind == QLatin1String("Fonts"))
        query = &IShopItemsManager::GetTextArt;
    else if (kind == QLatin1String("Masks"))
        query = &IShopItemsManager::GetMasks;
    else if (kind == QLatin1String("Collages"))
        query = &IShopItemsManager::GetCollageFrame;
    else if (kind == QLatin1String("Frames"))
        query = &IShopItemsManager::GetFrames;
    if (!query)
        co_return;
    const auto manager = IShopItemsManager::Current();
    if (!manager) {
        qWarning() << "No shop item list to fill the category" << kind;
        co_return;
    }
    const auto row = lifetime.Watch();
    try {
        auto found = co_await ((*manager).*query)(std::nullopt);
        if (row.expired())
            co_return;
        set_Items(std::make_shared<IShopItemsManager::Items>(std::move(found)));
    } catch (...) {
        const auto failure = std::current_exception();
        Platform::UnhandledFailure::RunGuarded([failure] { std::rethrow_exception(failure); });
    }
}

void to_json(nlohmann::json& json, const ShopMiniItem::ShopMiniData& value)
{
    json["shop_item_uid"] = value.shop_item_uid;
}

void from_json(const nlohmann::json& json, ShopMiniItem::ShopMiniData& value)
{
    Json::ReadMember(json, "shop_item_uid", value.shop_item_uid);
}

void to_json(nlohmann::json& json, const ShopMiniItem& value)
{
    json["data"] = value.data;
    json["id"] = value.id;
    json["similar_items"] = value.similar_items;
}

void from_json(const nlohmann::json& json, ShopMiniItem& value)
{
    Json::ReadMember(json, "data", value.data);
    Json::ReadMember(json, "id", value.id);
    Json::ReadMember(json, "similar_items", value.similar_items);
}

void to_json(nlohmann::json& json, const CategoryData& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["image"] = value.image;
    json["localName"] = value.localName();
    json["name"] = value.name();
}

void from_json(const nlohmann::json& json, CategoryData& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "image", value.image);
    QString text = value.name();
    Json::ReadMember(json, "name", text);
    value.set_name(text);
    text = value.localName();
    Json::ReadMember(json, "localName", text);
    value.set_localName(text);
}

void to_json(nlohmann::json& json, const ShopMiniItem::ShopCategoryData& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["data"] = Records::WriteList(value.data);
}

void from_json(const nlohmann::json& json, ShopMiniItem::ShopCategoryData& value)
{
    from_json(json, static_cast<Responce&>(value));
    Records::ReadList(json, "data", value.data);
}

} // namespace Quorbel
