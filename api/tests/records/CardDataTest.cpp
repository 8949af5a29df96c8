/*
 * Checks how a card is classified, how its mixed items become typed lists, and how recent-search
 * cards fill from storage. The kind is worked out from the type, the render type and two flags,
 * and is kept once found. The typed lists are made on request from the card's one data list, so a
 * single fixture card serves them all. Stored searches arrive asynchronously: those tests store
 * first, start the load by asking for the items, and run the event loop before they look at the
 * result.
 */
#include "api/records/community/CardData.h"
#include "api/records/community/Photo.h"
#include "api/records/shop/ShopStickerItem.h"
#include "api/records/community/TagItem.h"
#include "api/records/community/ArtistItem.h"
#include "api/users/Location.h"
#include "api/users/SimpleUser.h"

#include "core/json/QtJson.h"
#include "foundation/storage/StorageManager.h"

#include "api/tests/records/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <qcoro/qcorotask.h>

namespace Quorbel {
namespace {

using Testing::WaitFor;
using Platform::Visibility;

TEST(CardData, KindsFollowTheTypeStringAndFlags)
{
    struct Case {
        const char* type;
        const char* renderType;
        bool infinite;
        bool premium;
        CardType kind;
    };
    // The render type splits the photo cards: infinite turns a "vertical_grid" card from a collage
    // into PhotoInfiniteCard, but a photo card with no render type stays a collage in spite of the
    // flag. For banners, anything shown here but "slide_banner" gives dots. premium only matters
    // to the sticker cards. Types are matched with case, so "Photo_card" gives NoType.
    const Case cases[] = {
        {"banner_card", "slide_banner", false, false, CardType::SimpleBannerCard},
        {"banner_card", nullptr, false, false, CardType::BannerCardWithDots},
        {"banner_card", "grid", false, false, CardType::BannerCardWithDots},
        {"photo_card", "grid", false, false, CardType::PhotoGridCard},
        {"photo_card", "vertical_grid", true, false, CardType::PhotoInfiniteCard},
        {"photo_card", "vertical_grid", false, false, CardType::PhotoCollageCard},
        {"photo_card", nullptr, true, false, CardType::PhotoCollageCard},
        {"Photo_card", "grid", false, false, CardType::NoType},
        {"sticker_card", nullptr, false, false, CardType::StickerCard},
        {"sticker_card", nullptr, false, true, CardType::ShopStickerCard},
        {"user_card", nullptr, false, false, CardType::UserCard},
        {"tag_card", nullptr, false, false, CardType::TagCard},
        {"studio_card", nullptr, false, false, CardType::StudioCard},
        {"tool_card", nullptr, true, false, CardType::ToolCard},
        {"recent_searches_card", nullptr, false, false, CardType::RecentSearchCard},
        {"recent_image_searches_card", nullptr, false, false, CardType::RecentSearchCard},
        {"recent_tag_searches_card", nullptr, false, false, CardType::RecentSearchCard},
        {"recent_user_searches_card", nullptr, false, false, CardType::RecentSearchCard},
        {"recent_tool_searches_card", nullptr, false, false, CardType::RecentSearchCard},
        {"square_card", nullptr, false, false, CardType::NoType},
        {"", nullptr, false, false, CardType::NoType},
    };
    for (const auto& c : cases) {
        // A new card for each case, because a kind once found would be returned again for the next
        // one.
        CardData card;
        card.type = QString::fromUtf8(c.type);
        // An absent render type is a null string here, as it would be for a card whose JSON lacks
        // the field.
        card.render_type = c.renderType ? QString::fromUtf8(c.renderType) : QString();
        card.infinite = c.infinite;
        card.premium = c.premium;
        EXPECT_EQ(card.get_CardType(), c.kind) << c.type << " " << (c.renderType ? c.renderType : "-");
    }

    // The first successful read fixes the kind, so type and the flags have to be set before it. A
    // card that was asked too early, while its type was unknown, can still get its kind later.
    CardData kept;
    kept.type = "user_card";
    EXPECT_EQ(kept.get_CardType(), CardType::UserCard);
    kept.type = "tag_card";
    EXPECT_EQ(kept.get_CardType(), CardType::UserCard) << "a found kind is kept";
    CardData unknown;
    unknown.type = "later_card";
    EXPECT_EQ(unknown.get_CardType(), CardType::NoType);
    unknown.type = "tag_card";
    EXPECT_EQ(unknown.get_CardType(), CardType::TagCard) << "no kind is worked out again";
}

// The first item carries the fields of the different target records at once, so one card can be
// turned into each kind of list. The second has only an id and shows what absent fields become.
// The addresses differ from field to field, so that a value taken from the wrong one shows up.
const char* const CardFixture = R"({"status":"success","type":"photo_card","render_type":"grid",
    "subtitle":"","footer_title":"More","item_click":"editor","message_title_rows":2,"keys":["k"],
    "content_url":"https://api.test/cards/1.json","data":[
    {"id":"p1","title":"Sunset","url":"https://cdn.test/p1.jpg","public":false,"width":640,"height":480,
     "is_saved":true,"views_count":12,"tags":["sky"],"type":"photo","user":{"id":"u1","username":"ann"},
     "action":"quorbel://photos?id=p1","image_url":"https://cdn.test/b1.jpg","image_url_lowres":"https://cdn.test/b1s.jpg",
     "message_title":"Look","long_tap_media_url":"https://cdn.test/b1.mp4","message":"hello",
     "tag":"sky","total":4,"is_follow":true,"photos":[{"id":"s1"},{"id":"s2"}],
     "name":"Crop","section":"tools","keywords":"cut","popularity":"9","package_uid":"pk","extension":"png",
     "license":"free","data_url":"https://cdn.test/ignored.json","username":"ann","followers_count":5,"photos_count":2,
     "button":{"title":"Go","corner":4.5},"location":{"city":"Yerevan"}},
    {"id":"p2"}]})";

