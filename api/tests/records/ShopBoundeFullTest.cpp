/*
 * Reads the shop's bundle, card, search and news records from JSON and checks the fields that are
 * nested or renamed. One full bundle is also written out and read back. The second test turns a
 * short bundle into a full one and follows its icon colour, which is filled in with a default on
 * first use and announced through change notifications.
 */
#include "api/records/shop/ShopBoundeFull.h"
#include "api/records/shop/ShopCard.h"
#include "api/records/shop/ShopSearchData.h"
#include "api/records/shop/WhatsNewData.h"

#include "core/json/QtJson.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace Quorbel {
namespace {

TEST(ShopBoundeFull, ReadsBundlesCardsSearchesAndWhatsNewEntries)
{
    const auto info = nlohmann::json::parse(R"({"status":"success","response":{
        "background_color":"#112233","bundle_uid":"b-1","description":"All hearts","id":"7","name":"Hearts",
        "photo":"https://cdn.test/b.png","shop_items":[{"id":"p1"},{"id":"p2"}]}})").get<ShopBoundleFullInfo>();
    ASSERT_TRUE(info.response && info.response->ShopItems());
    EXPECT_EQ(info.response->ShopItems()->size(), 2);
    EXPECT_EQ(info.response->ShopItems()->at(1)->package_id, "p2");
    EXPECT_EQ(info.response->photox(), "https://cdn.test/b.png");

    // A short bundle lists its items as bare ids, while the full one above holds a record for
    // each, whose "id" is read into package_id.
    const auto mini = nlohmann::json::parse(R"({"bundle_uid":"b-2","shop_items":["p1","p3"]})").get<ShopBoundleMini>();
    EXPECT_EQ(mini.shop_items, (QStringList{"p1", "p3"}));

    const auto card = nlohmann::json::parse(R"({"type":"shop_card","index":3,"shuffle":true,"version":2,
        "data":[{"id":"p9","data":{"name":"Frames"}}]})").get<ShopCard>();
    ASSERT_TRUE(card.data);
    EXPECT_EQ(card.data->front()->data()->name, "Frames");
    EXPECT_EQ(card.index, 3);

    const auto search = nlohmann::json::parse(R"({"apps":[{"id":"s1"}],"tags":["love"]})").get<ShopSearchData>();
    ASSERT_TRUE(search.apps() && search.tags());
    EXPECT_EQ(*search.tags(), QStringList{"love"});

    const auto entry = nlohmann::json::parse(R"({"id":"w1","is_new":true,"data":{"title":"New frames",
        "popup_nums":2.5,"photo":"https://cdn.test/w.jpg",
        "button":{"title":"Open","action_url":"quorbel://shop?id=p1","activity_params":{"name":"n","value":"v"}}}})")
                           .get<WhatsNewData>();
    ASSERT_TRUE(entry.data && entry.data->button);
    EXPECT_TRUE(entry.data->button->OpensShopItem());
    EXPECT_EQ(entry.data->button->activity_params->value, "v");
    EXPECT_EQ(entry.data->popup_nums, 2.5);
    WhatsNewButtonData other;
    // Differs from the address above only in the capital S: the comparison is case-sensitive, so
    // this button does not count as opening a shop item.
    other.action_url = "quorbel://Shop?id=p1";
    EXPECT_FALSE(other.OpensShopItem());

    // The round trip must keep both the item records and the colour, so what is written has to use
    // the same keys that reading expects.
    const nlohmann::json written = *info.response;
    EXPECT_EQ(written.at("shop_items").size(), 2u);
    EXPECT_EQ(written.get<ShopBoundeFull>().background_color(), "#112233");
}

TEST(ShopBoundeFull, ShortBundleBecomesFullWithTheDefaultIconColour)
{
    ShopBoundleMini mini;
    mini.id = "1";
    mini.bundle_uid = "uid";
    mini.name = "Name";
    mini.description = "Text";
    mini.photo = QUrl("https://cdn.test/p.png");
    mini.set_background_color("#000000");
    mini.shop_items = QStringList{"a"};

    // The conversion takes over the texts and the photo, but not the item ids, so ShopItems()
    // stays null. The colour #000000 is not carried over either, which is why the default appears
    // below.
    ShopBoundeFull full = mini;
    EXPECT_EQ(full.id, "1");
    EXPECT_EQ(full.bundle_uid, "uid");
    EXPECT_EQ(full.name, "Name");
    EXPECT_EQ(full.description, "Text");
    EXPECT_EQ(full.photo, mini.photo);
    EXPECT_FALSE(full.ShopItems());
    EXPECT_TRUE(full.LastUpdateTime().isValid());

    QStringList names;
    // Subscribed only after the conversion, so the list holds just what the getter raises.
    full.SubscribePropertyChanged([&names](const QString& name) { names.append(name); });
    // This getter changes state: finding no colour, it stores the default, which raises
    // background_color first and IconBackground second. A second call finds the colour and raises
    // nothing.
    const auto brush = full.IconBackground();
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->color(), QColor("#bede7b"));
    EXPECT_EQ(full.background_color(), "#bede7b");
    EXPECT_EQ(names, (QStringList{"background_color", "IconBackground"}));
    full.IconBackground();
    EXPECT_EQ(names.size(), 2) << "a colour once set is not set again";

    // The setter accepts any text; a colour that is not hexadecimal fails only when the brush is
    // asked for. The throw also shows that the earlier brush is not reused after a change of
    // colour.
    full.set_background_color("#zz0000");
    EXPECT_THROW(full.IconBackground(), std::invalid_argument);
}

} // namespace
} // namespace Quorbel
