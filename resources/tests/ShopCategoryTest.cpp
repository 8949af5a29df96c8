/*
 * Covers how a shop category behaves beside the catalogue entry held in its Item. The entry
 * supplies name and icon until the category is marked installed; after that the category's own
 * values take over. Marking it installed is passed on to the entry, but clearing the mark is not.
 * Stickers get their identifiers when the list is set or read, so the category name has to be
 * known by then.
 */
#include "resources/ShopCategory.h"

#include <gtest/gtest.h>

namespace Quorbel::Resources {
namespace {

// Fills just the entry data that the display properties below are derived from.
std::shared_ptr<ShopItem> Package(const QString& name, const QString& uid)
{
    auto item = std::make_shared<ShopItem>();
    item->data()->name = name;
    item->data()->shop_item_uid = uid;
    item->data()->base_url = "https://content.example/";
    item->data()->set_color("#123456");
    return item;
}

TEST(ShopCategory, InstallingMarksThePackageInstalledButAPlaceholderNeverDoes)
{
    ShopCategory placeholder;
    placeholder.Item = Package("Spring", "spring_uid");
    QStringList raised;
    placeholder.SubscribePropertyChanged([&](const QString& name) { raised << name; });
    placeholder.set_IsInstalled(false);
    EXPECT_FALSE(placeholder.IsInstalled());
    EXPECT_FALSE(placeholder.Item->IsInstalled()) << "false must not install the package";
    // One change raises three names, because name and icon switch their source with the installed
    // flag and views must read them again.
    EXPECT_EQ(raised, (QStringList{"IsInstalled", "name", "ItemIcon"}));

    placeholder.set_IsInstalled(true);
    EXPECT_TRUE(placeholder.Item->IsInstalled());
    // Clearing the category's flag leaves an installed package installed.
    placeholder.set_IsInstalled(false);
    EXPECT_TRUE(placeholder.Item->IsInstalled());

    // Without a catalogue entry the flag still works; there is just no package to pass it on to.
    ShopCategory alone;
    alone.set_IsInstalled(true);
    EXPECT_TRUE(alone.IsInstalled());
}

TEST(ShopCategory, DisplayPropertiesComeFromTheCatalogueEntryUntilInstalled)
{
    ShopCategory category;
    category.category_name = "Spring stickers";
    category.name = "stored";
    // Neither category_name nor name stands in for a missing entry while the category is not
    // installed.
    EXPECT_TRUE(category.get_name().isNull());
    EXPECT_EQ(category.DetailsBackgroundColor(), "#F5F5F5");
    EXPECT_TRUE(category.BannerUrl().isEmpty());
    EXPECT_TRUE(category.ItemIcon().toString().isEmpty());
    EXPECT_TRUE(category.IsFromShop());

    category.Item = Package("Spring", "spring_uid");
    EXPECT_EQ(category.get_name(), "Spring");
    EXPECT_EQ(category.DetailsBackgroundColor(), "#123456");
    // The banner address is put together from the entry's base_url and shop_item_uid.
    EXPECT_EQ(category.BannerUrl(), "https://content.example/package_icon/spring_uid_icons/banner_2.jpg");
    EXPECT_EQ(category.ItemIcon().toString(), category.Item->ShopItemCategoryIconUrl());

    category.set_IsInstalled(true);
    EXPECT_EQ(category.get_name(), "Spring stickers");
    // The icon changes type as well as value: an address before installation, an image afterwards.
    EXPECT_EQ(category.ItemIcon().typeId(), QMetaType::QImage);
    category.set_IsFromShop(false);
    EXPECT_TRUE(category.IsFromShop());
}

TEST(ShopCategory, StickersAreNumberedAfterTheCategoryNameAndTaggedWithThePackage)
{
    ShopCategory category;
    category.category_name = "spring";
    category.Item = Package("Spring", "spring_uid");
    auto owned = std::make_shared<Detail>();
    owned->set_DetailId("own");
    // Numbers follow the position in the list. The null at index 2 uses up its number, so the last
    // sticker is "spring3", and the identifier "own" is replaced by "spring1".
    category.set_cliparts({std::make_shared<Detail>(), owned, nullptr, std::make_shared<Detail>()});
    ASSERT_EQ(category.cliparts.size(), 4);
    EXPECT_EQ(category.cliparts[0]->DetailId(), "spring0");
    EXPECT_EQ(category.cliparts[1]->DetailId(), "spring1");
    EXPECT_EQ(category.cliparts[3]->DetailId(), "spring3");
    EXPECT_EQ(category.cliparts[3]->DetailCategoryName, "spring_uid");

    category.set_cliparts({});
    EXPECT_TRUE(category.cliparts.isEmpty());

    // A descriptor numbers its stickers as it is read, before any entry is known.
    const auto read = nlohmann::json::parse(R"({"cliparts": [{"name": "a"}, {"name": "b"}],
        "category_name": "Autumn", "items": [{"name": "c"}], "category": "k"})").get<ShopCategory>();
    // The text lists cliparts before category_name, yet the name is already in the identifier, so
    // numbering does not depend on the order of members. Entries of items are numbered after
    // category instead, which gives "k0".
    EXPECT_EQ(read.cliparts[1]->DetailId(), "Autumn1");
    EXPECT_TRUE(read.cliparts[1]->DetailCategoryName.isNull());
    EXPECT_EQ(read.items[0]->DetailId(), "k0");
    EXPECT_TRUE(read.cliparts[0]->IsFromShop());
}

} // namespace
} // namespace Quorbel::Resources