TEST(CardData, ReadsCardsAndMakesTypedListsOnce)
{
    CardData card = nlohmann::json::parse(CardFixture).get<CardData>();
    EXPECT_EQ(card.get_CardType(), CardType::PhotoGridCard);
    EXPECT_EQ(card.SubtitleVisibility(), Visibility::Collapsed);
    EXPECT_EQ(card.FooterVisibility(), Visibility::Visible);
    // Comes from item_click being "editor" in the fixture.
    EXPECT_TRUE(card.IsFromEditorClicked());
    ASSERT_TRUE(card.data);
    const CardItem& item = *card.data->front();
    // The member is is_public while the JSON name is public; the written form below must use the
    // JSON name alone.
    EXPECT_EQ(item.is_public, false) << "JSON public";
    EXPECT_EQ(item.button->corner, 4.5);
    EXPECT_EQ(item.location->city, "Yerevan");
    // The suffix asks for 240x240, whatever the size in the method's name. An item without an
    // address gives "x" below, not an empty string.
    EXPECT_EQ(item.urlR250x250(), "https://cdn.test/p1.jpg?r240x240");
    EXPECT_EQ(card.data->at(1)->urlR250x250(), "x");
    const nlohmann::json written = item;
    EXPECT_EQ(written.at("public"), false);
    EXPECT_FALSE(written.contains("is_public"));

    const auto photos = card.PhotoData();
    ASSERT_TRUE(photos);
    // The second item has no address and still becomes a photo; items are not filtered by what
    // they lack.
    ASSERT_EQ(photos->size(), 2);
    const Photo& photo = *photos->front();
    EXPECT_EQ(photo.id(), "p1");
    EXPECT_EQ(photo.url(), QUrl("https://cdn.test/p1.jpg"));
    EXPECT_EQ(photo.width(), 640);
    EXPECT_EQ(photo.isPublic(), false);
    EXPECT_EQ(photo.is_saved(), true);
    EXPECT_EQ(photo.type, "photo");
    ASSERT_TRUE(photo.user());
    EXPECT_EQ(photo.user()->username(), "ann");
    EXPECT_EQ(card.PhotoData(), photos) << "built once";
    // These are pointer comparisons: each getter holds its own list object, though the lists come
    // from the same items.
    EXPECT_NE(card.PhotoSquareData(), photos) << "a list of its own";
    EXPECT_NE(card.StickersData(), photos);

    const auto tools = card.ToolsData();
    const auto infinite = card.ToolsInfiniteData();
    ASSERT_TRUE(tools && infinite);
    // Compared by value here, as both lists hold the same tools.
    EXPECT_EQ(*tools, *infinite);
    // The values are positional: action, id, keywords, name, popularity, section and address. A
    // member added in the middle of ToolItem would shift them.
    EXPECT_EQ(tools->front(), (ToolItem{"quorbel://photos?id=p1", "p1", "cut", "Crop", "9", "tools",
                                        "https://cdn.test/p1.jpg"}));
    tools->removeLast();
    EXPECT_EQ(infinite->size(), 2) << "changing one leaves the other";

    const auto tags = card.TagsData();
    ASSERT_TRUE(tags);
    EXPECT_EQ(tags->front()->tag, "sky");
    EXPECT_EQ(tags->front()->total, 4);
    EXPECT_EQ(tags->front()->Is_follow(), true);
    // Tags and artists take the item's photos pointer as it is, so a change to that list is seen
    // through the item, the tag and the artist alike.
    EXPECT_EQ(tags->front()->Photos(), item.photos) << "the same list object";
    EXPECT_EQ(tags->front()->States().FollowVisibility(), Visibility::Collapsed) << "stored without the setter";

    const auto artists = card.ArtistData();
    ASSERT_TRUE(artists);
    EXPECT_EQ(artists->front()->username(), "ann");
    EXPECT_EQ(artists->front()->Photos, item.photos);

    const auto stickers = card.ShopStickersData();
    ASSERT_TRUE(stickers);
    const ShopStickerItem& sticker = *stickers->front();
    EXPECT_EQ(sticker.package_uid, "pk");
    EXPECT_EQ(sticker.data_url, QUrl("https://cdn.test/p1.jpg")) << "the item's url, not its data_url";
    EXPECT_EQ(sticker.url, "https://cdn.test/p1.jpg");
    // The second item has no url, and the sticker turns that into an empty string.
    EXPECT_EQ(stickers->at(1)->url, "");

    const auto banners = card.BannersData();
    ASSERT_TRUE(banners);
    ASSERT_EQ(banners->size(), 2);
    const BannerData& banner = *banners->front();
    // The index is the item's position in the card's data, counted from 0.
    EXPECT_EQ(banner.IndexOfPhoto, 0);
    EXPECT_EQ(banners->at(1)->IndexOfPhoto, 1);
    EXPECT_EQ(banner.action_url, "quorbel://photos?id=p1");
    EXPECT_EQ(banner.image_url_lowres(), QUrl("https://cdn.test/b1s.jpg"));
    EXPECT_EQ(banner.long_tap_media_url(), QUrl("https://cdn.test/b1.mp4"));
    EXPECT_EQ(banner.message(), "hello");
    EXPECT_EQ(banners->at(1)->message_title, "") << "absent texts become empty";
    EXPECT_FALSE(banners->at(1)->message_title.isNull());
    EXPECT_EQ(card.BannersData(), banners);

    CardData empty;
    EXPECT_FALSE(empty.PhotoData());
    // The null result above was not kept, so a card may be asked for its photos before its data
    // has arrived.
    empty.data = card.data;
    EXPECT_TRUE(empty.PhotoData()) << "built once data is there";
}

