/*
 * Checks the shortcuts for loading overlays, root elements and popup frames by calling them and
 * reading the state back from the launched app's presenter. A LaunchedApp supplies the current
 * model; one test goes without it and expects the calls to refuse. Pages are registered under a
 * name before a frame navigates to that name. Effects that may need the event loop are checked
 * after PumpShell or PumpShellUntil.
 */
#include "shell/tests/window/ShellTestApp.h"

#include "shell/window/RootGridPresenterExt.h"
#include "shell/window/RootGridPresenterLoadingExt.h"
#include "shell/popups/PopupFrame.h"

#include "core/async/TaskCompletionSource.h"
#include "platform/ui/PageRegistry.h"

#include <QImage>
#include <QPalette>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::PumpShellUntil;

// The source comes by value, so the coroutine's frame keeps its own copy while it waits; a
// reference could dangle. The copy shares its outcome with the original, which is how ending the
// source in a test resumes this task.
QCoro::Task<int> Answer(TaskCompletionSource<int> source)
{
    auto task = source.Task();
    co_return co_await task;
}

TEST(RootGridPresenterExtTest, LoadingLastsUntilTheWorkEndsHoweverItEnds)
{
    const LaunchedApp launched;
    struct Case {
        const char* name;
        std::function<void(const TaskCompletionSource<int>&)> end;
    } const cases[] = {
        {"result", [](const TaskCompletionSource<int>& s) { s.TrySetResult(1); }},
        {"failure", [](const TaskCompletionSource<int>& s) {
             s.TrySetException(std::make_exception_ptr(std::runtime_error("no")));
         }},
        {"cancellation", [](const TaskCompletionSource<int>& s) { s.TrySetCanceled(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TaskCompletionSource<int> work;
        const CancellationTokenSource overlay =
            RootGridPresenterLoadingExt::ShowLoadingUntilEnd(QString(c.name), Answer(work));
        EXPECT_EQ(launched.Presenter().LoadingCount(), 1);
        EXPECT_TRUE(launched.Presenter().IsLoadingVisible());
        c.end(work);
        // The wait pumps the event loop, so it does not matter whether the overlay goes at once or
        // a little later. The helper also cancels the source it returned, so the holder can tell
        // that the overlay is over.
        EXPECT_TRUE(PumpShellUntil([&] { return launched.Presenter().LoadingCount() == 0; }));
        EXPECT_TRUE(overlay.IsCancellationRequested());
        EXPECT_FALSE(launched.Presenter().IsLoadingVisible());
    }

    // Work already done, or none, shows nothing.
    const TaskCompletionSource<int> done;
    done.TrySetResult(2);
    RootGridPresenterLoadingExt::ShowLoadingUntilEnd(QString("done"), Answer(done));
    RootGridPresenterLoadingExt::ShowLoadingUntilEnd(QString("none"), std::nullopt);
    EXPECT_EQ(launched.Presenter().LoadingCount(), 0);

    // Cancelling the returned source ends the overlay before the work does.
    const TaskCompletionSource<int> slow;
    CancellationTokenSource early = RootGridPresenterLoadingExt::ShowLoadingUntilEnd(QString("slow"), Answer(slow));
    early.Cancel();
    EXPECT_EQ(launched.Presenter().LoadingCount(), 0);
    // The overlay is already gone, so the work's late end must not be counted off again and leave
    // -1.
    slow.TrySetResult(3);
    PumpShell();
    EXPECT_EQ(launched.Presenter().LoadingCount(), 0);

    CancellationTokenSource caller;
    RootGridPresenterLoadingExt::ShowLoadingUntilCanceled(QString("token"), caller.Token());
    EXPECT_EQ(launched.Presenter().LoadingCount(), 1);
    caller.Cancel();
    EXPECT_EQ(launched.Presenter().LoadingCount(), 0);
}

TEST(RootGridPresenterExtTest, ElementOperationsNeedTheModel)
{
    // No LaunchedApp is alive here, so there is no current model, and each call must throw instead
    // of reaching for a presenter. Declaring one would defeat the test.
    QWidget element;
    EXPECT_THROW(RootGridPresenterExt::PresentAsRootElemenet(&element), std::invalid_argument);
    EXPECT_THROW(RootGridPresenterExt::IsRootElement(&element), std::invalid_argument);
    EXPECT_THROW(PopupFrame::CreatePopFrame(), std::invalid_argument);
}

class InnerPage final : public CorePage {};

// A page of its own colour, standing for whatever the root shows.
class RedPage final : public CorePage {
public:
    RedPage()
    {
        QPalette red = palette();
        red.setColor(QPalette::Window, Qt::red);
        setPalette(red);
        // Qt fills a plain child widget with its palette's Window colour only when this is set;
        // without it there would be no red for a see-through popup to let by.
        setAutoFillBackground(true);
    }
};

TEST(RootGridPresenterExtTest, APopupFramesPageHidesWhatLiesUnderIt)
{
    const LaunchedApp launched;
    Platform::PageRegistry::Register<RedPage>("RedPage");
    Platform::PageRegistry::Register<InnerPage>("InnerPage");
    AppModel::CurrentModel().RootFrame()->Navigate("RedPage");
    QPointer<PopupFrame> frame = PopupFrame::CreatePopFrame();
    frame->Navigate("InnerPage");
    PumpShell();
    QWidget* const window = AppModel::CurrentModel().RootFrame()->window();
    const QImage drawn = window->grab().toImage();
    ASSERT_FALSE(drawn.isNull());
    // The inner page draws nothing itself: the frame's own ground shows, not
    // the red page (nor the red page dimmed under the popup's overlay).
    EXPECT_EQ(drawn.pixelColor(drawn.rect().center()), frame->palette().color(QPalette::Window));
    frame->Close();
}

// An element deleted by its owner without being dismissed is no layer any
// more: the grid goes over its layers whenever one comes or goes.
TEST(RootGridPresenterExtTest, AnElementDeletedWithoutDismissLeavesTheGrid)
{
    const LaunchedApp launched;
    RootGridPresenter& presenter = launched.Presenter();
    const int before = presenter.LayerCount();
    auto* const deleted = new QWidget;
    presenter.Present(deleted);
    QWidget kept;
    presenter.Present(&kept);
    delete deleted;
    // Read without pumping: from a start of 1 the count goes to 2 and 3, and the delete alone
    // brings it back to 2, although the deleted layer lay under kept.
    EXPECT_EQ(presenter.LayerCount(), before + 1);
    EXPECT_TRUE(presenter.Dismiss(&kept));
    EXPECT_EQ(presenter.LayerCount(), before);
}

TEST(RootGridPresenterExtTest, PopupFrameClosesByBackWhenItsHistoryIsUsedUp)
{
    const LaunchedApp launched;
    Platform::PageRegistry::Register<InnerPage>("InnerPage");
    QPointer<PopupFrame> frame = PopupFrame::CreatePopFrame();
    ASSERT_TRUE(RootGridPresenterExt::IsTopRootElement(frame));
    QList<bool> reportedOk;
    // The handler captures this by reference, so one connection refuses the first close and, once
    // the flag is flipped, allows the next.
    bool cancel = true;
    QObject::connect(frame, &PopupFrame::OnClose, [&](QObject* sender, OnCloseEventArgs& e) {
        EXPECT_EQ(sender, frame.data());
        reportedOk << e.Ok;
        e.Cancel = cancel;
    });
    frame->Navigate("InnerPage");
    frame->Navigate("InnerPage");
    PumpShell();
    // Back walks the popup's own history first, never the root frame's.
    EXPECT_TRUE(Testing::SendBack());
    // Two navigations leave one entry to go back to, so the first Back uses it (depth 1 to 0)
    // without asking to close. The second finds none and raises OnClose with Ok false; the handler
    // refuses, so the frame stays on top, yet Back still counts as handled.
    EXPECT_EQ(frame->BackStackDepth(), 0);
    EXPECT_TRUE(reportedOk.isEmpty());
    EXPECT_TRUE(Testing::SendBack());
    EXPECT_EQ(reportedOk, QList<bool>{false});
    EXPECT_TRUE(RootGridPresenterExt::IsTopRootElement(frame));

    cancel = false;
    frame->Close({false, true});
    EXPECT_EQ(reportedOk, (QList<bool>{false, false}));
    EXPECT_TRUE(PumpShellUntil([&frame] { return frame.isNull(); }));
    EXPECT_TRUE(RootGridPresenterExt::IsTopRootElement(AppModel::CurrentModel().RootFrame()));
    EXPECT_TRUE(launched.Home()->IsActivated());
}

} // namespace
} // namespace Quorbel
