// The chooser menu's item model: the settings marker's two visibilities and
// the notifications each setter sends.
#include <gtest/gtest.h>

#include "effects/menu/MyItem.h"
#include "effects/menu/USMyModel.h"

#include <functional>

namespace Quorbel::Editor::Mask::ChooserMenuUserControl {
namespace {

using Platform::Visibility;

// Drives one bare MyItem at a time through its setters and checks what it derives and announces.
// The stored visibility and the selected flag decide together what HasSettings answers, and
// SettingsVisiblity comes out as its opposite. The other tests pin the starting values and the
// names a subscriber hears, in order; USMyModel is checked once for its title.
TEST(MyItemSettingsMarker, HasSettingsShowsOnlyOnTheSelectedEntryWithSettings)
{
    struct Case {
        bool selected;
        Visibility stored;
        Visibility hasSettings;
        Visibility settingsVisiblity;
    };
    // These four rows are the whole table of flag and stored value. HasSettings is Visible only
    // for a selected entry that stores Visible; a selected entry that stores Collapsed still reads
    // Collapsed, with SettingsVisiblity Visible.
    const Case cases[] = {
        {false, Visibility::Visible, Visibility::Collapsed, Visibility::Visible},
        {true, Visibility::Visible, Visibility::Visible, Visibility::Collapsed},
        {false, Visibility::Collapsed, Visibility::Collapsed, Visibility::Visible},
        {true, Visibility::Collapsed, Visibility::Collapsed, Visibility::Visible},
    };
    for (const Case& c : cases) {
        MyItem item;
        item.SetHasSettings(c.stored);
        item.SetSelected(c.selected);
        EXPECT_EQ(item.HasSettings(), c.hasSettings) << "selected " << c.selected;
        EXPECT_EQ(item.SettingsVisiblity(), c.settingsVisiblity) << "selected " << c.selected;
    }
}

TEST(MyItemSettingsMarker, ANewEntryHasSettingsButShowsNoMarker)
{
    const MyItem item;
    // An unselected entry reads Collapsed whatever it stores, so this line alone does not tell the
    // stored starting value.
    EXPECT_EQ(item.HasSettings(), Visibility::Collapsed);
    EXPECT_EQ(item.SettingsVisiblity(), Visibility::Visible);
    EXPECT_EQ(item.NewFeatureVisibility(), Visibility::Collapsed);
    EXPECT_EQ(item.Index(), 0);
    EXPECT_EQ(item.BorderBrush(), QColor(Qt::white));
    EXPECT_EQ(item.BorderThikness(), QMarginsF(1, 1, 1, 1));
}

TEST(MyItemNotifications, EverySetAnnouncesItsNamesEvenWithoutAChange)
{
    struct Case {
        const char* setter;
        std::function<void(MyItem&)> set;
        QStringList names;
    };
    // Index 0, the white brush, margins of 1 and Collapsed are the starting values the test above
    // pins, so a setter that returned early on an equal value would leave heard empty and fail its
    // row.
    const Case cases[] = {
        {"Text", [](MyItem& i) { i.SetText(QString()); }, {"Text"}},
        {"ImageSource", [](MyItem& i) { i.SetImageSource(QImage()); }, {"ImageSource"}},
        {"Index", [](MyItem& i) { i.SetIndex(0); }, {"Index"}},
        {"BorderBrush", [](MyItem& i) { i.SetBorderBrush(Qt::white); }, {"BorderBrush"}},
        {"BorderThikness", [](MyItem& i) { i.SetBorderThikness({1, 1, 1, 1}); }, {"BorderThikness"}},
        {"NewFeatureVisibility", [](MyItem& i) { i.SetNewFeatureVisibility(Visibility::Collapsed); },
         {"NewFeatureVisibility"}},
        {"HasSettings", [](MyItem& i) { i.SetHasSettings(Visibility::Visible); }, {"HasSettings", "SettingsVisiblity"}},
        // Selected announces what follows from it, never itself.
        {"Selected", [](MyItem& i) { i.SetSelected(false); }, {"HasSettings", "SettingsVisiblity"}},
    };
    for (const Case& c : cases) {
        MyItem item;
        QStringList heard;
        item.SubscribePropertyChanged([&](const QString& name) { heard.append(name); });
        c.set(item);
        // Compares the whole list, so a repeated, extra or reordered name fails too.
        EXPECT_EQ(heard, c.names) << c.setter;
    }

    USMyModel category;
    QStringList heard;
    category.SubscribePropertyChanged([&](const QString& name) { heard.append(name); });
    category.SetMenuItemText(QString());
    EXPECT_EQ(heard, QStringList{"MenuItemText"});
}

}  // namespace
}  // namespace Quorbel::Editor::Mask::ChooserMenuUserControl
