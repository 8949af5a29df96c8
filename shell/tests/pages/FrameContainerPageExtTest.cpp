/*
 * Tests opening a page inside a new container page with one asynchronous call, with and without
 * retries when the current page refuses to be left, and when NavigationData counts as having
 * parameters. StubbornPage is put in the frame first and cancels as many departures as its static
 * counter says. Pages are created by name, so the fixture registers them before a test navigates.
 */
#include "shell/window/CoreFrame.h"
#include "shell/pages/FrameContainerPage.h"
#include "shell/tests/pages/ContainerTestPages.h"
#include "shell/pages/FrameContainerPageExt.h"
#include "shell/pages/NavigationData.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "platform/ui/PageRegistry.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::ContainerPage;
using Testing::InnerPage;

// Refuses to be left the given number of times.
class StubbornPage final : public CorePage {
public:
    // Static, so a test can set the count without reaching for the instance that the frame
    // created.
    static inline int Refusals = 0;

    void OnNavigatingFrom(Platform::NavigatingCancelEventArgs& e) override
    {
        if (Refusals > 0) {
            --Refusals;
            // A refused departure returns here, so the base handler runs only for a departure that
            // goes through.
            e.Cancel = true;
            return;
        }
        CorePage::OnNavigatingFrom(e);
    }
};

class FrameContainerPageExtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::PageRegistry::Register<InnerPage>("InnerPage");
        Platform::PageRegistry::Register<ContainerPage>("ContainerPage");
        Platform::PageRegistry::Register<StubbornPage>("StubbornPage");
    }
};

TEST_F(FrameContainerPageExtTest, OpensThePageInsideANewContainerRetryingOnlyWhenAskedTo)
{
    using Transition = std::optional<Platform::NavigationTransitionInfo>;
    struct Case {
        // With one refusal and no repeating the page is not opened. With two refusals and
        // repeating, the third attempt gets through.
        bool repeating;
        int refusals;
        bool opened;
        Transition transition;
    } const cases[] = {
        {false, 0, true, std::nullopt},
        {false, 1, false, std::nullopt},
        {true, 2, true, std::nullopt},
        {false, 0, true, Platform::NavigationTransitionInfo::SlideFromRight()},
        {true, 2, true, Platform::NavigationTransitionInfo::Suppress()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "repeating " << c.repeating << ", refusals " << c.refusals
                                        << ", transition " << c.transition.has_value());
        CoreFrame frame;
        ASSERT_TRUE(frame.Navigate("StubbornPage"));
        StubbornPage::Refusals = c.refusals;
        auto navigation = FrameContainerPageExt::NavigateWithinContaionerPageAsync(
            &frame, "ContainerPage", "InnerPage", "p", c.repeating, c.transition);
        const auto outcome = Testing::Settle(navigation);
        // A refusal is not a failure: the task completes either way, and its value tells whether
        // the page was opened.
        ASSERT_TRUE(outcome.IsCompletedSuccessfully());
        EXPECT_EQ(outcome.Value(), c.opened);
        auto* container = dynamic_cast<ContainerPage*>(frame.Content());
        if (!c.opened) {
            EXPECT_NE(dynamic_cast<StubbornPage*>(frame.Content()), nullptr);
            continue;
        }
        ASSERT_NE(container, nullptr);
        // Without a requested transition the frame is expected to report a default-constructed
        // one.
        EXPECT_EQ(frame.CurrentNavigationTransitionInfo(), c.transition.value_or(Platform::NavigationTransitionInfo{}));
        auto* inner = dynamic_cast<InnerPage*>(container->InnerFrame()->Content());
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->Parameter, "p");
    }
}

TEST_F(FrameContainerPageExtTest, WithoutAFrameItFails)
{
    // The error for a null frame arrives in the returned task and is not thrown by the call
    // itself.
    auto navigation =
        FrameContainerPageExt::NavigateWithinContaionerPageAsync(nullptr, "ContainerPage", "InnerPage", {}, false);
    EXPECT_TRUE(Testing::Settle(navigation).IsFaulted());
}

TEST(NavigationDataTest, HasParametersOnlyWithAtLeastOneEntry)
{
    EXPECT_FALSE((NavigationData{"InnerPage", std::nullopt}.HaveParams()));
    // An empty map counts the same as no map.
    EXPECT_FALSE((NavigationData{"InnerPage", QVariantMap{}}.HaveParams()));
    EXPECT_TRUE((NavigationData{"InnerPage", QVariantMap{{"SourceImageFile", "/p/a.jpg"}}}.HaveParams()));
}

} // namespace
} // namespace Quorbel
