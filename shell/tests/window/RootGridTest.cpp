/*
 * Checks what the root grid tells its layers and pages and how it stacks them. The tests present
 * widgets through the launched app's presenter, pump the shell, then compare page activation, the
 * layers' log, the stacking order or the count of loading requests. The layers belong to the
 * tests, several of them on the stack, so each is dismissed before it is destroyed.
 */
#include "shell/tests/window/ShellTestApp.h"

#include "shell/window/IRootGridActiveElement.h"
#include "shell/pages/CorePage.h"

#include "platform/ui/PageRegistry.h"

#include "core/async/CancellationToken.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShell;

// A layer that writes down what the root grid tells it.
class ListeningLayer final : public QWidget, public IRootGridActiveElement {
public:
    // Layers given the same list write into it in turn, so it shows the order of calls across
    // layers. It is held by reference and must outlive them.
    explicit ListeningLayer(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) {}
    void RootGridItemActived(QWidget*) override { m_log << m_name + "+"; }
    void RootGridItemDeactived(QWidget*) override { m_log << m_name + "-"; }

private:
    QString m_name;
    QStringList& m_log;
};

// Counts the Back requests that reach it; marking them handled tells the sender that the page took
// them.
class ProbePage final : public CorePage {
public:
    int BackRequests = 0;
    void GoBack(BackKeyPressedEventArgs& e) override
    {
        ++BackRequests;
        e.Handled = true;
    }
};