TEST(CardData, SettingTheItemAddressAlwaysNotifies)
{
    CardItem item;
    QStringList names;
    item.SubscribePropertyChanged([&names](const QString& name) { names.append(name); });
    item.set_url(QUrl("https://cdn.test/a.jpg"));
    item.set_url(QUrl("https://cdn.test/a.jpg"));
    // Two calls with the same address give six names. This setter does not compare with the old
    // value as the banner setters do, and it also announces uri and urlR250x250, which follow from
    // the address.
    EXPECT_EQ(names, (QStringList{"url", "uri", "urlR250x250", "url", "uri", "urlR250x250"}));
}

// Stores the list and returns when the write is done, so a test can read it straight afterwards.
void StoreRecentSearches(const QList<RecentSearchItem>& items)
{
    bool done = false;
    // A coroutine made from a lambda reaches its captures through the lambda object, so store,
    // items and done have to stay alive until it ends. The wait at the end sees to that.
    auto store = [&]() -> QCoro::Task<> {
        co_await StorageManager<RecentSearchItem::StoredList>::Instance().SetValue(RecentSearchItem::StorageKey,
                                                                                   items);
        done = true;
    };
    auto task = store();
    // A failed ASSERT leaves only this helper, not the test that called it. It compiles here
    // because the function returns void.
    ASSERT_TRUE(WaitFor([&] { return done; }));
}

