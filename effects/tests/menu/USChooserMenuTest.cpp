// The chooser menu control: what a tap on a category or an entry, a second
// tap, the keyboard and a choice made from code announce, and the fold-out
// categories panel.
#include <gtest/gtest.h>

#include "controls/badges/NewFeature.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "effects/menu/ChooserFoldPanel.h"
#include "effects/menu/USChooserMenu.h"
#include "effects/tests/menu/MenuTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>

#include <memory>
#include <vector>

namespace Quorbel::Editor::Mask::ChooserMenuUserControl {
namespace {

using Args = USChooserMenu::EffectChooserEventArgs;
using Platform::Visibility;

// Builds small categories of numbered entries and drives a real USChooserMenu over them with
// clicks, key presses and SetSelectedItemState. The fixture lays the menu as a strip along the
// bottom of a window and, once Listen is called, records the {category, entry} pairs it announces;
// entry -1 means a category alone. Tests compare those records with the menu's indices and with
// the Selected flags of the entries. When Listen is called matters, because a choice made with no
// listener leaves the flags unset.
std::shared_ptr<USMyModel> Category(const QString& title, int count, int newItems = 0)
{
    auto category = std::make_shared<USMyModel>();
    category->SetMenuItemText(title);
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<MyItem>();
        item->SetText(title + QString::number(i));
        item->SetIndex(i);
        // The first newItems entries are marked new: Category("Fresh", 3, 2) marks entries 0 and 1
        // and leaves entry 2 as it was built.
        if (i < newItems)
            item->SetNewFeatureVisibility(Visibility::Visible);
        category->Items.push_back(std::move(item));
    }
    return category;
}

// The window owns the menu through Qt's parent link, so the raw pointer is never deleted here. A
// new fixture is built for each test, so records start empty.
class ChooserMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(900, 800);
        menu = new USChooserMenu(&window);
        menu->setGeometry(0, 700, 900, 100);
        // The counts 5, 4 and 6 differ, so the list's row count tells which category is shown.
        // They are filled in before OnNavigatedTo, which shows the first one.
        menu->MyItems() = {Category("One", 5), Category("Two", 4), Category("Three", 6)};
        window.show();
        menu->OnNavigatedTo();
    }

    // Both connections use the menu as their context object, which lets a test drop them together
    // with one disconnect. A second call without that would record each signal twice.
    void Listen()
    {
        QObject::connect(menu, &USChooserMenu::ItemSelected, menu,
                         [this](QObject*, const Args& e) { selected.push_back(e); });
        QObject::connect(menu, &USChooserMenu::SettingsClick, menu, [this](QObject*) { ++settingsClicks; });
    }

    void ClickEntry(int row)
    {
        Tests::ClickListRow(menu->panelOfListbox, row);
    }

    void Key(int key)
    {
        // Only the press is sent, and to the list itself, not its viewport. sendEvent returns
        // after it is handled, so checks can follow at once.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(menu->panelOfListbox, &press);
    }

    QAbstractButton* CategoryButton(int i)
    {
        return menu->PanelEffectCategories->findChild<QAbstractButton*>(QStringLiteral("category_%1").arg(i));
    }

    std::vector<bool> SelectedFlags(int category)
    {
        // Gives the flags of the whole category, so an old mark left beside the new one shows up.
        std::vector<bool> flags;
        for (const auto& item : menu->MyItems()[std::size_t(category)]->Items)
            flags.push_back(item->Selected());
        return flags;
    }

    QWidget window;
    USChooserMenu* menu = nullptr;
    std::vector<Args> selected;
    int settingsClicks = 0;
};

TEST_F(ChooserMenu, ACategoryButtonShowsItsEntriesAndAnnouncesTheCategoryAlone)
{
    EXPECT_EQ(menu->panelOfListbox->model()->rowCount(), 5) << "the first category shows at first";
    Listen();
    CategoryButton(2)->click();
    // Comparing the whole vector also proves that nothing else was announced, such as the
    // category's first entry.
    EXPECT_EQ(selected, (std::vector<Args>{{2, -1}}));
    EXPECT_EQ(menu->MenuItemIndex(), 2);
    EXPECT_EQ(menu->panelOfListbox->model()->rowCount(), 6);
    EXPECT_EQ(menu->SelectedIndex(), -1);
}

