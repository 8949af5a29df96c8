/*
 * Follows colour lists from storage to the chooser: each step stores a list with StorageManager,
 * then reads it back under the same key through GetColorfillBackgrounds. The steps of the test
 * share the stored value, so their order matters: the first read expects nothing stored yet.
 */
#include "resources/ColorCategory.h"
#include "resources/LocalResourceManager.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "core/json/QStringJson.h"
#include "foundation/storage/StorageManager.h"

#include <gtest/gtest.h>

namespace Quorbel::Resources {
namespace {

using Testing::Settle;

// Waits for the read to finish; a null category is reported as a failure and read as an empty
// list, so the caller's comparison still runs.
QStringList Colours(const QString& key)
{
    auto reading = LocalResourceManager::Instance().GetColorfillBackgrounds(key);
    const std::shared_ptr<ColorCategory> category = Settle(reading).Value();
    EXPECT_TRUE(category);
    return category ? category->lstColors : QStringList();
}

TEST(LocalResourceManagerColors, StoredColoursComeFirstLastPickedFirstWithoutRepeatingAFillColour)
{
    const QStringList fill{"#FF3591", "#CE1E72", "#00C4F5", "#0370C9", "#004177",
                           "#7852A2", "#F73838", "#BADE29", "#FFCE02"};
    EXPECT_EQ(LocalResourceManager::FillColors, fill);
    EXPECT_EQ(Colours(QStringLiteral("recentColors")), fill);

    // Reversed, this is #FFFFFF, #FF3591, #000000; #FF3591 is already a fill colour and drops out,
    // which leaves two colours before the fill.
    auto storing = StorageManager<QStringList>::Instance().SetValue(QStringLiteral("recentColors"),
                                                                   QStringList{"#000000", "#FF3591", "#FFFFFF"});
    ASSERT_TRUE(Settle(storing).IsCompletedSuccessfully());
    EXPECT_EQ(Colours(QStringLiteral("recentColors")), QStringList({"#FFFFFF", "#000000"}) + fill);

    // What the chooser stores back (its whole list, with a new colour at the
    // end) reads the same way, each colour once.
    auto restoring = StorageManager<QStringList>::Instance().SetValue(
        QStringLiteral("recentColors"), QStringList({"#FFFFFF", "#000000"}) + fill + QStringList{"#FF00FF00"});
    ASSERT_TRUE(Settle(restoring).IsCompletedSuccessfully());
    EXPECT_EQ(Colours(QStringLiteral("recentColors")), QStringList({"#FF00FF00", "#000000", "#FFFFFF"}) + fill);

    // A stored but empty list adds nothing, so the fill colours stand alone, as with a key never
    // stored.
    auto emptying = StorageManager<QStringList>::Instance().SetValue(QStringLiteral("other"), QStringList{});
    ASSERT_TRUE(Settle(emptying).IsCompletedSuccessfully());
    EXPECT_EQ(Colours(QStringLiteral("other")), fill);
}

} // namespace
} // namespace Quorbel::Resources
