/*
 * Builds the short list of entries that a shop card shows and converts the shop records to and
 * from JSON. ShowingInfo makes the list on demand from the shop items through InitShowingInfo and
 * keeps it. The shop items come from their setter; reading a card from JSON fills its other fields
 * and leaves them alone.
 */
#include "api/records/shop/HotShopCard.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {
namespace {

// Both limits have the type of QList's size, which std::min below needs, as it takes two arguments
// of one type.
constexpr qsizetype ShownItems = 6;
constexpr qsizetype ViewMoreFrom = 10;

// A null item gives an empty address, so its place in the "view more" entry stays blank.
QString BannerOf(const std::shared_ptr<ShopItem>& item)
{
    return item ? item->data()->banner_url() : QString();
}

} // namespace

void HotShopCard::set_ShopItems(Records::SharedList<ShopItem> value)
{
    shopItems = std::move(value);
    OnPropertyChanged(QStringLiteral("ShopItems"));
    OnPropertyChanged(QStringLiteral("ShowingInfo"));
}

HotShopCard::ShowingList HotShopCard::ShowingInfo()
{
    if (showingInfo)
        return showingInfo;
    InitShowingInfo();
    return shopItems ? showingInfo : nullptr;
}

void HotShopCard::InitShowingInfo()
{
    showingInfo = std::make_shared<QList<ShowingEntry>>();
    if (!shopItems)
        return;
    const auto& items = *shopItems;
    // At most the first six items become entries of their own: 4 items give 4 entries, and 8 items
    // give 6.
    for (qsizetype i = 0; i < std::min(ShownItems, items.size()); ++i)
        showingInfo->append(items[i]);
    // From ten items on, one more entry carries the banners of the seventh to tenth items, so 12
    // items give 7 entries. The limit also guarantees that index 9 exists; lowering it would read
    // past the end of the list.
    if (items.size() >= ViewMoreFrom) {
        auto more = std::make_shared<ViewMoreShopItemsClass>();
        more->Url1 = BannerOf(items[6]);
        more->Url2 = BannerOf(items[7]);
        more->Url3 = BannerOf(items[8]);
        more->Url4 = BannerOf(items[9]);
        more->CurrentHotShopCard = this;
        showingInfo->append(std::move(more));
    }
}

void to_json(nlohmann::json& json, const HotShopData& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["content"] = value.content;
}

void from_json(const nlohmann::json& json, HotShopData& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "content", value.content);
}

void to_json(nlohmann::json& json, const Key& value)
{
    json["key"] = value.key;
    json["shop_items"] = value.shop_items;
}

void from_json(const nlohmann::json& json, Key& value)
{
    Json::ReadMember(json, "key", value.key);
    Json::ReadMember(json, "shop_items", value.shop_items);
}

void to_json(nlohmann::json& json, const HotShopCard& value)
{
    // Only the cast leads to the base converter here; the card itself would match this function
    // again.
    to_json(json, static_cast<const Responce&>(value));
    json["data"] = Records::WriteList(value.data);
    json["footer_title"] = value.footer_title;
    json["id"] = value.id;
    json["index"] = value.index;
    json["keys"] = value.keys;
    json["orig_title"] = value.orig_title;
    json["render_type"] = value.render_type;
    json["shuffle"] = value.shuffle;
    json["size"] = value.size;
    json["subtitle"] = value.subtitle;
    json["title"] = value.title;
    json["type"] = value.type;
}

void from_json(const nlohmann::json& json, HotShopCard& value)
{
    from_json(json, static_cast<Responce&>(value));
    Records::ReadList(json, "data", value.data);
    // This field and the subtitle are assigned straight from the JSON value and keep their old
    // content when the key is missing. The check comes first because at() throws for an absent
    // key.
    if (json.contains("footer_title"))
        value.footer_title = json.at("footer_title");
    Json::ReadMember(json, "id", value.id);
    Json::ReadMember(json, "index", value.index);
    Json::ReadMember(json, "keys", value.keys);
    Json::ReadMember(json, "orig_title", value.orig_title);
    Json::ReadMember(json, "render_type", value.render_type);
    Json::ReadMember(json, "shuffle", value.shuffle);
    Json::ReadMember(json, "size", value.size);
    if (json.contains("subtitle"))
        value.subtitle = json.at("subtitle");
    Json::ReadMember(json, "title", value.title);
    Json::ReadMember(json, "type", value.type);
}

} // namespace Quorbel