TEST(RootGridTest, PageIsActiveOnlyWhenLoadedStateLoadedAndOnTop)
{
    const LaunchedApp launched;
    Platform::PageRegistry::Register<ProbePage>("ProbePage");
    // The rows are all eight combinations of the three flags; only the first may leave the page
    // active.
    struct Case {
        bool loaded;
        bool stateLoaded;
        bool onTop;
    } const cases[] = {
        {true, true, true},   {false, true, true},  {true, false, true},  {true, true, false},
        {false, false, true}, {false, true, false}, {true, false, false}, {false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loaded " << c.loaded << " state " << c.stateLoaded << " top " << c.onTop);
        // A page gets its state from a navigation of its frame.
        QWidget* layer = nullptr;
        ProbePage* page = nullptr;
        if (c.stateLoaded) {
            auto* frame = new CoreFrame;
            frame->Navigate("ProbePage");
            page = dynamic_cast<ProbePage*>(frame->Content());
            layer = frame;
        } else {
            // Without a navigation the page has no state. It is made a child of the layer, so
            // deleting the layer below frees the page too.
            layer = new QWidget;
            page = new ProbePage;
            page->setParent(layer);
        }
        ASSERT_NE(page, nullptr);
        launched.Presenter().Present(layer);
        if (!c.loaded)
            page->hide();
        QWidget cover;
        if (!c.onTop)
            launched.Presenter().Present(&cover);
        PumpShell();

        const bool expected = c.loaded && c.stateLoaded && c.onTop;
        EXPECT_EQ(page->IsActivated(), expected);
        // A request goes out in every row, so an inactive page is also shown to get no Back: its
        // count stays 0.
        BackKeyPressedEventArgs e;
        AppModel::CurrentModel().SendGoBackKey(nullptr, e);
        EXPECT_EQ(page->BackRequests, expected ? 1 : 0);

        // Lifting the cover, or showing the page again, makes it active once
        // the other two conditions hold.
        launched.Presenter().Dismiss(&cover);
        page->show();
        PumpShell();
        // The page is now shown and uncovered, so only its state decides: the row {false, true,
        // false} has become active, while {true, false, true} stays inactive.
        EXPECT_EQ(page->IsActivated(), c.stateLoaded);
        EXPECT_FALSE(launched.Home()->IsActivated());

        launched.Presenter().Dismiss(layer);
        delete layer;
        PumpShell();
    }
    EXPECT_TRUE(launched.Home()->IsActivated());
}

TEST(RootGridTest, LayersStackInOrderAndHearWhenTheyGainOrLoseTheTop)
{
    const LaunchedApp launched;
    RootGridPresenter& presenter = launched.Presenter();
    QWidget* rootFrame = AppModel::CurrentModel().RootFrame();
    ASSERT_EQ(presenter.LayerCount(), 1);
    EXPECT_TRUE(presenter.IsTopRootElement(rootFrame));

    QStringList log;
    ListeningLayer first("first", log);
    ListeningLayer second("second", log);
    presenter.Present(&first);
    PumpShell();
    presenter.Present(&second);
    PumpShell();
    // first gains the top, then loses it before second gains it. These notices are read after
    // pumping, whereas those of Dismiss below are read at once.
    EXPECT_EQ(log, (QStringList{"first+", "first-", "second+"}));
    EXPECT_EQ(presenter.LayerCount(), 3);
    EXPECT_EQ(presenter.TopElement(), &second);
    EXPECT_TRUE(presenter.IsRootElement(&first));
    EXPECT_FALSE(presenter.IsTopRootElement(&first));
    EXPECT_TRUE(presenter.IsChildOfRootElement(launched.Home()));
    EXPECT_FALSE(presenter.IsChildOfTopRootElement(launched.Home()));
    // The top layer is painted above the ones under it.
    EXPECT_GT(second.parentWidget()->children().indexOf(&second), second.parentWidget()->children().indexOf(&first));

    log.clear();
    EXPECT_TRUE(presenter.Dismiss(&second));
    EXPECT_FALSE(presenter.Dismiss(&second));
    EXPECT_EQ(log, (QStringList{"second-", "first+"}));
    log.clear();
    // Taking out a layer that is not on top leaves the top one alone.
    QWidget third;
    presenter.Present(&third);
    PumpShell();
    log.clear();
    EXPECT_TRUE(presenter.Dismiss(&first));
    // A layer taken out hears of it even from under another. third hears nothing, being a plain
    // QWidget without IRootGridActiveElement.
    EXPECT_EQ(log, QStringList{"first-"});
    EXPECT_EQ(presenter.TopElement(), &third);
    presenter.Dismiss(&third);
    EXPECT_TRUE(presenter.IsTopRootElement(rootFrame));
}

TEST(RootGridTest, LoadingOverlayStaysWhileAnyRequestIsOpen)
{
    const LaunchedApp launched;
    RootGridPresenter& presenter = launched.Presenter();
    EXPECT_FALSE(presenter.IsLoadingVisible());

    CancellationTokenSource first = presenter.ShowLoading(QString("first"));
    CancellationTokenSource outer;
    CancellationTokenSource second = presenter.ShowLoading(QString("second"), outer.Token());
    EXPECT_EQ(presenter.LoadingCount(), 2);
    EXPECT_TRUE(presenter.IsLoadingVisible());
    // The overlay lies above every layer, a newly presented one included.
    QWidget layer;
    presenter.Present(&layer);
    PumpShell();
    QWidget* loading = nullptr;
    // The layers' shared parent and the overlay are siblings one level up, so the last one not
    // hidden is what lies on top. isHidden suits this better than isVisible, which is also false
    // whenever the window itself is not shown.
    for (QObject* child : layer.parentWidget()->parentWidget()->children()) {
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isHidden())
            loading = w;
    }
    ASSERT_NE(loading, nullptr);
    EXPECT_NE(loading, layer.parentWidget());

    first.Cancel();
    // Cancelling twice ends one request: the count goes from 2 to 1, not to 0.
    first.Cancel();
    EXPECT_EQ(presenter.LoadingCount(), 1);
    EXPECT_TRUE(presenter.IsLoadingVisible());
    // Cancelling the caller's token ends the request it was linked to.
    outer.Cancel();
    EXPECT_EQ(presenter.LoadingCount(), 0);
    EXPECT_FALSE(presenter.IsLoadingVisible());
    second.Cancel();
    EXPECT_EQ(presenter.LoadingCount(), 0);

    CancellationTokenSource done;
    done.Cancel();
    // The token is cancelled before the call, so the request must not stay open.
    presenter.ShowLoading(QString("late"), done.Token());
    EXPECT_EQ(presenter.LoadingCount(), 0);
    EXPECT_FALSE(presenter.IsLoadingVisible());
    presenter.Dismiss(&layer);
}

} // namespace
} // namespace Quorbel
