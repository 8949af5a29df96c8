/*
 * Runs ShopDAO against a real SQLite file and checks that what it stores, selects, updates and
 * merges matches the items handed to it. The fixture loads one small catalogue before its tests,
 * which then send ShopPackageQuery objects through the select text and compare the rows with the
 * query's own in-memory test. ShopDAO is a singleton, so the table is shared state that outlives a
 * single test object. The last test stands outside the fixture because it prepares the database
 * file by hand before ShopDAO reads it.
 */
#include "api/records/shop/ShopItem.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "shop/table/ShopDAO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace Quorbel {
namespace {

using Query = ShopPackageQuery;
using Quorbel::Testing::Settle;

// Empty lists leave the optional fields unset instead of storing an empty list, so the catalogue
// also covers items without tags or keywords. The package id is derived from the uid, "u1" giving
// "package-u1", and the sync test relies on that.
std::shared_ptr<ShopItem> Item(const QString& uid, const QString& props, QStringList tags, QStringList keywords,
                               bool installed)
{
    auto item = std::make_shared<ShopItem>();
    item->package_id = QStringLiteral("package-") + uid;
    item->type = QStringLiteral("clipart");
    item->data()->shop_item_uid = uid;
    item->data()->name = QStringLiteral("Name of ") + uid;
    item->data()->props_json = props;
    if (!keywords.isEmpty())
        item->data()->keywords = keywords;
    if (!tags.isEmpty())
        item->tags = tags;
    item->set_IsInstalled(installed);
    return item;
}

// The values are picked to trip a careless select. Read as an unescaped LIKE pattern, "50%_off"
// also matches u4's "50xyoff", with % taking "x" and _ taking "y". "Sale" and "sale", like "k" and
// "K", differ only in letter case. u'6 and "it's" carry a quote, and u5's props are not JSON at
// all. Tests pick items by position, so the order counts too.
ShopDAO::ItemList Catalogue()
{
    return {
        Item("u1", R"({"has_clipart": true, "has_mask": true})", {"x", "y"}, {"k"}, true),
        Item("u2", R"({"has_clipart": false, "has_frame": true})", {"it's"}, {}, false),
        Item("u3", R"({"has_textart": true})", {"50%_off"}, {"k", "a\\b"}, true),
        Item("u4", R"({"has_collage_bg": true, "has_collage_frame": true})", {"50xyoff", "Sale"}, {}, false),
        Item("u5", "not json", {"sale"}, {"K"}, false),
        Item("u'6", "", {}, {}, true),
    };
}

// A set makes comparisons independent of row order. It also folds duplicate uids together, so
// tests that care about the number of rows check size() as well.
std::set<QString> Uids(const ShopDAO::ItemList& items)
{
    std::set<QString> uids;
    for (const auto& item : items)
        uids.insert(item->data()->shop_item_uid);
    return uids;
}

int UserVersion(const QString& path)
{
    int version = -1;
    {
        // The inner scope destroys the query and the database handle before removeDatabase; Qt
        // warns that the connection is still in use if a handle outlives it.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        database.setDatabaseName(path);
        EXPECT_TRUE(database.open());
        QSqlQuery query(database);
        if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
            version = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return version;
}

class ShopItemsTableTest : public ::testing::Test {
protected:
    void SetUp() override { Succeeded(Settle(ShopDAO::Instance().AddShopItems(Catalogue()))); }

    // Settle captures a task's exception in the outcome, where it would go unnoticed. Rethrowing
    // it makes the test fail with the original error.
    template <typename Outcome>
    static void Succeeded(const Outcome& outcome)
    {
        if (outcome.Exception())
            std::rethrow_exception(outcome.Exception());
    }

    // A select that failed and one that found nothing are different results: the first has no
    // value. The expectation records that failure before falling back to an empty list, so a
    // caller that expects no rows cannot pass because of a broken statement.
    static ShopDAO::ItemList Select(const Query& query)
    {
        const auto items = ShopDAO::Instance().GetShopItemsList(query);
        EXPECT_TRUE(items.has_value());
        return items.value_or(ShopDAO::ItemList{});
    }
};

TEST_F(ShopItemsTableTest, EachQuerySelectsTheRowsTheInMemoryTestAccepts)
{
    // Each entry fills in a new query, so one description drives both the select text and the
    // in-memory test.
    const std::function<void(Query&)> queries[] = {
        [](Query&) {},
        [](Query& q) { q.HasClipart(); },
        [](Query& q) { q.HasClipart().HasMask(); },
        [](Query& q) { q.HasFrame(); },
        [](Query& q) { q.HasTextArt(); },
        [](Query& q) { q.HasCollageBackground().HasCollageFrame(); },
        [](Query& q) { q.Installed(true); },
        [](Query& q) { q.HasTag("x"); },
        [](Query& q) { q.HasTag("it's"); },
        [](Query& q) { q.HasTag("50%_off"); },
        [](Query& q) { q.HasTag("sale"); },
        [](Query& q) { q.HasKeyWord("k"); },
        [](Query& q) { q.HasKeyWord("a\\b"); },
        [](Query& q) { q.SetShopItemUIDs(QStringList{"u1", "u'6"}); },
        [](Query& q) { q.HasClipart().HasTag("y").SetShopItemUIDs(QStringList{"u1", "u2"}); },
    };
    // Built afresh and not read from the table, so the accepted uids do not depend on what the
    // table stored.
    const ShopDAO::ItemList catalogue = Catalogue();
    int index = 0;
    for (const auto& build : queries) {
        const auto query = Query::Instance();
        // Example: HasTag("sale") accepts u5 but not u4, whose tag is "Sale". SQLite's LIKE
        // ignores ASCII letter case by default, so a plain LIKE would return both and the sets
        // would differ.
        build(*query);
        std::set<QString> accepted;
        for (const auto& item : catalogue)
            if (query->CheckShopItem(*item))
                accepted.insert(item->data()->shop_item_uid);
        const ShopDAO::ItemList selected = Select(*query);
        EXPECT_EQ(Uids(selected), accepted) << "query " << index << ": " << ShopDAO::GetQuery(*query).toStdString();
        // A row read back passes the in-memory test it was selected by.
        for (const auto& item : selected)
            EXPECT_TRUE(query->CheckShopItem(*item)) << index;
        ++index;
    }
    // Where the two are meant to differ: the select text tests "not installed"
    // and an empty uid list, the in-memory test does not.
    EXPECT_EQ(Uids(Select(Query::Instance()->Installed(false))), (std::set<QString>{"u2", "u4", "u5"}));
    // SQLite allows "IN ()" and finds no row for it, so asking for no uids gives no items and not
    // the whole table.
    EXPECT_TRUE(Select(Query::Instance()->SetShopItemUIDs(QStringList{})).isEmpty());
}

TEST_F(ShopItemsTableTest, RowsComeBackAsTheItemsThatWereStored)
{
    const auto uids = QStringList{"u1"};
    // The temporary that owns the new query lives until the end of the full expression, so the
    // reference passed on stays valid while Select runs.
    const ShopDAO::ItemList rows = Select(Query::Instance()->SetShopItemUIDs(uids));
    // An assertion, because first() below needs a row to exist.
    ASSERT_EQ(rows.size(), 1);
    const ShopItem& row = *rows.first();
    EXPECT_GT(row.id, 0) << "the insert's NULL gets a row id";
    EXPECT_EQ(row.package_id, "package-u1");
    EXPECT_EQ(row.data()->name, "Name of u1");
    // The select looks for a tag between two commas, as in ",x,". Those separators must not come
    // back as empty elements before "x" or after "y".
    EXPECT_EQ(row.tags, (QStringList{"x", "y"}));
    EXPECT_EQ(row.data()->keywords, QStringList{"k"});
    EXPECT_TRUE(row.IsInstalled());
    // has_mask is read from the stored JSON, while has_frame is absent from u1's props and so
    // reads as false.
    EXPECT_TRUE(row.data()->props().has_mask);
    EXPECT_FALSE(row.data()->props().has_frame);
}

// u2 starts as not installed and u'6 as installed. The two updates swap that, so the installed set
// goes from u1, u3, u'6 to u1, u2, u3. The second update also shows that a uid with a quote finds
// its row.
TEST_F(ShopItemsTableTest, AnUpdateChangesOnlyItsItemAndValuesNeverBecomeStatements)
{
    ShopItem u2;
    u2.data()->shop_item_uid = QStringLiteral("u2");
    u2.set_IsInstalled(true);
    ShopDAO::Instance().UpdateShopPackage(u2);
    ShopItem quoted;
    quoted.data()->shop_item_uid = QStringLiteral("u'6");
    ShopDAO::Instance().UpdateShopPackage(quoted);
    EXPECT_EQ(Uids(Select(Query::Instance()->Installed(true))), (std::set<QString>{"u1", "u2", "u3"}));

    // Both strings contain a quote that has to stay inside the SQL literal. If it closed the
    // literal, the first string would turn the tag condition into one that is true for every row.
    for (const char* hostile : {"x' OR 1=1 --", "x'; DELETE FROM ShopItemsDB; --"}) {
        EXPECT_TRUE(Select(Query::Instance()->HasTag(hostile)).isEmpty()) << hostile;
        EXPECT_TRUE(Select(Query::Instance()->SetShopItemUIDs(QStringList{hostile})).isEmpty()) << hostile;
    }
    // Six rows mean that nothing was deleted in the loop and also that the two updates changed
    // rows without adding new ones.
    EXPECT_EQ(Select(*Query::Instance()).size(), 6) << "the table is whole";

    ShopDAO::Instance().DeleteItemsDB();
    EXPECT_TRUE(Select(*Query::Instance()).isEmpty());
}

TEST_F(ShopItemsTableTest, OneItemAtATimeAndSyncMergesTheStoredState)
{
    // A list in one transaction per item, then one item alone.
    ShopDAO::Instance().DeleteItemsDB();
    // mid(0, 2) takes u1 and u2; u3 follows through the single-item call, so the set below needs
    // both ways of adding to work.
    Succeeded(Settle(ShopDAO::Instance().AddShopItems(Catalogue().mid(0, 2), true)));
    ShopDAO::Instance().AddShopItem(*Catalogue()[2]);
    EXPECT_EQ(Uids(Select(*Query::Instance())), (std::set<QString>{"u1", "u2", "u3"}));

    // The uid "new" is not in the table, so the package id is what ties this item to the stored
    // u1. Sync writes the stored installed state into the object it was given, which is why the
    // result can be read through the same pointer.
    const auto fresh = Item("new", "{}", {}, {}, false);
    fresh->package_id = QStringLiteral("package-u1");
    const ShopDAO::ItemList list{fresh};
    Succeeded(Settle(ShopDAO::Instance().SyncShopItems(list)));
    EXPECT_TRUE(fresh->IsInstalled()) << "the stored item of the same package was installed";
}

} // namespace

// CREATE TABLE fails if the file already has a ShopItemsDB table, so this test needs a data folder
// in which ShopDAO has not yet made its database.
TEST(ShopItemsTableFile, AnOlderLayoutIsRebuiltAndAnUnreadableFileIsSetAside)
{
    const QString path = ShopDAO::DatabaseFilePath();
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        database.setDatabaseName(path);
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        // A table with two columns and a lower user_version plays the older layout. Its single row
        // must be gone after the rebuild, since the list read below is expected to be empty.
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE ShopItemsDB (ID INTEGER PRIMARY KEY, packageID TEXT)")));
        ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO ShopItemsDB VALUES (NULL, 'p')")));
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA user_version = 8")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
    const auto rows = ShopDAO::Instance().GetShopItemsList(*ShopPackageQuery::Instance());
    ASSERT_TRUE(rows.has_value());
    EXPECT_TRUE(rows->isEmpty());
    EXPECT_EQ(UserVersion(path), ShopDAO::DATABASE_VERSION);

    {
        // A SQLite file starts with a fixed header text, so 4096 equal bytes cannot be opened as a
        // database. The scope closes the file, and so flushes it, before ShopDAO touches it again.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, '\x5a'));
    }
    // The add has to survive the damage: finding exactly this one item afterwards shows that it
    // went into a new, usable table.
    ShopItem item;
    item.data()->shop_item_uid = QStringLiteral("after");
    ShopDAO::Instance().AddShopItem(item);
    const auto after = ShopDAO::Instance().GetShopItemsList(*ShopPackageQuery::Instance());
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->size(), 1);
    const QStringList aside = QFileInfo(path).dir().entryList({QFileInfo(path).fileName() + ".unreadable-*"});
    // Exactly one file, although both an add and a select ran after the damage: the replacement
    // database is not set aside again.
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QFileInfo(path).dir().filePath(aside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(4096, '\x5a')) << "the unreadable file is kept as it was";
}

} // namespace Quorbel
