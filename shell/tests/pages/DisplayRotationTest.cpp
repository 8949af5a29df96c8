/*
 * Checks how orientation lists become the flags that CorePage keeps for the whole program.
 */
#include "shell/pages/CorePage.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

TEST(DisplayRotationTest, RequestedOrientationsAreKeptAndTheScreenIsNotTurned)
{
    struct Case {
        const char* text;
        int flags;
    } const cases[] = {
        {"Ln,Lf,Pn,Pf", 15}, {"Pn", CorePage::Portrait}, {"Lf,Pf", 12}, {"", 0}, {"Ln", CorePage::Landscape},
    };
    // The flags add up: "Lf,Pf" gives 12, the other two names give 3, and all four give 15. An
    // empty list gives 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(CorePage::SetDisplayRotation(QString::fromLatin1(c.text)));
        EXPECT_EQ(CorePage::AutoRotationPreferences(), c.flags);
    }
    CorePage page;
    // Writing the property by name reaches the same static preferences as SetDisplayRotation.
    page.setProperty("SupportedOrientations", QStringLiteral("Pf"));
    EXPECT_EQ(page.SupportedOrientations(), QStringLiteral("Pf"));
    EXPECT_EQ(CorePage::AutoRotationPreferences(), CorePage::PortraitFlipped);
}

} // namespace
} // namespace Quorbel