TEST_F(ChooserMenu, ATapChoosesAnEntryAndASecondTapAsksForItsSettings)
{
    Listen();
    ClickEntry(3);
    EXPECT_EQ(selected, (std::vector<Args>{{0, 3}}));
    EXPECT_EQ(SelectedFlags(0), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(settingsClicks, 0);

    // The entry is already the chosen one, so the tap goes to SettingsClick and the list of
    // choices stays at one.
    ClickEntry(3);
    EXPECT_EQ(selected.size(), 1u) << "the same entry again is no new choice";
    EXPECT_EQ(settingsClicks, 1);

    ClickEntry(1);
    EXPECT_EQ(selected.back(), (Args{0, 1}));
    EXPECT_EQ(settingsClicks, 1);
    EXPECT_EQ(SelectedFlags(0), (std::vector<bool>{false, true, false, false, false}));
}

TEST_F(ChooserMenu, WithoutAListenerAChoiceLeavesTheSelectionMarkersAlone)
{
    // Listen is left out on purpose: the same tap after Listen would set flag 2.
    ClickEntry(2);
    EXPECT_EQ(SelectedFlags(0), (std::vector<bool>(5, false)));
}

TEST_F(ChooserMenu, ArrowKeysMoveQuietlyAndEnterAnnouncesOnce)
{
    Listen();
    // Starts from row 1, so the Right key must end on row 2. The tap's own record is then cleared.
    ClickEntry(1);
    selected.clear();
    Key(Qt::Key_Right);
    EXPECT_EQ(menu->SelectedIndex(), 2);
    EXPECT_TRUE(selected.empty()) << "a key move is swallowed";
    Key(Qt::Key_Return);
    EXPECT_EQ(selected, (std::vector<Args>{{0, 2}}));
    Key(Qt::Key_Return);
    EXPECT_EQ(selected.size(), 1u) << "a second Enter with no other key between";

    // A key that moves nothing must not swallow the next tap.
    Key(Qt::Key_Shift);
    ClickEntry(4);
    EXPECT_EQ(selected.back(), (Args{0, 4}));
}

// However many handlers the choice runs on its way, a choice made from code
// is announced exactly once, so a host that drops choices while it handles
// one never loses it.
TEST_F(ChooserMenu, AChoiceFromCodeIsAnnouncedExactlyOnce)
{
    struct Case {
        const char* state;
        int firstCategory;
        int firstEntry;
        int entry;
        int category;
    };
    // Columns are firstCategory, firstEntry, entry, category, while SetSelectedItemState takes the
    // entry first. The first row starts at category 0 with no entry and then chooses entry 3 of
    // category 2.
    const Case cases[] = {
        {"another category, an entry", 0, -1, 3, 2},
        {"the shown category, an entry", 0, -1, 2, 0},
        {"the entry already chosen", 1, 2, 2, 1},
        {"a category alone, after an entry", 1, 2, -1, 1},
        {"another category alone", 0, 1, -1, 2},
    };
    for (const Case& c : cases) {
        // Made before Listen, so the starting state is not recorded as a choice.
        menu->SetSelectedItemState(c.firstEntry, c.firstCategory);
        Listen();
        menu->SetSelectedItemState(c.entry, c.category);
        EXPECT_EQ(selected, (std::vector<Args>{{c.category, c.entry}})) << c.state;
        EXPECT_EQ(menu->MenuItemIndex(), c.category) << c.state;
        EXPECT_EQ(menu->SelectedIndex(), c.entry) << c.state;
        std::vector<bool> flags(menu->MyItems()[std::size_t(c.category)]->Items.size(), false);
        if (c.entry >= 0)
            flags[std::size_t(c.entry)] = true;
        EXPECT_EQ(SelectedFlags(c.category), flags) << c.state;
        // Drops this round's connections; otherwise the next Listen would add to them and each
        // choice would count twice.
        QObject::disconnect(menu, nullptr, menu, nullptr);
        selected.clear();
    }
}

TEST_F(ChooserMenu, AChoiceOfAnEntryOrCategoryTheMenuLacksIsRefusedAndChangesNothing)
{
    menu->SetSelectedItemState(1, 1);
    Listen();
    // Categories run from 0 to 2, entries of category 1 from 0 to 3, and -1 is the lowest entry
    // taken, so 3, 4 and -2 each lie just outside.
    EXPECT_THROW(menu->SetSelectedItemState(0, 3), std::out_of_range);
    EXPECT_THROW(menu->SetSelectedItemState(4, 1), std::out_of_range);
    EXPECT_THROW(menu->SetSelectedItemState(-2, 0), std::out_of_range);
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(menu->MenuItemIndex(), 1);
    EXPECT_EQ(menu->SelectedIndex(), 1);
}

TEST(ChooserMenuBadges, ACategoryWithNewEntriesCarriesOneBadge)
{
    USChooserMenu menu;
    menu.MyItems() = {Category("Plain", 3), Category("Fresh", 3, 2)};
    menu.OnNavigatedTo();
    const auto badges = [&](int i) {
        auto* button = menu.PanelEffectCategories->findChild<QAbstractButton*>(QStringLiteral("category_%1").arg(i));
        return button->findChildren<NewFeature*>().size();
    };
    EXPECT_EQ(badges(0), 0);
    // Two entries of "Fresh" are new, yet its button carries one badge, not one for each.
    EXPECT_EQ(badges(1), 1);
}

TEST_F(ChooserMenu, TheCategoriesPanelFoldsOpenUnderTheWindowHeightAndClosedAway)
{
    // Set-up showed the first category, which opens the panel.
    ASSERT_TRUE(menu->IsPanelOpen());
    ASSERT_TRUE(Testing::PumpUntil([&] { return menu->CategoriesScroll->maximumHeight() == 800 - 200; }))
        << "after the opening animation the categories fit under the window";
    EXPECT_EQ(menu->underPanel->Scale(), 1.0);
    EXPECT_EQ(menu->underPanel->parentWidget(), &window) << "the panel opens over the page, not inside the strip";

    // Only the width changes, which is enough for a resize event. The limit goes from 600 to 650,
    // so the new value proves that the handler ran.
    menu->resize(880, 100);
    EXPECT_EQ(menu->CategoriesScroll->maximumHeight(), 800 - 150);

    // The panel lies on the window: it goes and comes back with its menu.
    menu->hide();
    EXPECT_TRUE(menu->underPanel->isHidden());
    menu->show();
    EXPECT_TRUE(menu->underPanel->isVisible());

    menu->buttonPanelManager->click();
    // The open flag drops at the click while the panel is still folding, so its hiding has to be
    // waited for.
    EXPECT_FALSE(menu->IsPanelOpen());
    ASSERT_TRUE(Testing::PumpUntil([&] { return menu->underPanel->isHidden(); }));
    menu->resize(860, 100);
    EXPECT_EQ(menu->CategoriesScroll->maximumHeight(), 800 - 150) << "a closed panel ignores resizing";

    // The panel's next opening closes again with the next entry chosen.
    menu->buttonPanelManager->click();
    EXPECT_TRUE(menu->IsPanelOpen());
    ClickEntry(0);
    EXPECT_FALSE(menu->IsPanelOpen());

    // A menu that keeps its panel leaves it shown, folded to nothing.
    menu->HidesUnderPanelWhenClosed = false;
    menu->buttonPanelManager->click();
    ASSERT_TRUE(Testing::PumpUntil([&] { return menu->underPanel->Scale() == 1.0; }));
    menu->buttonPanelManager->click();
    ASSERT_TRUE(Testing::PumpUntil([&] { return menu->underPanel->Scale() == 0.0; }));
    // The condition never holds, so this simply runs events for 50 ms, giving a late hide the time
    // to show itself.
    Testing::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(menu->underPanel->isVisible());
    EXPECT_TRUE(menu->underPanel->geometry().isEmpty());
}

}  // namespace
}  // namespace Quorbel::Editor::Mask::ChooserMenuUserControl
