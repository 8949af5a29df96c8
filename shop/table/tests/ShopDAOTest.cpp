/*
 * Checks the parts of ShopDAO that need no database file: the statement texts, the values bound to
 * them, and the merge of new items with stored ones. The expected texts are written out in full,
 * so a change in column order or parameter names shows up here.
 */
#include "api/records/shop/ShopItem.h"
#include "shop/table/ShopDAO.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

// The parameters stand in table order after the NULL for the id, because the insert names no
// columns.
TEST(ShopDAOStatements, InsertTextNamesEveryColumnAfterTheId)
{
    EXPECT_EQ(ShopDAO::InsertItemIntoTableCommand(),
              "INSERT INTO ShopItemsDB VALUES ( NULL, @packageID, @type, @created, @shopItemUid, @name, @baseUrl, "
              "@descriptionPackage, @rule, @categoryUrl, @downloadUrl, @packagePath, @namePrefix, @color, "
              "@miniDescription, @previewType, @previewSize, @networkProvider, @bannerUrl, @iconUrl, @previewIconUrl, "
              "@categoryIconUrl, @networkProviderIconUrl, @provider, @content, @brand, @previewBgUrl, @bannerCount, "
              "@previewCount, @tags, @hidden, @isNew, @isLive, @hasClipart, @hasFrame, @hasCollageBg, "
              "@hasCollageFrame, @hasTextArt, @hasMask, @installed, @hasLargeRes, @hasXlargeRes, @hasXXlargeRes, "
              "@hasTemplate, @downloads, @featuredOrder, @featured, @keywords, @similarItems, @installDate, "
              "@isNewCategory);");

    ShopItem item;
    item.data()->shop_item_uid = QStringLiteral("o'k");
    item.set_IsInstalled(true);
    // The uid is written into the text itself, so its quote is doubled: o'k becomes 'o''k'.
    EXPECT_EQ(ShopDAO::UpdateShopPackageCommand(item), "UPDATE ShopItemsDB SET installed=1 WHERE shopItemUid = 'o''k'");
    const QVariantMap update = ShopDAO::ShopItemToUpdateContentValue(item);
    // The map keeps the uid as it is, since a bound value needs no quoting.
    EXPECT_EQ(update.value("@newSHOP_ITEM_UID").toString(), "o'k");
    EXPECT_EQ(update.value("@newINSTALLED").toInt(), 1);
}

