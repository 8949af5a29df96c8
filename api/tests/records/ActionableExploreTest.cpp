/*
 * Checks how an explore section read from JSON makes its items into banners, and how a single
 * explore item turns its colour strings into colours. The section test follows the data from the
 * JSON text through the parsed record to the banner list, which is built on the first read and
 * then kept. The item test sets the fields directly and reads the derived values back.
 */
#include "api/records/community/ActionableExplore.h"

#include "core/json/QtJson.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace Quorbel {
namespace {

using Platform::Visibility;

TEST(ActionableExplore, ReadsSectionsAndMakesTheirItemsIntoBanners)
{
    // Three items: a complete one, one with a broken address and one with only a type. Each must
    // still give a banner, so that positions in the two lists agree.
    const auto section = nlohmann::json::parse(R"({"type":"banner_card","title":"Trending","subtitle":"",
        "has_background":true,"columns_count":2,"proportion":1.5,"version":"3","data":[
        {"action":"quorbel://photos?id=1","image_url":"https://cdn.test/1.jpg","image_url_lowres":"https://cdn.test/1s.jpg",
         "type":"banner","orig_title":"One","title":"one"},
        {"action":"quorbel://tags?tag=sky","image_url":"::not an address::"},
        {"type":"chip"}]})").get<ActionableExplore>();
    EXPECT_EQ(section.PhotosHeaderVisibility(), Visibility::Collapsed) << "a title without a subtitle";
    EXPECT_EQ(section.ShowHashtagBackgroundVisibility(), Visibility::Visible);

    // The first read fills this copy with its list; the pointer comparison below shows that a
    // second read returns the same object.
    ActionableExplore copy = section;
    const auto banners = copy.BannersData();
    ASSERT_TRUE(banners);
    ASSERT_EQ(banners->size(), 3);
    EXPECT_EQ(copy.BannersData(), banners) << "built once";
    const BannerData& first = *banners->at(0);
    EXPECT_EQ(first.IndexOfPhoto, 0);
    EXPECT_EQ(first.action_url, "quorbel://photos?id=1");
    EXPECT_EQ(first.image_url(), QUrl("https://cdn.test/1.jpg"));
    EXPECT_EQ(first.image_url_lowres(), QUrl("https://cdn.test/1s.jpg"));
    EXPECT_EQ(first.orig_title, "One");
    // The item's action goes to action_url only, and its plain title is not carried over to
    // message_title.
    EXPECT_TRUE(first.action.isNull());
    EXPECT_TRUE(first.message_title.isNull());
    EXPECT_TRUE(banners->at(1)->image_url().isEmpty()) << "a broken address gives none";
    EXPECT_EQ(banners->at(2)->IndexOfPhoto, 2);

    ActionableExplore empty;
    // Without data the result is a null pointer, not an empty list, so callers have to check it.
    EXPECT_FALSE(empty.BannersData());
    empty.title = "a";
    empty.subtitle = "b";
    EXPECT_EQ(empty.PhotosHeaderVisibility(), Visibility::Visible);
}

TEST(ActionableExplore, ColoursOfExploreItems)
{
    ExploreDataItem item;
    // The strings come without the leading #, which the Hex getters add. color is still unset at
    // this point.
    item.overlay_color = "FF0000";
    item.bg_color = "";
    item.text_color = "80FF0000";
    item.title_color = "00FF00";
    EXPECT_EQ(item.colorHex(), "#FF0000") << "the overlay colour stands in";
    item.color = "0000FF";
    EXPECT_EQ(item.colorHex(), "#0000FF");
    // An empty background falls back to translucent white. In #AARRGGBB the alpha 4D is 77 of 255,
    // about 30 percent.
    EXPECT_EQ(item.bg_colorHex(), "#4DFFFFFF");
    EXPECT_EQ(item.title_colorHex(), "#00FF00");
    ASSERT_TRUE(item.text_colorBrush());
    // "80FF0000" loses its leading 80, and FF0000 gives opaque red: the alpha is 255, not 128.
    EXPECT_EQ(item.text_colorBrush()->color(), QColor(255, 0, 0, 255)) << "only the last six digits count";
    // Fewer than six digits give no brush at all, so the pointer can be null for a colour that is
    // not empty.
    item.text_color = "F0";
    EXPECT_FALSE(item.text_colorBrush());
    item.title = "Summer Vibes";
    EXPECT_EQ(item.TitleToUpper(), "SUMMER VIBES");

    QStringList names;
    item.SubscribePropertyChanged([&names](const QString& name) { names.append(name); });
    item.set_HasBackground(false);
    item.set_HasBackground(true);
    // Two calls give one name: false on a new item changes nothing, and only the step to true is
    // announced.
    EXPECT_EQ(names, QStringList{"ShowHashtagBackgroundVisibility"});
    EXPECT_EQ(item.ShowHashtagBackgroundVisibility(), Visibility::Visible);
}

} // namespace
} // namespace Quorbel
