/*
 * Checks where a page starts, how it is drawn during a transition, and that it ends in place
 * without an effect. The start is read right after the navigation returns, before the event loop
 * can move the page; the loop is then pumped until the page has settled.
 */
#include "platform/ui/Frame.h"
#include "platform/ui/Page.h"
#include "platform/ui/PageRegistry.h"

#include "UiTestSupport.h"

#include <QGraphicsOpacityEffect>

#include <gtest/gtest.h>

#include <memory>

namespace Quorbel::Platform {
namespace {

class FrameTransition : public testing::Test {
protected:
    void SetUp() override
    {
        for (const QString type : {"Move.A", "Move.B"})
            PageRegistry::Register(type, [] { return std::make_unique<Page>(); });
        // The slide tests expect pages to start at 400 or -400, which is this width, so change
        // them together.
        frame.resize(400, 300);
        frame.show();
    }

    // Position alone is not enough, because an entrance also puts an opacity effect on the page.
    // Call this only after a navigation, as it reads the current page.
    bool Settled() const { return frame.Content()->pos() == QPoint(0, 0) && !frame.Content()->graphicsEffect(); }

    Frame frame;
};

TEST_F(FrameTransition, SlidesInFromTheChosenSideAndBackFromTheOther)
{
    ASSERT_TRUE(frame.Navigate("Move.A", {}, NavigationTransitionInfo::Suppress()));
    EXPECT_TRUE(Settled()) << "a suppressed transition shows the page in place at once";

    ASSERT_TRUE(frame.Navigate("Move.B", {}, NavigationTransitionInfo::SlideFromRight()));
    EXPECT_EQ(frame.Content()->pos(), QPoint(400, 0));
    ASSERT_TRUE(Testing::PumpUntil([&] { return Settled(); }));

    // Going back from a page that slid in from the right returns from the left.
    ASSERT_TRUE(frame.GoBack());
    // Move.B came from the right, so its transition is reversed and the page below it starts one
    // frame width to the left.
    EXPECT_EQ(frame.Content()->pos(), QPoint(-400, 0));
    ASSERT_TRUE(Testing::PumpUntil([&] { return Settled(); }));

    ASSERT_TRUE(frame.GoForward());
    EXPECT_EQ(frame.Content()->pos(), QPoint(400, 0)) << "going forward replays the page's own transition";
    ASSERT_TRUE(Testing::PumpUntil([&] { return Settled(); }));
}

TEST_F(FrameTransition, EntranceFadesInAndEndsWithoutItsEffect)
{
    ASSERT_TRUE(frame.Navigate("Move.A"));
    EXPECT_TRUE(Settled()) << "a frame's first page is simply there";
    ASSERT_TRUE(frame.Navigate("Move.B"));
    // With no transition given, pages after the first get the entrance: fully transparent and a
    // little below their place at the start.
    const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(frame.Content()->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_DOUBLE_EQ(effect->opacity(), 0.0);
    EXPECT_GT(frame.Content()->pos().y(), 0);
    ASSERT_TRUE(Testing::PumpUntil([&] { return Settled(); }));
}

TEST_F(FrameTransition, LeavingDuringATransitionIsSafe)
{
    ASSERT_TRUE(frame.Navigate("Move.A"));
    ASSERT_TRUE(frame.Navigate("Move.B", {}, NavigationTransitionInfo::SlideFromLeft()));
    // The loop has not run since the slide began, so Move.B is left while still on its way in.
    ASSERT_TRUE(frame.Navigate("Move.A", {}, NavigationTransitionInfo::DrillIn()));
    ASSERT_TRUE(Testing::PumpUntil([&] { return Settled(); }));
    // The entry keeps the transition its page arrived with, which a later step back or forward
    // needs.
    EXPECT_EQ(frame.BackStack().last().NavigationTransitionInfo, NavigationTransitionInfo::SlideFromLeft());
}

TEST(NavigationTransitionInfo, ReversesOnlySlides)
{
    EXPECT_EQ(NavigationTransitionInfo::SlideFromLeft().Reversed(), NavigationTransitionInfo::SlideFromRight());
    EXPECT_EQ(NavigationTransitionInfo::SlideFromRight().Reversed(), NavigationTransitionInfo::SlideFromLeft());
    EXPECT_EQ(NavigationTransitionInfo::DrillIn().Reversed(), NavigationTransitionInfo::DrillIn());
    EXPECT_EQ(NavigationTransitionInfo::Suppress().Duration(), 0);
}

} // namespace
} // namespace Quorbel::Platform
