#pragma once

#include "platform/ads/AdControl.h"
#include "shell/tests/window/ShellTestApp.h"
#include "social/feed/SideAdSlots.h"

#include <QFrame>

#include <gtest/gtest.h>

namespace Quorbel::Testing {

// The side ads of a community page shown in frame: a banner in each slot
// once the page is loaded, both shown only on a page wider than 1344 and only
// once their banners have an ad (without one a slot would be an empty strip).
inline void ExpectSideAdsFollowTheWidth(QWidget& frame, const QWidget& page, const SideAdSlots& ads)
{
    const auto resize = [&](int width) {
        frame.resize(frame.width() - page.width() + width, 900);
        return PumpShellUntil([&] { return page.width() == width; }, 2000);
    };
    ASSERT_TRUE(resize(1600)) << page.width();
    for (const QFrame* slot : {ads.adSectionLeft, ads.adSectionRight}) {
        Platform::AdControl* const banner = slot->findChild<Platform::AdControl*>();
        ASSERT_TRUE(banner) << slot->objectName().toStdString();
        // The desktop's provider answers that it has no ad; then the ad comes.
        ASSERT_TRUE(PumpShellUntil([&] { return banner->isHidden(); }, 2000));
        EXPECT_FALSE(slot->isVisible()) << "no ad came: " << slot->objectName().toStdString();
        banner->ReportAd();
        EXPECT_TRUE(slot->isVisible()) << "the ad came: " << slot->objectName().toStdString();
    }
    const struct {
        int width;
        bool shown;
    } cases[] = {{1345, true}, {1344, false}, {1600, true}, {900, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        ASSERT_TRUE(resize(c.width)) << page.width();
        EXPECT_EQ(ads.adSectionLeft->isVisible(), c.shown);
        EXPECT_EQ(ads.adSectionRight->isVisible(), c.shown);
    }
}

} // namespace Quorbel::Testing
