/*
 * Tests a container page whose own inner frame sits inside the application's root frame, and how
 * back requests, history and parameters are shared between the two. The last test does similar
 * checks on a proxy grid around a named frame. The fixture's helpers look up the current pages on
 * each call, because navigation changes what the frames show and a kept pointer could go stale.
 */
#include "shell/tests/window/ShellTestApp.h"

#include "shell/window/FrameProxyGrid.h"
#include "shell/window/SuspensionManager.h"
#include "shell/pages/FrameContainerPage.h"
#include "shell/tests/pages/ContainerTestPages.h"

#include "platform/ui/PageRegistry.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::SendBack;

using Testing::ContainerPage;
using Testing::InnerPage;

class FrameContainerPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::PageRegistry::Register<InnerPage>("InnerPage");
        Platform::PageRegistry::Register<ContainerPage>("ContainerPage");
    }

    static CoreFrame& Root() { return *AppModel::CurrentModel().RootFrame(); }
    static ContainerPage* Container() { return dynamic_cast<ContainerPage*>(Root().Content()); }
    // Null when no container is shown, and also when the inner frame is empty or holds another
    // kind of page.
    static InnerPage* Inner()
    {
        return Container() ? dynamic_cast<InnerPage*>(Container()->InnerFrame()->Content()) : nullptr;
    }
};

TEST_F(FrameContainerPageTest, BackWalksTheInnerHistoryBeforeLeavingTheContainer)
{
    const LaunchedApp launched;
    Root().Navigate("ContainerPage", FrameContainerPage::ContainerParameter("InnerPage", "first"));
    PumpShell();
    ASSERT_NE(Inner(), nullptr);
    EXPECT_EQ(Inner()->Parameter, "first");
    Container()->InnerFrame()->Navigate("InnerPage", "second");
    PumpShell();
    EXPECT_TRUE(Inner()->IsActivated());

    // The first back uses up the inner entry, from "second" to "first", and the root's depth stays
    // at 1. With no inner history left, the next back leaves the container.
    ASSERT_TRUE(SendBack());
    ASSERT_NE(Inner(), nullptr);
    EXPECT_EQ(Inner()->Parameter, "first");
    EXPECT_EQ(Root().BackStackDepth(), 1);
    ASSERT_TRUE(SendBack());
    EXPECT_EQ(Container(), nullptr);
    EXPECT_EQ(Root().Content(), launched.Home());
}

TEST_F(FrameContainerPageTest, TheInnerHistoryComesBackWithThePageAndBeatsTheParameter)
{
    const LaunchedApp launched;
    Root().Navigate("ContainerPage", FrameContainerPage::ContainerParameter("InnerPage", "first"));
    Container()->InnerFrame()->Navigate("InnerPage", "second");
    // Going elsewhere and back loads the container again, and its own parameter still names
    // "first". The saved inner history wins, so "second" is shown with one entry behind it.
    Root().Navigate("InnerPage", "elsewhere");
    Root().GoBack();
    PumpShell();
    ASSERT_NE(Inner(), nullptr);
    EXPECT_EQ(Inner()->Parameter, "second");
    EXPECT_EQ(Container()->InnerFrame()->BackStackDepth(), 1);
}

TEST_F(FrameContainerPageTest, AParameterWithoutAKnownPageLeavesAnEmptyContainerThatBackLeaves)
{
    const LaunchedApp launched;
    // Three parameters that open nothing: a page name that is not registered, a bare string in
    // place of a container parameter, and no value.
    for (const QVariant& parameter : {QVariant(FrameContainerPage::ContainerParameter("NoSuchPage", {})),
                                      QVariant(QString("InnerPage")), QVariant()}) {
        Root().Navigate("ContainerPage", parameter);
        PumpShell();
        ASSERT_NE(Container(), nullptr);
        EXPECT_EQ(Container()->InnerFrame()->Content(), nullptr);
        // An empty inner frame must not swallow the back request, or the user would be stuck in
        // the container.
        ASSERT_TRUE(SendBack());
        EXPECT_EQ(Root().Content(), launched.Home());
    }
}

TEST_F(FrameContainerPageTest, AFrameProxyStandsForItsNamedFrame)
{
    FrameProxyGrid proxy("ProxyFrame");
    EXPECT_EQ(proxy.Frame->FrameName(), "ProxyFrame");
    EXPECT_EQ(proxy.Frame->parentWidget(), &proxy);
    ASSERT_TRUE(proxy.Navigate("InnerPage", "one"));
    ASSERT_TRUE(proxy.Navigate("InnerPage", "two"));
    EXPECT_EQ(proxy.Frame->BackStackDepth(), 1);
    EXPECT_TRUE(proxy.CanGoBack());
    // Taken with one entry in the back stack. GoBack then uses that entry up, so a depth of 1
    // after SetNavigationState shows that the history was really restored.
    const QString history = proxy.GetNavigationState();
    ASSERT_TRUE(proxy.GoBack());
    EXPECT_EQ(dynamic_cast<InnerPage*>(proxy.Frame->Content())->Parameter, "one");
    proxy.SetNavigationState(history);
    EXPECT_EQ(proxy.Frame->BackStackDepth(), 1);
    // Its session state is the named frame's.
    EXPECT_TRUE(SuspensionManager::SessionState().contains("ProxyFrame"));
    EXPECT_EQ(FrameProxyGrid::ToCoreFrame(&proxy), proxy.Frame);
    EXPECT_EQ(FrameProxyGrid::ToCoreFrame(nullptr), nullptr);
}

} // namespace
} // namespace Quorbel
