#pragma once

#include "platform/ads/AdControl.h"
#include "shell/tests/app/ShellTestApp.h"
#include "social/feed/SideAdSlots.h"

#include <QFrame>

#include <gtest/gtest.h>

namespace Quorbel::Testing {

// The side ads of a community page shown in frame: a banner in each slot
// once the page is loaded, both shown only on a page wider than 1344.
inline void ExpectSideAdsFollowTheWidth(QWidget& frame, const QWidget& page, const SideAdSlots& ads)
{
    for (const QFrame* slot : {ads.adSectionLeft, ads.adSectionRight})
        EXPECT_TRUE(slot->findChild<Platform::AdControl*>()) << slot->objectName().toStdString();
    const struct {
        int width;
        bool shown;
    } cases[] = {{1345, true}, {1344, false}, {1600, true}, {900, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        frame.resize(frame.width() - page.width() + c.width, 900);
        ASSERT_TRUE(PumpShellUntil([&] { return page.width() == c.width; }, 2000)) << page.width();
        EXPECT_EQ(ads.adSectionLeft->isVisible(), c.shown);
        EXPECT_EQ(ads.adSectionRight->isVisible(), c.shown);
    }
}

} // namespace Quorbel::Testing
