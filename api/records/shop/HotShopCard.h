#pragma once

#include "api/records/common/RecordJson.h"
#include "api/records/shop/ShopItem.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <variant>

namespace Quorbel {

class HotShopCard;

// One "data" entry of a hot shop card.
class HotShopData : public Responce {
public:
    HotShopData() { SetDefaultValues(); }
    std::optional<QStringList> content;
};

// A group of package ids by key.
struct Key {
    QString key;
    std::optional<QStringList> shop_items;
};

// The view-more tile of a hot shop card: the banners of its 7th to 10th items.
struct ViewMoreShopItemsClass {
    QString Url1;
    QString Url2;
    QString Url3;
    QString Url4;
    const HotShopCard* CurrentHotShopCard = nullptr; // the card that owns the tile
};

// A row of the shop's hot items: the first six items and, when there are ten
// or more, a view-more tile.
//
// JSON (after the inherited members): data, footer_title and subtitle (kept as
// sent, text or object), id, index, keys, orig_title, render_type, shuffle,
// size, title, type.
class HotShopCard : public Responce {
public:
    using ShowingEntry = std::variant<std::shared_ptr<ShopItem>, std::shared_ptr<ViewMoreShopItemsClass>>;
    using ShowingList = std::shared_ptr<QList<ShowingEntry>>;

    HotShopCard() { SetDefaultValues(); }

    const Records::SharedList<ShopItem>& ShopItems() const { return shopItems; }
    // Raises ShopItems and ShowingInfo on every set; a list already shown
    // stays as it was.
    void set_ShopItems(Records::SharedList<ShopItem> value);

    // Built once and kept. While there are no items the first read gives
    // nothing and later reads the kept empty list.
    ShowingList ShowingInfo();
    void InitShowingInfo();

    Records::SharedList<HotShopData> data;
    nlohmann::json footer_title;
    QString id;
    int index = 0;
    std::optional<QList<Key>> keys;
    QString orig_title;
    QString render_type;
    bool shuffle = false;
    int size = 0;
    nlohmann::json subtitle;
    QString title;
    QString type;

private:
    Records::SharedList<ShopItem> shopItems;
    ShowingList showingInfo;
};

void to_json(nlohmann::json& json, const HotShopData& value);
void from_json(const nlohmann::json& json, HotShopData& value);
void to_json(nlohmann::json& json, const Key& value);
void from_json(const nlohmann::json& json, Key& value);
void to_json(nlohmann::json& json, const HotShopCard& value);
void from_json(const nlohmann::json& json, HotShopCard& value);

} // namespace Quorbel
