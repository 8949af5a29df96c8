/*
 * Checks which entries a shop card shows for a given number of items, that its first answer is
 * kept, and that free-form JSON members survive reading and writing. Items builds numbered lists,
 * and Shown flattens the card's mixed entries into strings, so a whole card is compared as one
 * QStringList.
 */
#include "api/records/shop/HotShopCard.h"

#include "core/json/QtJson.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

Records::SharedList<ShopItem> Items(int count)
{
    auto items = std::make_shared<QList<std::shared_ptr<ShopItem>>>();
    for (int i = 1; i <= count; ++i) {
        auto item = std::make_shared<ShopItem>();
        item->package_id = QString::number(i);
        // The number in the banner address lets a test tell which items ended up in the view-more
        // tile.
        item->data()->set_banner_url(QStringLiteral("banner-%1").arg(i));
        items->append(item);
    }
    return items;
}

// A null list reads as "nothing", which keeps it apart from an empty list. Each view-more tile
// must also point back at the card that made it.
QStringList Shown(HotShopCard& card)
{
    QStringList shown;
    const auto list = card.ShowingInfo();
    if (!list)
        return {"nothing"};
    for (const auto& entry : *list) {
        if (const auto* item = std::get_if<std::shared_ptr<ShopItem>>(&entry)) {
            shown.append((*item)->package_id);
        } else {
            const auto& more = std::get<std::shared_ptr<ViewMoreShopItemsClass>>(entry);
            EXPECT_EQ(more->CurrentHotShopCard, &card);
            shown.append("more:" + QStringList{more->Url1, more->Url2, more->Url3, more->Url4}.join(','));
        }
    }
    return shown;
}

TEST(HotShopCard, ShowsSixItemsAndAViewMoreTileFromTen)
{
    struct Case {
        int count;
        QStringList shown;
    };
    const QStringList six{"1", "2", "3", "4", "5", "6"};
    // Nine items show six and no tile. From ten on, the tile carries the banners of items 7 to 10,
    // so with twelve items 11 and 12 appear nowhere.
    const Case cases[] = {
        {3, {"1", "2", "3"}},
        {6, six},
        {9, six},
        {10, six + QStringList{"more:banner-7,banner-8,banner-9,banner-10"}},
        {12, six + QStringList{"more:banner-7,banner-8,banner-9,banner-10"}},
    };
    for (const auto& c : cases) {
        HotShopCard card;
        card.set_ShopItems(Items(c.count));
        EXPECT_EQ(Shown(card), c.shown) << c.count << " items";
    }
}

TEST(HotShopCard, KeepsWhatItShowedFirst)
{
    HotShopCard card;
    EXPECT_EQ(Shown(card), QStringList{"nothing"});
    QStringList names;
    card.SubscribePropertyChanged([&names](const QString& name) { names.append(name); });
    // The read above came before any items and already fixed the result: seven items raise both
    // names, yet the next read gives an empty list, not 1 to 6.
    card.set_ShopItems(Items(7));
    EXPECT_EQ(names, (QStringList{"ShopItems", "ShowingInfo"}));
    EXPECT_EQ(Shown(card), QStringList{}) << "the kept empty list";

    HotShopCard shown;
    shown.set_ShopItems(Items(2));
    const auto first = shown.ShowingInfo();
    shown.set_ShopItems(Items(10));
    // The same list comes back after ten items replace two, so neither new items nor a tile
    // appear.
    EXPECT_EQ(shown.ShowingInfo(), first);
    EXPECT_EQ(Shown(shown), (QStringList{"1", "2"}));
}

TEST(HotShopCard, KeepsFooterAndSubtitleAsSent)
{
    // The footer is sent as an object and the subtitle as a plain string; the footer must be
    // written back unchanged.
    const auto card = nlohmann::json::parse(R"({"title":"Hot","footer_title":{"text":"more","color":"#fff"},
        "subtitle":"plain","keys":[{"key":"k","shop_items":["a","b"]}],"data":[{"content":["x"]}],"size":4})")
                          .get<HotShopCard>();
    EXPECT_EQ(card.footer_title.at("text"), "more");
    EXPECT_EQ(card.subtitle, "plain");
    ASSERT_TRUE(card.keys && card.data);
    EXPECT_EQ(card.keys->front().shop_items, (QStringList{"a", "b"}));
    EXPECT_EQ(card.data->front()->content, QStringList{"x"});
    const nlohmann::json written = card;
    EXPECT_EQ(written.at("footer_title"), nlohmann::json::parse(R"({"text":"more","color":"#fff"})"));
}

} // namespace
} // namespace Quorbel
