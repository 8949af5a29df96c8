/*
 * Checks how a tab control picks, builds and swaps the pages of its tabs. Tabs are added first,
 * and a layout pass then activates them and settles which one is selected; after that, selecting a
 * tab shows its page and deselects the one before. Tests run that pass through PumpShell or by
 * calling HeaderPanel_LayoutUpdated directly.
 */
#include "shell/widgets/TabControl.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::PumpShell;

// A control with labels for pages: each page shows its tab's name, and built counts how often each
// template ran.
struct Tabs {
    TabControl control;
    QList<TabControlItem*> tabs;
    QMap<QString, int> built;

    TabControlItem* Add(const QString& name, bool withPage = true, bool selected = false)
    {
        auto* tab = new TabControlItem(name);
        if (withPage) {
            // The name is captured by value because the template runs later, after Add has
            // returned.
            tab->SetItemTemplate([this, name] {
                ++built[name];
                return new QLabel(name);
            });
        }
        // Set before the tab joins the control, so the first layout pass meets tabs that are
        // already selected.
        tab->SetIsSelected(selected);
        control.AddTab(tab);
        tabs << tab;
        return tab;
    }
    QString Shown() const
    {
        const auto* label = qobject_cast<QLabel*>(control.Content());
        return label ? label->text() : QString();
    }
};

TEST(TabControlTest, TheFirstSelectedTabWinsTheFirstLayoutPass)
{
    Tabs t;
    t.control.show();
    t.Add("a");
    t.Add("b", true, true);
    t.Add("c", true, true);
    PumpShell();
    EXPECT_EQ(t.Shown(), "b");
    EXPECT_TRUE(t.tabs[1]->IsSelected());
    EXPECT_FALSE(t.tabs[2]->IsSelected());
    // The tab that lost never had its page built.
    EXPECT_EQ(t.built.value("c"), 0);

    Tabs none;
    none.Add("a");
    none.control.HeaderPanel_LayoutUpdated();
    EXPECT_EQ(none.control.Content(), nullptr);
    EXPECT_TRUE(none.tabs[0]->IsActivated());
}

TEST(TabControlTest, SelectingShowsTheTabsPageBuiltOnceAndDeselectsTheOthers)
{
    Tabs t;
    t.control.show();
    t.Add("a", true, true);
    t.Add("b");
    t.Add("empty", false);
    PumpShell();
    int changes = 0;
    // Counts changes of the first tab only: selecting it again adds none, and losing the selection
    // to the second tab adds one.
    QObject::connect(t.tabs[0], &TabControlItem::SelectionChanged, [&changes] { ++changes; });

    t.tabs[0]->SetIsSelected(true);
    EXPECT_EQ(changes, 0);
    t.tabs[1]->click();
    EXPECT_EQ(t.Shown(), "b");
    EXPECT_FALSE(t.tabs[0]->IsSelected());
    EXPECT_EQ(changes, 1);
    t.tabs[0]->SetIsSelected(true);
    QWidget* const pageOfA = t.control.Content();
    t.tabs[1]->SetIsSelected(true);
    t.tabs[0]->SetIsSelected(true);
    // The same widget comes back, so pages are kept while another tab is shown. The map below
    // confirms that each template ran once.
    EXPECT_EQ(t.control.Content(), pageOfA);
    EXPECT_EQ(t.built, (QMap<QString, int>{{"a", 1}, {"b", 1}}));

    t.tabs[2]->SetIsSelected(true);
    EXPECT_EQ(t.control.Content(), nullptr);

    // A tab added later is hooked up on the next pass.
    TabControlItem* late = t.Add("late");
    EXPECT_FALSE(late->IsActivated());
    PumpShell();
    EXPECT_TRUE(late->IsActivated());
    late->SetIsSelected(true);
    EXPECT_EQ(t.Shown(), "late");
    EXPECT_FALSE(t.tabs[2]->IsSelected());
}

TEST(TabControlTest, AFailingTemplateShowsNothingAndIsTriedAgain)
{
    Tabs t;
    bool fail = true;
    auto* tab = new TabControlItem("x");
    tab->SetItemTemplate([&fail]() -> QWidget* {
        if (fail)
            throw std::runtime_error("no page");
        return new QLabel("x");
    });
    t.control.AddTab(tab);
    t.control.HeaderPanel_LayoutUpdated();
    // The template's exception must not leave the setter; the tab is left without a page.
    tab->SetIsSelected(true);
    EXPECT_EQ(t.control.Content(), nullptr);
    fail = false;
    // Deselecting first is needed, because setting the value a tab already has does nothing. The
    // failure was not remembered as a page, so the template runs again.
    tab->SetIsSelected(false);
    tab->SetIsSelected(true);
    EXPECT_EQ(t.Shown(), "x");
}

} // namespace
} // namespace Quorbel
