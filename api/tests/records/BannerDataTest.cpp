/*
 * Reads banner JSON into records and checks the values derived from them: image address, weight,
 * visibility and the photo that a banner links to. It also pins which property names the address
 * setters announce and in what order, and how BannerData::From turns an editor item into a banner.
 * In that conversion, missing data or a broken address ends as an empty address and does not stop
 * it.
 */
#include "api/records/community/BannerData.h"
#include "api/records/community/BannerItem.h"
#include "api/records/editor/BannerRootObject.h"
#include "api/records/community/Photo.h"

#include "core/json/QtJson.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace Quorbel {
namespace {

using Platform::Visibility;

TEST(BannerData, ReadsBannerListsWithTheParamsAlias)
{
    const auto item = nlohmann::json::parse(R"({"id":"b1","type":"editor","weight":0,"created":"2024-01-01",
        "data":{"action":"open","action_url":"quorbel://shop?id=7","image_url":"https://cdn.test/b.jpg?x=1",
        "image_url_lowres":"https://cdn.test/b_low.jpg","long_tap_media_url":"https://cdn.test/b.mp4",
        "message_title":"Summer","orig_title":"Summer","type":"shop",
        "params":[{"item_id":"i1","shop_item_id":"s1"}]}})").get<BannerItem>();
    // ASSERT, since the lines below dereference both pointers and must not run without them.
    ASSERT_TRUE(item.data && item.data->parameters);
    const BannerData& banner = *item.data;
    EXPECT_EQ(banner.parameters->front()->shop_item_id, "s1");
    // Both sizes are present, and the full-size address wins over the low-resolution one with its
    // query kept.
    EXPECT_EQ(banner.ProperImageURL(), QUrl("https://cdn.test/b.jpg?x=1"));
    EXPECT_EQ(banner.ProperImageUrlx(), "https://cdn.test/b.jpg?x=1");
    EXPECT_EQ(banner.MessageTitleVisibility(), Visibility::Visible);
    // The JSON gives weight 0, which Weight() reads as 1.
    EXPECT_EQ(item.Weight(), 1);

    const nlohmann::json written = banner;
    // The list is called params in JSON and parameters in the record. Writing must use the JSON
    // name too, or a record written and read again would lose the list.
    EXPECT_TRUE(written.contains("params"));
    EXPECT_FALSE(written.contains("parameters"));
    EXPECT_EQ(written.at("long_tap_media_url"), "https://cdn.test/b.mp4");

    // Only zero is replaced: 0 gives 1, while 2.5 and the negative -1 come back unchanged.
    for (const auto& [weight, expected] : {std::pair{0.0, 1.0}, {2.5, 2.5}, {-1.0, -1.0}}) {
        BannerItem weighted;
        weighted.weight = weight;
        EXPECT_EQ(weighted.Weight(), expected) << weight;
    }
    BannerData untitled;
    untitled.message_title = "";
    EXPECT_EQ(untitled.MessageTitleVisibility(), Visibility::Collapsed);
}

TEST(BannerData, BannersLinkingToAPhotoGiveThatPhoto)
{
    struct Case {
        const char* actionUrl;
        const char* id; // nullptr: no photo
    };
    // The id ends at the next equals sign, so "id=12=3" gives "12". The match on "photos" is
    // case-sensitive, so "Photos" gives no photo, like a link to users or no link at all.
    const Case cases[] = {
        {"quorbel://photos?id=123", "123"},
        {"quorbel://photos?id=12=3", "12"},
        {"quorbel://Photos?id=123", nullptr},
        {"quorbel://users?id=123", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& c : cases) {
        BannerData banner;
        banner.action_url = c.actionUrl ? QString::fromUtf8(c.actionUrl) : QString();
        // The photo takes its address from the banner's image, cut at the question mark, so both
        // the size mark and x=1 are gone below.
        banner.set_image_url(QUrl("https://cdn.test/b.jpg?r640x640&x=1"));
        const auto photo = banner.Photo();
        ASSERT_EQ(photo != nullptr, c.id != nullptr) << (c.actionUrl ? c.actionUrl : "absent");
        if (!photo)
            continue;
        EXPECT_EQ(photo->id(), c.id);
        EXPECT_EQ(photo->url(), QUrl("https://cdn.test/b.jpg"));
        // photo is still held here, so the newly made object cannot land at the same address and
        // the pointer comparison is sound.
        EXPECT_NE(banner.Photo(), photo) << "a new photo on every read";
    }
}

TEST(BannerData, AddressSettersNotifyOnlyChanges)
{
    BannerData banner;
    QStringList names;
    banner.SubscribePropertyChanged([&names](const QString& name) { names.append(name); });
    banner.set_image_url_lowres(QUrl("https://cdn.test/a.jpg"));
    banner.set_image_url_lowres(QUrl("https://cdn.test/a.jpg"));
    banner.set_image_url(QUrl("https://cdn.test/b.jpg"));
    banner.set_image_url(QUrl("https://cdn.test/b.jpg"));
    banner.set_long_tap_media_url(QUrl("https://cdn.test/c.mp4"));
    // Five calls give four names. Both repeats are silent, and ProperImageURL, which is derived
    // from the addresses, is announced once, between the two image addresses.
    EXPECT_EQ(names, (QStringList{"image_url_lowres", "ProperImageURL", "image_url", "long_tap_media_url"}));
}

TEST(BannerData, EditorBannersBecomeBanners)
{
    const auto root = nlohmann::json::parse(R"({"status":"success","response":[
        {"id":"e1","is_new":true,"tags":["a",1,{"b":2}],"data":{"action":"quorbel://editor?tool=crop",
         "image_url":"https://cdn.test/e.jpg","type":"tool","title":"Crop","message":"Try it"}},
        {"id":"e2"},
        {"id":"e3","data":{"image_url":"not an address at all"}}]})").get<BannerRootObject>();
    ASSERT_TRUE(root.response);
    ASSERT_EQ(root.response->size(), 3);
    // The tags are a string, a number and an object. All three are kept, so mixed types must not
    // make the parse fail.
    EXPECT_EQ(root.response->front()->tags.size(), 3u);

    const auto banner = BannerData::From(*root.response->at(0));
    // The editor item has a single action, which fills both action and action_url.
    EXPECT_EQ(banner->action, "quorbel://editor?tool=crop");
    EXPECT_EQ(banner->action_url, "quorbel://editor?tool=crop");
    EXPECT_EQ(banner->image_url(), QUrl("https://cdn.test/e.jpg"));
    EXPECT_EQ(banner->type, "tool");
    // The editor item's title "Crop" is not taken over as the banner's message title.
    EXPECT_TRUE(banner->message_title.isNull());
    EXPECT_TRUE(banner->image_url_lowres().isEmpty());

    // From gives a banner even for an item without data, so the result can be dereferenced at once
    // here.
    EXPECT_TRUE(BannerData::From(*root.response->at(1))->image_url().isEmpty()) << "no data: an empty banner";
    EXPECT_TRUE(BannerData::From(*root.response->at(2))->image_url().isEmpty()) << "a broken address is dropped";
}

} // namespace
} // namespace Quorbel
