#pragma once

#include "platform/ads/AdControl.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

namespace Quorbel::Testing {

// A page's two banner columns show only once their banner has an ad (a column
// without one would be an empty strip), then only in a window wider than 1344,
// and each holds its one banner however often the window changes.
inline void ExpectAdColumnsFollowTheWindow(QWidget& page, QWidget& left, QWidget& right)
{
    const auto resize = [&](int width) {
        page.window()->resize(width, 900);
        const bool resized = PumpShellUntil([&] { return page.window()->width() == width; });
        PumpShell(20);
        return resized;
    };
    ASSERT_TRUE(resize(1600));
    for (QWidget* const column : {&left, &right}) {
        auto* const banner = column->findChild<Platform::AdControl*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(banner, nullptr);
        // The desktop's provider answers that it has no ad; then the ad comes.
        ASSERT_TRUE(PumpShellUntil([&] { return banner->isHidden(); }));
        EXPECT_FALSE(column->isVisibleTo(&page)) << "no ad came";
        banner->ReportAd();
    }
    for (const auto& [width, shown] : {std::pair{1345, true}, std::pair{1344, false}, std::pair{1600, true}}) {
        ASSERT_TRUE(resize(width));
        EXPECT_EQ(left.isVisibleTo(&page), shown) << width;
        EXPECT_EQ(right.isVisibleTo(&page), shown) << width;
    }
    EXPECT_EQ(left.layout()->count(), 1);
    EXPECT_EQ(right.layout()->count(), 1);
}

} // namespace Quorbel::Testing
