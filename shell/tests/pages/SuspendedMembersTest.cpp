/*
 * Tests that the members a page marks are filled from the navigation parameter, saved when the
 * page is left and restored on return, and that unusable values are reported. The first test
 * navigates a real CoreFrame, while the second emits the navigation helper's LoadState signal to
 * feed one page chosen values.
 */
#include "shell/tests/pages/SuspendedMembersTest.h"

#include "shell/window/CoreFrame.h"
#include "shell/window/SuspensionManager.h"

#include "platform/ui/PageRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Quorbel {
namespace {

using Testing::DerivedPage;
using Testing::EditingPage;

class SuspendedMembersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::PageRegistry::Register<EditingPage>("EditingPage");
        Platform::PageRegistry::Register<DerivedPage>("DerivedPage");
    }
};

TEST_F(SuspendedMembersTest, MarkedMembersComeFromParametersAndSavedStateWins)
{
    CoreFrame frame;
    // One map covers each way of marking: ImagePath and Zoom in the base class, Flag in the
    // derived class, and Note through RuntimeMembers.
    frame.Navigate("DerivedPage", QVariantMap{{"ImagePath", "/p/a.jpg"}, {"Zoom", 3}, {"Flag", true}, {"Note", "n"}});
    auto* page = dynamic_cast<DerivedPage*>(frame.Content());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ImagePath, "/p/a.jpg");
    EXPECT_EQ(page->Zoom, 3);
    EXPECT_TRUE(page->Flag);
    EXPECT_EQ(page->Note, "n");
    EXPECT_EQ(page->OwnLoads, 1);

    page->Zoom = 5;
    page->Note = "kept";
    // Leaving saves the marked members. The old pointer is not used after this; the page is looked
    // up again once GoBack has returned.
    frame.Navigate("EditingPage");
    frame.GoBack();
    page = dynamic_cast<DerivedPage*>(frame.Content());
    ASSERT_NE(page, nullptr);
    // The saved 5 beats the parameter's 3; the unmarked member starts afresh.
    EXPECT_EQ(page->Zoom, 5);
    EXPECT_EQ(page->ImagePath, "/p/a.jpg");
    EXPECT_EQ(page->Note, "kept");
    EXPECT_EQ(page->Unmarked, "initial");
    const QVariantMap saved = SuspensionManager::SessionStateForFrame(&frame).value("Page-0").toMap();
    EXPECT_EQ(saved.value("Zoom"), 5);
    EXPECT_EQ(saved.value("Flag"), true);
    EXPECT_FALSE(saved.contains("Unmarked"));
}

TEST_F(SuspendedMembersTest, AValueOfTheWrongKindIsReportedNotTurnedIntoZero)
{
    // Text that is no number, a map and an empty variant fail and leave Zoom at its initial 1. The
    // text "7" and the double 2.0 convert cleanly.
    struct Case {
        QVariant zoom;
        bool fails;
        int expected;
    } const cases[] = {
        {"abc", true, 1}, {QVariantMap{}, true, 1}, {QVariant(), true, 1}, {"7", false, 7}, {2.0, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom.toString().toStdString());
        EditingPage page;
        LoadStateEventArgs e{QVariantMap{{"Zoom", c.zoom}, {"ImagePath", "/p/b.jpg"}}, std::nullopt};
        if (c.fails)
            EXPECT_THROW(emit page.GetNavigationHelper()->LoadState(e), std::runtime_error);
        else
            EXPECT_NO_THROW(emit page.GetNavigationHelper()->LoadState(e));
        EXPECT_EQ(page.Zoom, c.expected);
        // The other members are still filled; only the page's own LoadState
        // waits for a clean load.
        EXPECT_EQ(page.ImagePath, "/p/b.jpg");
        EXPECT_EQ(page.OwnLoads, c.fails ? 0 : 1);
    }
}

} // namespace
} // namespace Quorbel

