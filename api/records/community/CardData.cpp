/*
 * Turns a card's raw items into the typed lists its views need, works out the card's kind from its
 * strings and flags, and converts the whole card to and from JSON. The typed lists all start from
 * data, are built on the first read and are then kept, so data has to be in place before that
 * read. The recent searches take another path: a coroutine loads them from storage, filters them
 * by the card's type string and announces the result. A flag keeps two fills from overlapping, and
 * a lifetime watch keeps a late fill from touching a destroyed card.
 */
#include "api/records/community/CardData.h"

#include "api/records/community/BannerList.h"
#include "api/records/community/Photo.h"
#include "api/records/shop/ShopStickerItem.h"
#include "api/records/community/TagItem.h"
#include "api/records/community/ArtistItem.h"
#include "core/async/FireAndForget.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"
#include "platform/ui/UnhandledFailure.h"
#include "foundation/storage/StorageManager.h"

#include <array>
#include <utility>

namespace Quorbel {
namespace {

// Each item of the card made into T, in order; a null item stays null.
template <typename T, typename Convert>
const Records::SharedList<T>& Built(Records::SharedList<T>& list, const Records::SharedList<CardItem>& items,
                                    Convert convert)
{
    // A list that exists is returned as it stands, even when empty, so later changes to data do
    // not show in it. While data is null nothing is stored, and a later read tries again.
    if (list || !items)
        return list;
    list = std::make_shared<QList<std::shared_ptr<T>>>();
    list->reserve(items->size());
    // A null item keeps its slot as a null pointer, so index 2 of the result still belongs to
    // index 2 of data. Readers of the list must expect null elements.
    for (const auto& item : *items)
        list->append(item ? convert(*item) : nullptr);
    return list;
}

// ToolItem is held by value, not by pointer, so Built does not fit here. A null item becomes a
// default ToolItem, which keeps positions in step with data.
const CardData::ToolList& BuiltTools(CardData::ToolList& list, const Records::SharedList<CardItem>& items)
{
    if (list || !items)
        return list;
    list = std::make_shared<QList<ToolItem>>();
    list->reserve(items->size());
    for (const auto& item : *items)
        list->append(item ? ToolItem::From(*item) : ToolItem{});
    return list;
}

// Shared by the three photo lists. ToPhoto makes a new Photo on each call, so PhotoData and
// PhotoSquareData hold different Photo objects for the same item, and a change to one is not seen
// in the other.
const auto ToPhoto = [](const CardItem& item) { return item.ToPhoto(); };

// The kind of recent search each recent-search card lists; any other card
// lists them all.
std::optional<RecentItemType> RecentKindOf(const QString& type)
{
    static const std::array<std::pair<const char*, RecentItemType>, 4> kinds{{
        {"recent_image_searches_card", RecentItemType::Image},
        {"recent_tag_searches_card", RecentItemType::Tag},
        {"recent_user_searches_card", RecentItemType::Artist},
        {"recent_tool_searches_card", RecentItemType::Tool},
    }};
    // The match is exact and case-sensitive. "recent_tag_searches_card" gives Tag, while
    // "recent_searches_card" is left out of the table on purpose of its meaning: it has no single
    // kind and falls through to nullopt.
    for (const auto& [name, kind] : kinds)
        if (type == QLatin1String(name))
            return kind;
    // The two callers read this differently: KindOf takes it as no match, FillRecentItems as no
    // filter.
    return std::nullopt;
}

} // namespace

CardType CardData::KindOf(const QString& type, const QString& renderType, bool infinite, bool premium)
{
    if (type == QLatin1String("banner_card"))
        return renderType == QLatin1String("slide_banner") ? CardType::SimpleBannerCard : CardType::BannerCardWithDots;
    // A photo card always gets a kind, with the collage as the fallback. For example,
    // "vertical_grid" with infinite false fails both tests and becomes PhotoCollageCard; with
    // infinite true it becomes PhotoInfiniteCard.
    if (type == QLatin1String("photo_card")) {
        if (renderType == QLatin1String("grid"))
            return CardType::PhotoGridCard;
        if (renderType == QLatin1String("vertical_grid") && infinite)
            return CardType::PhotoInfiniteCard;
        return CardType::PhotoCollageCard;
    }
    if (type == QLatin1String("sticker_card"))
        return premium ? CardType::ShopStickerCard : CardType::StickerCard;
    if (type == QLatin1String("user_card"))
        return CardType::UserCard;
    if (type == QLatin1String("tag_card"))
        return CardType::TagCard;
    if (type == QLatin1String("studio_card"))
        return CardType::StudioCard;
    if (type == QLatin1String("tool_card"))
        return CardType::ToolCard;
    // The general card needs its own test because RecentKindOf knows just the four single-kind
    // names. A kind added to that table is recognised here without another change.
    if (type == QLatin1String("recent_searches_card") || RecentKindOf(type))
        return CardType::RecentSearchCard;
    return CardType::NoType;
}

CardType CardData::get_CardType() const
{
    // NoType doubles as the mark for not worked out yet. After another kind is stored, changing
    // type, render_type, infinite or premium no longer alters the answer, so these must be set
    // before the first read.
    if (cardType == CardType::NoType && !type.isEmpty())
        cardType = KindOf(type, render_type, infinite, premium);
    return cardType;
}

const Records::SharedList<Photo>& CardData::PhotoData()
{
    return Built(photoData, data, ToPhoto);
}

const Records::SharedList<Photo>& CardData::PhotoSquareData()
{
    return Built(photoSquareData, data, ToPhoto);
}

const Records::SharedList<Photo>& CardData::StickersData()
{
    return Built(stickersData, data, ToPhoto);
}

const Records::SharedList<ArtistItem>& CardData::ArtistData()
{
    return Built(artistData, data, [](const CardItem& item) { return std::make_shared<ArtistItem>(item); });
}

const Records::SharedList<TagItem>& CardData::TagsData()
{
    return Built(tagsData, data, [](const CardItem& item) { return TagItem::From(item); });
}

const CardData::ToolList& CardData::ToolsData()
{
    return BuiltTools(toolsData, data);
}

const CardData::ToolList& CardData::ToolsInfiniteData()
{
    return BuiltTools(toolsInfiniteData, data);
}

const Records::SharedList<ShopStickerItem>& CardData::ShopStickersData()
{
    return Built(shopStickersData, data, [](const CardItem& item) { return ShopStickerItem::From(item); });
}

const Records::SharedList<BannerData>& CardData::BannersData()
{
    // BannerList never returns null, so even an empty data gives a list that is kept and not built
    // again.
    if (!bannersData && data)
        bannersData = Records::BannerList(*data);
    return bannersData;
}

const CardData::RecentList& CardData::RecentItemsData()
{
    // The fill may still be waiting on storage when this returns, so callers must accept a null
    // list and read again on the change notice. An empty list is not null and starts no new fill.
    if (!recentItemsData)
        GetRecentItemsData();
    return recentItemsData;
}

void CardData::GetRecentItemsData()
{
    // Views can read the list several times while storage is still being read; each such read
    // would otherwise start its own fill.
    if (recentFillRunning)
        return;
    FireAndForget(FillRecentItems());
}

QCoro::Task<> CardData::FillRecentItems()
{
    // Raised before the first suspension, so a read that comes during the wait already sees it.
    recentFillRunning = true;
    // The watch is a local of the coroutine, so it can still be asked after the card itself is
    // gone.
    const auto card = lifetime.Watch();
    try {
        auto stored = co_await StorageManager<RecentSearchItem::StoredList>::Instance().GetValue(
            RecentSearchItem::StorageKey);
        // The card may have been destroyed during the wait. This test has to come before any
        // member is touched, the running flag included.
        if (card.expired())
            co_return;
        recentFillRunning = false;
        // With nothing stored the list stays null, so the next read of RecentItemsData starts
        // another fill.
        if (!stored) {
            recentItemsData = nullptr;
            co_return;
        }
        // A single-kind card copies just the matching searches, in stored order: from Image, Tag,
        // Image an image card takes the first and the third.
        if (const auto kind = RecentKindOf(type)) {
            if (!recentItemsData)
                recentItemsData = std::make_shared<QList<RecentSearchItem>>();
            for (const RecentSearchItem& item : *stored)
                if (item.ItemType == *kind)
                    recentItemsData->append(item);
        } else {
            // The loaded list belongs to this coroutine alone and is not used again, so its
            // contents can be moved.
            recentItemsData = std::make_shared<QList<RecentSearchItem>>(std::move(*stored));
        }
        // Both names are raised, after the list is in place, because the visibility is computed
        // from that same list and would otherwise stay collapsed in the view.
        OnPropertyChanged(QStringLiteral("RecentItemsData"));
        OnPropertyChanged(QStringLiteral("RecentCardVisibility"));
    } catch (...) {
        // A failure can also arrive after the card is gone, so the flag is lowered only while the
        // card lives. Lowering it lets a later read try again.
        if (!card.expired())
            recentFillRunning = false;
        // The exception pointer keeps the exception alive beyond this catch block, so the callable
        // can rethrow it whenever it is run.
        const auto failure = std::current_exception();
        Platform::UnhandledFailure::RunGuarded([failure] { std::rethrow_exception(failure); });
    }
}

void to_json(nlohmann::json& json, const CardData& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["action"] = value.action;
    json["content_url"] = value.content_url;
    json["data"] = Records::WriteList(value.data);
    json["footer_title"] = value.footer_title;
    json["full_screen"] = value.full_screen;
    json["icon"] = value.icon;
    json["id"] = value.id;
    json["index"] = value.index;
    json["infinite"] = value.infinite;
    json["item_click"] = value.item_click;
    // These are plain strings; the typed lists are built from data, not from this member.
    json["items"] = value.items;
    json["key"] = value.key;
    json["keys"] = value.keys;
    json["locked"] = value.locked;
    json["message_title_rows"] = value.message_title_rows;
    json["premium"] = value.premium;
    json["proportion"] = value.proportion;
    json["render_type"] = value.render_type;
    json["rows"] = value.rows;
    json["show_sticker_info"] = value.show_sticker_info;
    json["shuffle"] = value.shuffle;
    json["size"] = value.size;
    json["subtitle"] = value.subtitle;
    json["tags"] = value.tags;
    json["title"] = value.title;
    json["type"] = value.type;
    json["users"] = value.users;
    json["version"] = value.version;
}

// This fills the raw members only. The kind and the typed lists are left to their first read, so a
// card should be read from JSON before its views ask for them.
void from_json(const nlohmann::json& json, CardData& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "action", value.action);
    Json::ReadMember(json, "content_url", value.content_url);
    Records::ReadList(json, "data", value.data);
    Json::ReadMember(json, "footer_title", value.footer_title);
    Json::ReadMember(json, "full_screen", value.full_screen);
    Json::ReadMember(json, "icon", value.icon);
    Json::ReadMember(json, "id", value.id);
    Json::ReadMember(json, "index", value.index);
    Json::ReadMember(json, "infinite", value.infinite);
    Json::ReadMember(json, "item_click", value.item_click);
    Json::ReadMember(json, "items", value.items);
    Json::ReadMember(json, "key", value.key);
    Json::ReadMember(json, "keys", value.keys);
    Json::ReadMember(json, "locked", value.locked);
    Json::ReadMember(json, "message_title_rows", value.message_title_rows);
    Json::ReadMember(json, "premium", value.premium);
    Json::ReadMember(json, "proportion", value.proportion);
    Json::ReadMember(json, "render_type", value.render_type);
    Json::ReadMember(json, "rows", value.rows);
    Json::ReadMember(json, "show_sticker_info", value.show_sticker_info);
    Json::ReadMember(json, "shuffle", value.shuffle);
    Json::ReadMember(json, "size", value.size);
    Json::ReadMember(json, "subtitle", value.subtitle);
    Json::ReadMember(json, "tags", value.tags);
    Json::ReadMember(json, "title", value.title);
    Json::ReadMember(json, "type", value.type);
    Json::ReadMember(json, "users", value.users);
    Json::ReadMember(json, "version", value.version);
}

} // namespace Quorbel
