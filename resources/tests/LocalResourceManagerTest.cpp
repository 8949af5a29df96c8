/*
 * Exercises the list reader on small JSON files that the tests write themselves. WriteList puts a
 * file where the package address of a list leads, and Read fetches it back through
 * LocalResourceManager as categories, so a test must write its list before reading it. Between
 * them the tests cover both list shapes, the numbering of items, empty lists, and input that must
 * fail the read.
 */
#include "resources/EditionsDetailsManager.h"
#include "resources/LocalResourceManager.h"

#include "core/json/JsonReadException.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace Quorbel::Resources {
namespace {

using Testing::Settle;

// Writes a list into the package folder of the running test.
void WriteList(const QString& name, const QByteArray& text)
{
    const QString folder = Testing::CurrentQuorbelHome() + QStringLiteral("/assets/Assets/jsons");
    // A failed assertion here leaves only this helper; the calling test goes on and then fails at
    // its read.
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + u'/' + name + QStringLiteral(".json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

Categories Read(ItemType type)
{
    const auto outcome = Settle(LocalResourceManager::Instance().GetEditionCategoriesAsync(type));
    EXPECT_TRUE(outcome.IsCompletedSuccessfully());
    // The expectation above doesn't end the function, so this return keeps Value() from being
    // asked of a read that didn't complete.
    if (!outcome.IsCompletedSuccessfully())
        return {};
    EXPECT_TRUE(outcome.Value().has_value());
    return outcome.Value().value_or(Categories{});
}

TEST(LocalResourceManager, NamesOneListPerKindAndNoneForCommentStickers)
{
    // An empty name marks a kind that has no list.
    const std::pair<ItemType, const char*> table[] = {
        {ItemType::Clipart, "cliparts"},        {ItemType::Frame, "frames"},
        {ItemType::Background, "backgrounds"},  {ItemType::CollageFrame, "collage_frames"},
        {ItemType::CollageGrid, "collage_meta"}, {ItemType::TextArt, "font"},
        {ItemType::LensFlare, "lens_flares"},   {ItemType::DrawBackground, "draw_bg"},
        {ItemType::Mask, "mask"},               {ItemType::ShapeMask, "shape"},
        {ItemType::CommentsSticker, ""},
    };
    for (const auto& [type, name] : table)
        EXPECT_EQ(LocalResourceManager::GetJsonFileName(type), QString::fromLatin1(name));
    // No file exists at all: a kind without a list must not look for one.
    const auto outcome = Settle(LocalResourceManager::Instance().GetEditionCategoriesAsync(ItemType::CommentsSticker));
    ASSERT_TRUE(outcome.IsCompletedSuccessfully());
    // No value means "this kind has no list", which differs from a list that was read and is
    // empty.
    EXPECT_FALSE(outcome.Value().has_value());
}

TEST(LocalResourceManager, ReadsCategoriesNumbersTheirItemsAndNeverCountsThemAsShopItems)
{
    // The first category mixes known and unknown members, the second has only a name, so one read
    // shows both what is ignored and what is defaulted.
    WriteList("shape", R"([
      {"name": "Hearts", "category": "hearts", "category_icon": "ic_hearts.png", "is_local": true,
       "future_member": [1, 2],
       "items": [{"name": "a", "type": 9}, {"name": "b", "detailId": "x", "resource_url": "ms-appx:///Assets/b.svg"},
                 {"name": "c", "unknown": {"deep": true}}]},
      {"name": "Plain"}
    ])");
    const Categories categories = Read(ItemType::ShapeMask);
    ASSERT_EQ(categories.size(), 2);
    const Category& hearts = *categories[0];
    EXPECT_EQ(hearts.name, "Hearts");
    EXPECT_EQ(hearts.category_icon, "ic_hearts.png");
    EXPECT_TRUE(hearts.is_local);
    EXPECT_EQ(hearts.type, ItemType::ShapeMask);
    ASSERT_EQ(hearts.items.size(), 3);
    // "detailId" is no JSON member: every item gets a number after the key.
    QStringList ids;
    for (const auto& item : hearts.items)
        ids << item->DetailId();
    // The id is the category key followed by the item's position from zero. The "x" given for the
    // second item is ignored, hence "hearts1".
    EXPECT_EQ(ids, (QStringList{"hearts0", "hearts1", "hearts2"}));
    // Absent members keep their defaults.
    EXPECT_EQ(hearts.items[2]->type, ItemType::Clipart);
    EXPECT_TRUE(hearts.items[2]->icon().isNull());
    EXPECT_EQ(hearts.items[2]->width, 0);
    // A packaged item is fetched by its address, with or without one.
    for (const auto& item : hearts.items)
        EXPECT_FALSE(item->IsFromShop()) << item->name.toStdString();
    const Category& plain = *categories[1];
    EXPECT_TRUE(plain.items.isEmpty());
    // Null rather than empty, because the member is absent from the JSON.
    EXPECT_TRUE(plain.category.isNull());
    EXPECT_FALSE(plain.is_local);
}

TEST(LocalResourceManager, ItemListsBecomeOneUnnamedCategoryNumberedFromZero)
{
    WriteList("backgrounds", R"([{"name": "paper", "type": 2, "fill_type": "tile"}, {"name": "sand"}, {"name": "sky"}])");
    const Categories categories = Read(ItemType::Background);
    ASSERT_EQ(categories.size(), 1);
    const Category& only = *categories[0];
    // An item list has no category of its own to describe, so the wrapper's texts stay null. With
    // a null key the ids are the bare positions "0", "1" and "2".
    EXPECT_TRUE(only.name.isNull());
    EXPECT_TRUE(only.category.isNull());
    EXPECT_TRUE(only.category_icon.isNull());
    EXPECT_EQ(only.type, ItemType::Background);
    ASSERT_EQ(only.items.size(), 3);
    EXPECT_EQ(only.items[0]->DetailId(), "0");
    EXPECT_EQ(only.items[1]->DetailId(), "1");
    EXPECT_EQ(only.items[2]->DetailId(), "2");
    EXPECT_EQ(only.items[0]->fill_type, "tile");

    WriteList("lens_flares", R"([{"name": "sun"}])");
    const auto flares = Settle(EditionsDetailsManager::Instance().GetLensFalres());
    ASSERT_TRUE(flares.IsCompletedSuccessfully());
    ASSERT_EQ(flares.Value()->size(), 1);
    // The JSON gives no type, so the kind must come from GetLensFalres. Items read as part of a
    // category keep the default kind instead, as the shape test shows.
    EXPECT_EQ(flares.Value()->at(0)->type, ItemType::LensFlare);
}

TEST(LocalResourceManager, AnEmptyListIsAnEmptyCollection)
{
    // The two kinds differ here: frames is a list of categories, so nothing remains, while draw_bg
    // is a list of items, whose one wrapping category exists even without items.
    WriteList("frames", "[]");
    WriteList("draw_bg", "[]");
    EXPECT_TRUE(Read(ItemType::Frame).isEmpty());
    const Categories draw = Read(ItemType::DrawBackground);
    ASSERT_EQ(draw.size(), 1);
    EXPECT_TRUE(draw[0]->items.isEmpty());
}

TEST(LocalResourceManager, ADamagedOrMissingListFailsTheRead)
{
    // Each pair is a label for the trace and a text that breaks one rule: syntax, the outer array,
    // the inner array, null entries at either level, or the range of the kind number.
    const std::pair<const char*, const char*> damaged[] = {
        {"not json", "[{"},
        {"an object for an array", R"({"name": "x"})"},
        {"an item list for categories", R"([{"items": {"name": "x"}}])"},
        {"a null category", "[null]"},
        {"a null item", R"([{"category": "k", "items": [null]}])"},
        {"an unknown kind", R"([{"items": [{"type": 99}]}])"},
    };
    for (const auto& [what, text] : damaged) {
        SCOPED_TRACE(what);
        // Opening for writing truncates the file, so each round leaves only its own text behind.
        WriteList("cliparts", text);
        const auto outcome = Settle(LocalResourceManager::Instance().GetEditionCategoriesAsync(ItemType::Clipart));
        ASSERT_TRUE(outcome.IsFaulted());
        try {
            // The outcome holds the exception as a pointer; rethrowing it is the way to check its
            // type and the address it carries.
            std::rethrow_exception(outcome.Exception());
        } catch (const JsonReadException& ex) {
            EXPECT_EQ(ex.Path(), "ms-appx:///Assets/jsons/cliparts.json");
        } catch (...) {
            ADD_FAILURE() << "not a JsonReadException";
        }
    }
    // This test writes no mask list. The kind has a list name, so the absent file is a failure and
    // not an empty result.
    const auto missing = Settle(LocalResourceManager::Instance().GetEditionCategoriesAsync(ItemType::Mask));
    EXPECT_TRUE(missing.IsFaulted());
}

} // namespace
} // namespace Quorbel::Resources