// Covers three items: one with lists and props filled, one left at its defaults, and one whose
// props cannot be read.
TEST(ShopDAOStatements, ParameterMapKeysMatchTheInsertAndListsAreFramed)
{
    ShopItem item;
    item.tags = QStringList{"x", "y"};
    item.data()->keywords = QStringList{"k1", "k2"};
    item.data()->props_json = QStringLiteral(R"({"has_xlarge_res": true, "has_clipart": false})");
    for (const char* uid : {"p", "q"}) {
        auto similar = std::make_shared<ShopItem>();
        similar->data()->shop_item_uid = QString::fromLatin1(uid);
        item.SimilarItems << similar;
    }
    item.InstallDate = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    const QVariantMap map = ShopDAO::ShopItemToContentValue(item);

    // Every parameter the insert names has its value, the null isLive too.
    const QString insert = ShopDAO::InsertItemIntoTableCommand();
    // Each @ in the insert starts one parameter, so equal counts together with the loop below show
    // that no value is missing or left over.
    EXPECT_EQ(map.size(), insert.count(QLatin1Char('@')));
    // The character after the name is part of the search. Without it "@isNew" would also be found
    // inside "@isNewCategory"; the bracket is there for the last parameter.
    for (const QString& key : map.keys())
        EXPECT_TRUE(insert.contains(key + QLatin1Char(',')) || insert.contains(key + QLatin1Char(')'))) << key.toStdString();
    EXPECT_TRUE(map.value("@isLive").isNull());

    // Tags and keywords have a comma on both sides of every element, so a whole one can be found
    // as ",x," wherever it stands. Similar items only end in a comma.
    EXPECT_EQ(map.value("@tags").toString(), ",x,y,");
    EXPECT_EQ(map.value("@keywords").toString(), ",k1,k2,");
    EXPECT_EQ(map.value("@similarItems").toString(), "p,q,");
    // The kind columns follow the props' values, not the presence of a key.
    EXPECT_EQ(map.value("@hasXlargeRes").toInt(), 1);
    // has_large_res is absent from the props and has_clipart is present but false; both must give
    // 0.
    EXPECT_EQ(map.value("@hasLargeRes").toInt(), 0);
    EXPECT_EQ(map.value("@hasClipart").toInt(), 0);
    EXPECT_EQ(map.value("@installDate").toLongLong(), 1'700'000'000);

    // An item without data, tags or props: empty texts, framed empty lists, zeros.
    const QVariantMap empty = ShopDAO::ShopItemToContentValue(ShopItem{});
    // An empty framed list is a single comma, while an empty list of similar items is an empty
    // text.
    EXPECT_EQ(empty.value("@tags").toString(), ",");
    EXPECT_EQ(empty.value("@keywords").toString(), ",");
    EXPECT_EQ(empty.value("@similarItems").toString(), "");
    EXPECT_FALSE(empty.value("@name").isNull()) << "an absent text is stored as the empty text, not NULL";
    EXPECT_EQ(empty.value("@name").toString(), "");
    // 0 stands for no install date, which the row reader turns back into an unset one.
    EXPECT_EQ(empty.value("@installDate").toLongLong(), 0);
    EXPECT_EQ(empty.value("@featured").toBool(), false);
    for (const char* kind : {"@hasClipart", "@hasFrame", "@hasMask", "@hasTemplate", "@hasXXlargeRes"})
        EXPECT_EQ(empty.value(kind).toInt(), 0) << kind;

    ShopItem broken;
    broken.data()->props_json = QStringLiteral(R"({"has_clipart": "yes", "has_frame": true})");
    // The text "yes" is no boolean and spoils the props as a whole, so has_frame gives 0 although
    // its own value is true.
    EXPECT_EQ(ShopDAO::ShopItemToContentValue(broken).value("@hasFrame").toInt(), 0) << "unreadable props give zeros";
}

// Sets just the package and the two states that the merge hands on. There is no uid, as stored and
// new items are paired by package.
std::shared_ptr<ShopItem> Stored(const QString& package, bool isNew, bool installed)
{
    auto item = std::make_shared<ShopItem>();
    item->package_id = package;
    item->is_new = isNew;
    item->set_IsInstalled(installed);
    return item;
}

TEST(ShopDAOMerge, TheLastStoredItemOfAPackageHandsOnItsState)
{
    const auto fresh = Stored("p1", false, false);
    const auto other = Stored("p2", false, false);
    // p1 is stored twice, first with both states false and then with both true. The expected true
    // shows that the later row wins. p3 has no new item, and p2 has no stored one and so stays
    // false.
    const ShopDAO::ItemList stored{Stored("p1", false, false), Stored("p1", true, true), Stored("p3", true, true)};
    const auto merged = ShopDAO::SynchShopItems(ShopDAO::ItemList{fresh, other}, stored);
    ASSERT_TRUE(merged);
    // Compares pointers, so a merge that returned changed copies would fail here.
    EXPECT_EQ(merged->first(), fresh) << "the fresh items change in place";
    EXPECT_TRUE(fresh->is_new);
    EXPECT_TRUE(fresh->IsInstalled());
    EXPECT_FALSE(other->is_new);
    EXPECT_FALSE(other->IsInstalled());

    const auto untouched = Stored("p1", false, false);
    // No stored list and an empty one both leave the new item in the result with its state
    // unchanged.
    EXPECT_EQ(ShopDAO::SynchShopItems(ShopDAO::ItemList{untouched}, std::nullopt)->size(), 1);
    EXPECT_EQ(ShopDAO::SynchShopItems(ShopDAO::ItemList{untouched}, ShopDAO::ItemList{})->size(), 1);
    EXPECT_FALSE(untouched->IsInstalled());
    // Without new items the answer is no list, even when there are stored ones; stored items do
    // not stand in for them.
    EXPECT_FALSE(ShopDAO::SynchShopItems(std::nullopt, stored).has_value());
}

} // namespace
} // namespace Quorbel
