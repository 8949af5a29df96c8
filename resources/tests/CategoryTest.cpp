/*
 * Checks how a category picks its icon, announces selection, numbers its items and travels through
 * JSON. The tests build their own Category objects, so they do not depend on one another. Property
 * notifications are gathered as a list of names, which lets a test check their order as well as
 * their presence.
 */
#include "resources/Category.h"
#include "resources/ColorCategory.h"

#include <gtest/gtest.h>

namespace Quorbel::Resources {
namespace {

const QString Icons = QStringLiteral("ms-appx:///Assets/resources/icons/");

// With both arguments left out the item has no identifier, which is the case that set_items fills
// in.
std::shared_ptr<Detail> Item(const QString& detailId = {}, const QString& uid = {})
{
    auto item = std::make_shared<Detail>();
    item->set_DetailId(detailId);
    item->DetailUid = uid;
    return item;
}

QStringList Ids(const QList<std::shared_ptr<Detail>>& items)
{
    QStringList ids;
    // Dereferences each item, so a list holding null has to be checked by index instead, as the
    // unnamed category below is.
    for (const auto& item : items)
        ids << item->DetailId();
    return ids;
}

TEST(Category, IconsFollowTheExplicitAddressTheSelectionAndTheSelectedIcon)
{
    struct Case {
        const char* iconUri;
        const char* selectedIcon;
        bool selected;
        QString expected;
    };
    // The explicit address counts only while the category is not selected. Once selected, the
    // packaged selected icon is used, or cat.png when none is named, even though an address is
    // set.
    const Case cases[] = {
        {"", "", false, Icons + "cat.png"},
        {"https://x/icon.png", "", false, "https://x/icon.png"},
        {"https://x/icon.png", "", true, Icons + "cat.png"},
        {"https://x/icon.png", "cat_pink.png", true, Icons + "cat_pink.png"},
        {"", "cat_pink.png", false, Icons + "cat.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        Category category;
        category.category_icon = "cat.png";
        category.category_icon_selected = c.selectedIcon;
        category.set_IconUri(c.iconUri);
        category.set_IsSelected(c.selected);
        EXPECT_EQ(category.ItemIcon().toString(), c.expected);
    }
    Category category;
    category.category_icon = "cat.png";
    EXPECT_EQ(category.SelectedIconUri(), Icons + "cat.png");
    EXPECT_EQ(category.BannerUrl(), Icons + "cat.png");
    EXPECT_EQ(category.DetailsBackgroundColor(), "#F5F5F5");
    category.set_IsFromShop(true);
    EXPECT_TRUE(category.IsFromShop());
}

TEST(Category, SelectingRaisesItsFourPropertiesInOrderAndTurnsTheCaptionMagenta)
{
    Category category;
    QStringList raised;
    category.SubscribePropertyChanged([&](const QString& name) { raised << name; });
    EXPECT_EQ(category.TextColoreBrush().color(), QColor(29, 29, 29));
    EXPECT_EQ(category.IsSelectedVisibility(), Platform::Visibility::Collapsed);
    category.set_IsSelected(true);
    // The comparison covers order and count, so an additional notification or a swapped pair fails
    // here.
    EXPECT_EQ(raised, (QStringList{"IsSelected", "IsSelectedVisibility", "ItemIcon", "TextColoreBrush"}));
    EXPECT_EQ(category.TextColoreBrush().color(), QColor(255, 53, 145));
    EXPECT_EQ(category.IsSelectedVisibility(), Platform::Visibility::Visible);
    category.set_IsSelected(false);
    EXPECT_EQ(category.TextColoreBrush().color(), QColor(29, 29, 29));
    // Deselecting raises the same number again: four from selecting plus four make eight.
    EXPECT_EQ(raised.size(), 8);
}

TEST(Category, ItemsWithoutIdentifierAreNumberedAfterTheKey)
{
    Category category;
    category.category = "k";
    category.set_items({Item(), Item("own"), Item(), Item({}, "uid_9"), Item()});
    // The counter moves on only for items it numbers, so the third item becomes k1 and not k2. A
    // DetailUid counts as an identifier and uses up no number.
    EXPECT_EQ(Ids(category.items), (QStringList{"k0", "own", "k1", "uid_9", "k2"}));
    // Numbered items keep their numbers when set again.
    category.set_items(category.items);
    EXPECT_EQ(Ids(category.items), (QStringList{"k0", "own", "k1", "uid_9", "k2"}));

    Category unnamed;
    // A null entry keeps its place in the list and takes no number, so the item after it is "1".
    // Without a key the identifier is the bare number.
    unnamed.set_items({Item(), nullptr, Item()});
    EXPECT_EQ(unnamed.items[0]->DetailId(), "0");
    EXPECT_EQ(unnamed.items[1], nullptr);
    EXPECT_EQ(unnamed.items[2]->DetailId(), "1");

    ColorCategory colours;
    EXPECT_TRUE(colours.lstColors.isEmpty());
}

TEST(Category, ReadsItsJsonWithDefaultsAndIgnoresUnknownMembers)
{
    const auto category = nlohmann::json::parse(R"({"category": "c", "whatever": 1,
        "items": [{"name": "a"}, {"name": "b"}]})").get<Category>();
    EXPECT_TRUE(category.name.isNull());
    EXPECT_FALSE(category.is_local);
    EXPECT_TRUE(category.fonts_real_name.isEmpty());
    // Reading from JSON numbers the items as set_items does; a name alone does not count as an
    // identifier.
    EXPECT_EQ(Ids(category.items), (QStringList{"c0", "c1"}));
    const nlohmann::json written = category;
    EXPECT_FALSE(written.contains("whatever"));
    EXPECT_FALSE(written.contains("category_icon_selected"));
}

} // namespace
} // namespace Quorbel::Resources
