/*
 * Checks how a shop category is read from and written to JSON through nlohmann's conversions. One
 * descriptor with several kinds of resources feeds both the reading test and the round trip, so a
 * change to it affects both. Malformed input is expected to end in an exception of the JSON
 * library, not in a partly filled category.
 */
#include "resources/ShopCategory.h"

#include <gtest/gtest.h>

namespace Quorbel::Resources {
namespace {

// Holds deliberate edge cases: a member the reader doesn't know, a null sticker, and a collage
// frame whose addresses sit only in its nested frame.
const char* const Descriptor = R"({
  "name": "Spring", "category": "spring", "category_icon": "icons/cat.png", "is_local": false,
  "fonts_real_name": ["Brush Script"], "category_name": "Spring stickers", "unknown_member": {"x": 1},
  "cliparts": [{"name": "tulip", "icon": "i/tulip.png", "item": "s/tulip.svg", "type": 0}, null],
  "collage_frames": [{"frame": {"iconUrl": "f/icon.png", "url": "f/frame.png",
                      "images": [{"image": {"posX": 4, "posY": 5, "width": 60, "height": 70, "angle": 1.5}}]}}],
  "masks": [{"name": "haze", "item": "m/haze.png", "blending": "Screen", "type": 8}],
  "texts": [{"name": "Cursive", "text_font_type_path": "fonts/cursive.ttf", "font_name": "Cursive"}]
})";

TEST(ShopCategoryJson, ReadsEveryKindAndFallsBackToTheFrameForIconAndItem)
{
    const auto category = nlohmann::json::parse(Descriptor).get<ShopCategory>();
    EXPECT_EQ(category.category_icon, "icons/cat.png");
    EXPECT_EQ(category.category_name, "Spring stickers");
    EXPECT_EQ(category.fonts_real_name, QStringList{"Brush Script"});
    ASSERT_EQ(category.cliparts.size(), 2);
    EXPECT_EQ(category.cliparts[0]->item(), "s/tulip.svg");
    // A null element stays in the list as a null pointer, so later stickers keep their positions
    // and users of the list must check for null.
    EXPECT_EQ(category.cliparts[1], nullptr);
    ASSERT_EQ(category.collage_frames.size(), 1);
    const Detail& collage = *category.collage_frames[0];
    // The entry has no icon or item of its own; both values come from the nested frame's iconUrl
    // and url.
    EXPECT_EQ(collage.icon(), "f/icon.png");
    EXPECT_EQ(collage.item(), "f/frame.png");
    ASSERT_EQ(collage.frame->images.size(), 1);
    EXPECT_EQ(collage.frame->images[0].image->width, 60);
    ASSERT_EQ(category.masks.size(), 1);
    EXPECT_EQ(category.masks[0]->blending, "Screen");
    EXPECT_EQ(category.masks[0]->type, ItemType::Mask);
    ASSERT_EQ(category.texts.size(), 1);
    EXPECT_EQ(category.texts[0]->text_font_type_path, "fonts/cursive.ttf");
    EXPECT_TRUE(category.packageName.isEmpty());
}

TEST(ShopCategoryJson, WritesWhatItReadsAndLeavesThePackageNameOut)
{
    auto category = nlohmann::json::parse(Descriptor).get<ShopCategory>();
    category.packageName = "package_spring";
    const nlohmann::json written = category;
    EXPECT_FALSE(written.contains("packageName"));
    EXPECT_FALSE(written.contains("unknown_member"));
    const auto again = written.get<ShopCategory>();
    // Comparing the JSON of a second pass shows that nothing written is lost or altered on reading
    // it back.
    EXPECT_EQ(nlohmann::json(again), written);
    EXPECT_EQ(again.texts[0]->font_name, "Cursive");
    EXPECT_EQ(again.collage_frames[0]->item(), "f/frame.png");
}

TEST(ShopCategoryJson, RefusesWrongShapesAndUnknownKinds)
{
    // In turn: an object where a list is expected, a kind number with no matching kind, and a
    // number where text is expected.
    for (const char* text : {R"({"cliparts": {"name": "x"}})", R"({"masks": [{"type": 42}]})",
                             R"({"texts": [{"text_font_type_path": 7}]})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(nlohmann::json::parse(text).get<ShopCategory>(), nlohmann::json::exception);
    }
}

} // namespace
} // namespace Quorbel::Resources
