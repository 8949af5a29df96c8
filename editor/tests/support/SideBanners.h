#pragma once

#include "editor/toolpages/SideAdSections.h"
#include "shell/tests/app/ShellTestApp.h"

#include <QFrame>
#include <QLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

namespace Quorbel::Editor::Testing {

// The page's two banner columns show only in a window wider than 1344, and
// each holds its one banner however often the window changes.
inline void ExpectSideBannersFollowTheWindow(QWidget& page)
{
    SideAdSections* ads = page.findChild<SideAdSections*>();
    ASSERT_NE(ads, nullptr);
    for (const auto& [width, shown] : {std::pair{1345, true}, std::pair{1344, false}, std::pair{1600, true}}) {
        page.window()->resize(width, 900);
        ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return page.window()->width() == width; }));
        Quorbel::Testing::PumpShell(20);
        EXPECT_EQ(ads->Left()->isVisibleTo(&page), shown) << width;
        EXPECT_EQ(ads->Right()->isVisibleTo(&page), shown) << width;
    }
    EXPECT_EQ(ads->Left()->layout()->count(), 1);
    EXPECT_EQ(ads->Right()->layout()->count(), 1);
}

} // namespace Quorbel::Editor::Testing