RecentSearchItem Search(RecentItemType type, const char* query)
{
    RecentSearchItem item;
    item.ItemType = type;
    item.SearchQuery = QString::fromUtf8(query);
    return item;
}

// A null list gives no queries, so a card that has not loaded yet looks the same as one with an
// empty list.
QStringList Queries(const CardData::RecentList& list)
{
    QStringList queries;
    if (list)
        for (const auto& item : *list)
            queries.append(item.SearchQuery);
    return queries;
}

TEST(CardData, RecentSearchCardsFillFromTheStoredSearches)
{
    // The kinds are mixed on purpose: the tag card must pick the first and the last of the four
    // and keep their stored order, giving sky and sun.
    StoreRecentSearches({Search(RecentItemType::Tag, "sky"), Search(RecentItemType::Text, "sea"),
                         Search(RecentItemType::Image, "img"), Search(RecentItemType::Tag, "sun")});

    CardData tags;
    tags.type = "recent_tag_searches_card";
    QStringList names;
    // Subscribed before the first read, since that read starts the load and its announcement would
    // otherwise be missed.
    tags.SubscribePropertyChanged([&names](const QString& name) { names.append(name); });
    // The second call comes before the event loop has run again here, so it meets a load that may
    // still be going on. It must not make the results appear twice.
    tags.RecentItemsData();
    tags.RecentItemsData();
    // The wait ends at the first name, yet two are expected right after it, so the list and the
    // visibility have to be announced together.
    ASSERT_TRUE(WaitFor([&] { return !names.isEmpty(); }));
    EXPECT_EQ(names, (QStringList{"RecentItemsData", "RecentCardVisibility"}));
    EXPECT_EQ(Queries(tags.RecentItemsData()), (QStringList{"sky", "sun"})) << "each stored search once";
    EXPECT_EQ(tags.RecentCardVisibility(), Visibility::Visible);

    CardData all;
    all.type = "recent_searches_card";
    all.RecentItemsData();
    // Polls through the getter itself, which gives null until the load has finished. Asking again
    // and again during a load must therefore do no harm.
    ASSERT_TRUE(WaitFor([&] { return all.RecentItemsData() != nullptr; }));
    // This card type takes searches of every stored kind, in the order they were stored.
    EXPECT_EQ(Queries(all.RecentItemsData()), (QStringList{"sky", "sea", "img", "sun"}));

    const RecentSearchItem read = nlohmann::json(Search(RecentItemType::Tool, "crop")).get<RecentSearchItem>();
    // The kind is written as a number, 4 for Tool, so renumbering RecentItemType would change the
    // meaning of searches written earlier.
    EXPECT_EQ(nlohmann::json(read).at("ItemType"), 4);
}

TEST(CardData, NothingStoredLeavesTheRecentCardCollapsed)
{
    CardData card;
    card.type = "recent_image_searches_card";
    QStringList names;
    card.SubscribePropertyChanged([&names](const QString& name) { names.append(name); });
    card.GetRecentItemsData();
    // No announcement can be relied on when nothing is stored, so the loop runs a fixed number of
    // rounds: 20 of at most 10 ms, about 200 ms in all.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Either outcome will do, a null list or an empty one; the visibility below has to be
    // Collapsed for both.
    EXPECT_FALSE(card.RecentItemsData() && !card.RecentItemsData()->isEmpty());
    EXPECT_EQ(card.RecentCardVisibility(), Visibility::Collapsed);
}

} // namespace
} // namespace Quorbel
