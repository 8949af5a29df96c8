#include "controls/colors/ColorsGrid.h"
#include "controls/colors/ColorSpokenName.h"
#include "controls/colors/ColorsListControl.h"
#include "foundation/settings/LocalStorageManager.h"
#include "texts/AppResources.h"

#include <QListWidget>

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace Quorbel::ColorPicker {
namespace {

QStringList Stored()
{
    std::vector<std::string> texts;
    LocalStorageManager::TryGetValue(ColorsGrid::SettingKey, texts, true);
    QStringList list;
    for (const std::string& t : texts)
        list.append(QString::fromStdString(t));
    return list;
}

TEST(ColorsGridTest, FreshInstallStoresTheDefaultsAndUserColoursRoundTrip)
{
    ASSERT_FALSE(LocalStorageManager::ContainsKey(ColorsGrid::SettingKey));
    ColorsGrid grid;
    ASSERT_EQ(Stored().size(), 42);
    EXPECT_EQ(Stored(), ColorsGrid::DefaultColors());
    EXPECT_EQ(Stored().at(14), "#4000ff");
    EXPECT_EQ(Stored().at(15), ColorsGrid::EmptySlot);

    std::vector<Color> picked;
    QObject::connect(&grid, &ColorsGrid::onChanged, [&](Color c) { picked.push_back(c); });
    grid.cp = Color::FromArgb(128, 18, 171, 255); // the alpha is not kept
    grid.gr_ItemClick(20);
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(Stored().at(20), "#12ABFF");
    grid.gr_ItemClick(20);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked.back(), Color::FromArgb(255, 18, 171, 255));

    // A new grid reads what the last one stored; emptying keeps the length.
    ColorsGrid next;
    EXPECT_EQ(next.ColorsList().at(20), "#12ABFF");
    next.cp = Color::FromArgb(255, 18, 171, 255);
    next.gr_ItemClick(30);
    next.DeleteSwatch("#12ABFF");
    EXPECT_EQ(Stored().at(20), ColorsGrid::EmptySlot);
    EXPECT_EQ(Stored().at(30), "#12ABFF");
    next.DeleteSwatch("#000000");
    EXPECT_EQ(Stored().at(0), ColorsGrid::EmptySlot);
    EXPECT_EQ(Stored().size(), 42);
    next.DeleteSwatch("#abcdef"); // not in the list: nothing changes
    EXPECT_EQ(Stored().size(), 42);
}

TEST(ColorsGridTest, EverySwatchIsNamedByItsColourAndAnEmptySlotByWhatItDoes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"#ffffff", "White #FFFFFF"}, {"#9e9e9e", "Gray #9E9E9E"},   {"#000000", "Black #000000"},
        {"#ff5252", "Red #FF5252"},   {"#ffc9c9", "Pink #FFC9C9"},   {"#ff3d00", "Orange #FF3D00"},
        {"#795548", "Brown #795548"}, {"#ffd740", "Yellow #FFD740"}, {"#c6ff00", "Green #C6FF00"},
        {"#64ffda", "Turquoise #64FFDA"}, {"#0091ea", "Blue #0091EA"}, {"#aa00ff", "Purple #AA00FF"},
        {"#f50057", "Pink #F50057"},
    };
    for (const auto& [hex, name] : cases)
        EXPECT_EQ(ColorSpokenName(QColor(QString::fromLatin1(hex))), QString::fromUtf8(name)) << hex;

    // The grid's swatches and the colour list's, each named, none alike.
    ColorsGrid grid;
    Controls::ColorsListControl list;
    for (QListWidget* const view : {grid.findChild<QListWidget*>(), list.findChild<QListWidget*>()}) {
        ASSERT_TRUE(view);
        QStringList names;
        for (int row = 0; row < view->count(); ++row) {
            const QString text = view->item(row)->data(Qt::UserRole).toString();
            const QString named = view->item(row)->data(Qt::AccessibleTextRole).toString();
            EXPECT_FALSE(named.isEmpty()) << row;
            if (text == ColorsGrid::EmptySlot)
                EXPECT_EQ(named, AppResources::colors_empty_slot());
            else
                names << named;
        }
        EXPECT_EQ(names.removeDuplicates(), 0) << names.join(", ").toStdString();
    }
    // A colour kept in an empty slot is named by its colour from then on.
    grid.cp = Color::FromArgb(255, 18, 171, 255);
    grid.gr_ItemClick(15);
    EXPECT_EQ(grid.findChild<QListWidget*>()->item(15)->data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("Blue #12ABFF"));
}

TEST(ColorsGridTest, DamagedOrOddStoredListsAndDroppedText)
{
    struct Case {
        const char* name;
        QString stored;
        int expectedSize;
    } const cases[] = {
        {"not JSON", QStringLiteral("{[oops"), 42},
        {"numbers", QStringLiteral("[1,2,3]"), 42},
        {"an object", QStringLiteral("{\"a\":\"#000000\"}"), 42},
        {"a longer list", QStringLiteral("[") + QStringLiteral("\"#00FFFFFF\",").repeated(44) + "\"#010203\"]", 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalStorageManager::SetValue(ColorsGrid::SettingKey, SettingValue(c.stored));
        const ColorsGrid grid;
        EXPECT_EQ(grid.ColorsList().size(), c.expectedSize);
    }

    LocalStorageManager::RemoveValue(ColorsGrid::SettingKey);
    ColorsGrid grid;
    // Only the lines that are colours join, white space trimmed.
    // Another line would be a swatch that shows no colour and picks none.
    EXPECT_EQ(grid.DropText(QStringLiteral("  #a1b2c3 \r\nrm -rf /\nffeedd\n#12\n")), 2);
    ASSERT_EQ(grid.ColorsList().size(), 44);
    EXPECT_EQ(grid.ColorsList().at(42), "#A1B2C3");
    EXPECT_EQ(grid.ColorsList().at(43), "#FFEEDD");
    // Stored at once: the dropped colours are still there when the picker opens next.
    EXPECT_EQ(Stored().size(), 44);
    // The palette is bounded: a large drop cannot grow the stored setting without end.
    QString many;
    for (int i = 0; i < 200; ++i)
        many += QStringLiteral("#%1\n").arg(i, 6, 16, QLatin1Char('0'));
    grid.DropText(many);
    EXPECT_EQ(grid.ColorsList().size(), ColorsGrid::MaxSwatches);
    // A swatch whose text is not a colour picks nothing.
    std::vector<Color> picked;
    QObject::connect(&grid, &ColorsGrid::onChanged, [&](Color c) { picked.push_back(c); });
    grid.gr_ItemClick(-1);
    grid.gr_ItemClick(10'000);
    EXPECT_TRUE(picked.empty());
}

TEST(ColorsGridTest, HexToColor)
{
    EXPECT_EQ(ColorsGrid::HexToColor("99000000"), Color::FromArgb(0x99, 0, 0, 0));
    EXPECT_EQ(ColorsGrid::HexToColor("ff12abFF"), Color::FromArgb(255, 0x12, 0xab, 0xff));
    EXPECT_THROW(ColorsGrid::HexToColor("#9900000"), std::invalid_argument);
    EXPECT_THROW(ColorsGrid::HexToColor("zz000000"), std::invalid_argument);
}

} // namespace
} // namespace Quorbel::ColorPicker
