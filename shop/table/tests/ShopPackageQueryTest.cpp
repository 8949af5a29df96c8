/*
 * Pins down how a ShopPackageQuery behaves without selecting any rows. The same filters are
 * checked in two forms, as the text ShopDAO::GetQuery builds and as the answer CheckShopItem gives
 * for an item in memory. The two forms differ on purpose for some inputs, so a change to one
 * should be weighed against the tables for both. The last test covers defaults, the independence
 * of instances and copying.
 */
#include "api/records/shop/ShopItem.h"
#include "shop/table/ShopDAO.h"
#include "shop/table/ShopPackageQuery.h"

#include <gtest/gtest.h>

#include <functional>

namespace Quorbel {
namespace {

using Query = ShopPackageQuery;

// The lists are passed on as optionals, so an unset list and a list holding one empty string stay
// different. The empty tag case depends on that difference.
std::shared_ptr<ShopItem> Item(const QString& uid, const QString& props, std::optional<QStringList> tags = {},
                               std::optional<QStringList> keywords = {}, bool installed = false)
{
    auto item = std::make_shared<ShopItem>();
    item->data()->shop_item_uid = uid;
    item->data()->props_json = props;
    item->data()->keywords = std::move(keywords);
    item->tags = std::move(tags);
    item->set_IsInstalled(installed);
    return item;
}

// The text is compared exactly, spaces included. A flag condition ends in a space and the next one
// begins with " AND", which gives the two spaces in "hasClipart = 1  AND hasMask = 1 ". The uid
// condition brings "AND " without a leading space, so after a tag it directly follows the closing
// quote, which SQL still reads as two tokens.
TEST(ShopPackageQuerySelectText, BuildsTheConditionPieceByPiece)
{
    const QString all = QStringLiteral("SELECT * FROM ShopItemsDB");
    const QString where = all + QStringLiteral(" WHERE ");
    struct Case {
        const char* name;
        std::function<void(Query&)> build;
        QString text;
    };
    // The order of conditions is fixed and does not follow the calls: HasMask().HasClipart() still
    // gives hasClipart first. The ESCAPE clause appears just where a character was escaped. In the
    // C++ literals each backslash is doubled, so "50\\%\\_off" stands for 50\%\_off in the
    // statement.
    const Case cases[] = {
        {"new query", [](Query&) {}, all},
        {"clipart", [](Query& q) { q.HasClipart(); }, where + "hasClipart = 1 "},
        {"clipart and mask", [](Query& q) { q.HasMask().HasClipart(); }, where + "hasClipart = 1  AND hasMask = 1 "},
        {"tag alone", [](Query& q) { q.HasTag("abc"); }, where + "tags LIKE '%,abc,%'"},
        {"tag after clipart", [](Query& q) { q.HasClipart().HasTag("abc"); },
         where + "hasClipart = 1  AND tags LIKE '%,abc,%'"},
        {"keyword", [](Query& q) { q.HasKeyWord("k"); }, where + "keywords LIKE '%,k,%'"},
        {"quote doubled", [](Query& q) { q.HasTag("it's"); }, where + "tags LIKE '%,it''s,%'"},
        {"empty tag and keyword", [](Query& q) { q.HasTag("").HasKeyWord(""); }, all},
        {"not installed", [](Query& q) { q.Installed(false); }, where + "installed = 0 "},
        {"installed", [](Query& q) { q.Installed(true); }, where + "installed = 1 "},
        {"empty uid list", [](Query& q) { q.SetShopItemUIDs(QStringList{}); }, where + "shopItemUid IN ()"},
        {"uids", [](Query& q) { q.SetShopItemUIDs(QStringList{"a", "b'c"}); }, where + "shopItemUid IN ('a','b''c')"},
        {"uids after a tag", [](Query& q) { q.HasTag("t").SetShopItemUIDs(QStringList{"a"}); },
         where + "tags LIKE '%,t,%'AND shopItemUid IN ('a')"},
        // A % or _ in a tag or keyword is matched as itself, not as a wildcard that would match other tags.
        {"wildcards escaped", [](Query& q) { q.HasTag("50%_off"); },
         where + "tags LIKE '%,50\\%\\_off,%' ESCAPE '\\'"},
        {"escape character escaped", [](Query& q) { q.HasKeyWord("a\\b"); },
         where + "keywords LIKE '%,a\\\\b,%' ESCAPE '\\'"},
        {"kinds in order", [](Query& q) { q.HasCollageBackground().HasCollageFrame().HasFrame().HasTextArt(); },
         where + "hasTextArt = 1  AND hasFrame = 1  AND hasCollageFrame = 1  AND hasCollageBg = 1 "},
        {"carried only", [](Query& q) { q.NewInstalled().NewCategory().ShuffleResults().SetShuffleOffset(3).OrderByRule(Query::OrderBy::NONE); }, all},
    };
    for (const Case& c : cases) {
        // Filters add up on a query object, so each case needs a new one.
        const auto query = Query::Instance();
        c.build(*query);
        EXPECT_EQ(ShopDAO::GetQuery(*query), c.text) << c.name;
    }
}

// Three items meet each filter, so a row shows what the filter lets through as well as what it
// rejects.
TEST(ShopPackageQueryInMemory, TestsTheItemAgainstEachFilter)
{
    const auto clipart = Item("u1", R"({"has_clipart": true})", QStringList{"x", "y"}, QStringList{"k"}, true);
    // This item has no tags, no keywords and is not installed, so a tag or keyword filter has to
    // cope with an unset list and reject it.
    const auto frame = Item("u2", R"({"has_frame": true, "has_clipart": false})");
    // One tag that is the empty string. HasTag("") accepts this item and rejects the other two,
    // whereas the select text drops an empty tag altogether.
    const auto emptyTag = Item("u3", "{}", QStringList{""});
    struct Case {
        const char* name;
        std::function<void(Query&)> build;
        bool clipartPasses, framePasses, emptyTagPasses;
    };
    // Installed(false) lets the installed clipart through, and an empty uid list lets all three
    // items through. In the select text the same calls give "installed = 0" and "IN ()", which do
    // restrict the rows. CollageGrid adds no filter here, and CommentsSticker acts as the clipart
    // filter.
    const Case cases[] = {
        {"no filter", [](Query&) {}, true, true, true},
        {"clipart", [](Query& q) { q.HasClipart(); }, true, false, false},
        {"comments sticker is clipart", [](Query& q) { q.HasItemOfType(ItemType::CommentsSticker); }, true, false, false},
        {"frame", [](Query& q) { q.HasItemOfType(ItemType::Frame); }, false, true, false},
        {"collage grid changes nothing", [](Query& q) { q.HasItemOfType(ItemType::CollageGrid); }, true, true, true},
        {"installed", [](Query& q) { q.Installed(true); }, true, false, false},
        {"not installed is not tested", [](Query& q) { q.Installed(false); }, true, true, true},
        {"tag", [](Query& q) { q.HasTag("y"); }, true, false, false},
        {"tag letter case counts", [](Query& q) { q.HasTag("Y"); }, false, false, false},
        {"empty tag demands an empty element", [](Query& q) { q.HasTag(""); }, false, false, true},
        {"keyword", [](Query& q) { q.HasKeyWord("k"); }, true, false, false},
        {"uids", [](Query& q) { q.SetShopItemUIDs(QStringList{"u2", "u3"}); }, false, true, true},
        {"empty uid list is not tested", [](Query& q) { q.SetShopItemUIDs(QStringList{}); }, true, true, true},
    };
    for (const Case& c : cases) {
        const auto query = Query::Instance();
        c.build(*query);
        EXPECT_EQ(query->CheckShopItem(*clipart), c.clipartPasses) << c.name;
        EXPECT_EQ(query->CheckShopItem(*frame), c.framePasses) << c.name;
        EXPECT_EQ(query->CheckShopItem(*emptyTag), c.emptyTagPasses) << c.name;
    }
}

TEST(ShopPackageQueryLifecycle, DefaultsInstancesAndCopies)
{
    const auto query = Query::Instance();
    EXPECT_EQ(query->GetOrder(), Query::OrderBy::CREATED_DATE_ASC);
    // The shuffle setting starts as a definite false, unlike the flag and tag filters, which start
    // unset and so add no condition.
    EXPECT_EQ(query->ShouldShuffleResults(), std::optional<bool>(false));
    EXPECT_FALSE(query->GetHasClipart().has_value());
    EXPECT_FALSE(query->GetTag().has_value());
    // Both objects are alive during the comparison, so unequal pointers really mean two separate
    // queries and not a reused address.
    EXPECT_NE(Query::Instance(), Query::Instance());

    // Only 0 and 1 are shown to map to a value; 2 gives no value instead of counting as true.
    EXPECT_EQ(Query::ConvertToBoolean(0), std::optional<bool>(false));
    EXPECT_EQ(Query::ConvertToBoolean(1), std::optional<bool>(true));
    EXPECT_FALSE(Query::ConvertToBoolean(2).has_value());

    // The copy takes over the clipart flag but owns its uid list: setting "b" on it leaves "a" in
    // the query it came from.
    query->SetShopItemUIDs(QStringList{"a"}).HasClipart();
    const auto copy = query->Copy();
    copy->SetShopItemUIDs(QStringList{"b"});
    EXPECT_EQ(*query->GetShopItemUIDs(), QStringList{"a"});
    EXPECT_EQ(copy->GetHasClipart(), std::optional<bool>(true));
}

} // namespace
} // namespace Quorbel
