/*
 * Checks the helpers that walk a widget tree, queue work on the main dispatcher, fade an element
 * and await a storyboard. The asynchronous helpers hand back tasks, which the tests bring to an
 * outcome with Settle and then compare as completed, cancelled or faulted. Work items capture test
 * locals by reference, so each task has to be settled before its test returns. The last test
 * instead watches its task from the side, because it must delete the element while the fade is
 * still running.
 */
#include "shell/runtime/FrameworkElementExtensions.h"

#include "core/async/CancellationToken.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Visibility.h"

#include <gtest/gtest.h>

#include <optional>

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

using namespace Quorbel;
using Platform::CoreDispatcherPriority;

namespace {

// Turns widgets into their object names, so that a comparison covers the order as well as the
// members.
QStringList Names(const std::vector<QWidget*>& widgets)
{
    QStringList names;
    for (const QWidget* widget : widgets)
        names << widget->objectName();
    return names;
}

// The parent takes ownership, so the widgets created inline in the test die with its root.
QWidget* Named(QWidget* parent, const QString& name, QWidget* widget)
{
    widget->setParent(parent);
    widget->setObjectName(name);
    return widget;
}

} // namespace

TEST(FrameworkElementExtensions, WalksTheTreeDownAndUp)
{
    QWidget root;
    QWidget* a = Named(&root, QStringLiteral("A"), new QWidget);
    QWidget* a1 = Named(a, QStringLiteral("A1"), new QLabel);
    Named(a, QStringLiteral("A2"), new QPushButton);
    Named(&root, QStringLiteral("B"), new QLabel);
    new QObject(&root); // not an element

    EXPECT_EQ(Names(FrameworkElementExtensions::GetChildren(&root)), (QStringList{"A", "B"}));
    // Children come before their parent: A1 and A2 are listed ahead of A, and B follows as the
    // next child of the root.
    EXPECT_EQ(Names(FrameworkElementExtensions::GetChildrenRecursive(&root)), (QStringList{"A1", "A2", "A", "B"}));
    // The two labels are A1 and B, found at different depths; the push button A2 does not count.
    EXPECT_EQ(FrameworkElementExtensions::GetChildrenRecursive<QLabel>(&root).size(), 2u);
    EXPECT_TRUE(FrameworkElementExtensions::GetChildrenRecursive(a1).empty());

    EXPECT_EQ(FrameworkElementExtensions::GetParentOfType<QWidget>(a1), a);
    // A1 is itself a label, yet the result is null: the search begins at the parent, not at the
    // element passed in.
    EXPECT_EQ(FrameworkElementExtensions::GetParentOfType<QLabel>(a1), nullptr);
    EXPECT_EQ(FrameworkElementExtensions::GetParentOfType<QWidget>(&root), nullptr);

    // This empties A of its children, while A itself stays under the root.
    FrameworkElementExtensions::RemoveFromParent(a);
    EXPECT_TRUE(FrameworkElementExtensions::GetChildren(a).empty());
    EXPECT_EQ(a->parentWidget(), &root);
}

TEST(FrameworkElementExtensions, InvokeAsyncRunsByPriorityAndHonoursTheToken)
{
    auto* disp = Platform::Dispatcher::Main();
    QStringList order;
    // The low item is queued first, so the order "high", "low" can only come from the priorities.
    auto low = FrameworkElementExtensions::InvokeAsync(disp, [&] { order << "low"; }, CoreDispatcherPriority::Low);
    auto high = FrameworkElementExtensions::InvokeAsync<int>(
        disp, {}, [&](CancellationToken) { order << "high"; return 7; }, CoreDispatcherPriority::High);
    EXPECT_EQ(Testing::Settle(high).Value(), 7);
    EXPECT_TRUE(Testing::Settle(low).IsCompletedSuccessfully());
    EXPECT_EQ(order, (QStringList{"high", "low"}));

    CancellationTokenSource source;
    bool ran = false;
    auto late = FrameworkElementExtensions::InvokeAsync<void>(
        disp, source.Token(), [&](CancellationToken) { ran = true; }, CoreDispatcherPriority::Normal);
    source.Cancel(); // before the work item runs
    EXPECT_TRUE(Testing::Settle(late).IsCanceled());
    // Here the token is cancelled before the call, above it was cancelled between queueing and
    // running; the one flag shows that neither item ran.
    auto early = FrameworkElementExtensions::InvokeAsync<void>(
        disp, source.Token(), [&](CancellationToken) { ran = true; }, CoreDispatcherPriority::Normal);
    EXPECT_TRUE(Testing::Settle(early).IsCanceled());
    EXPECT_FALSE(ran);

    // The exception thrown in the work item ends up in the task and does not escape into the event
    // loop.
    auto failing = FrameworkElementExtensions::InvokeAsync<int>(
        disp, {}, [](CancellationToken) -> int { throw std::runtime_error("x"); }, CoreDispatcherPriority::Normal);
    EXPECT_TRUE(Testing::Settle(failing).IsFaulted());
}

TEST(FrameworkElementExtensions, OpacityAndStoryboards)
{
    QWidget element;
    struct Case {
        int duration;
        bool animates;
    };
    // Durations of 0 and 20 ms set the end value before the call returns, while 60 ms really
    // animates. The opacity goes back to 0.5 each round, so the 1.0 must come from that round's
    // call.
    for (const Case c : {Case{0, false}, Case{20, false}, Case{60, true}}) {
        Platform::SetOpacity(&element, 0.5);
        QElapsedTimer timer;
        timer.start();
        auto fade = FrameworkElementExtensions::SetOpacityAsync(&element, 0.0, 1.0, {}, c.duration);
        if (!c.animates) {
            EXPECT_DOUBLE_EQ(Platform::GetOpacity(&element), 1.0) << c.duration; // at once
        }
        EXPECT_TRUE(Testing::Settle(fade).IsCompletedSuccessfully()) << c.duration;
        EXPECT_DOUBLE_EQ(Platform::GetOpacity(&element), 1.0) << c.duration;
        if (c.animates) {
            // The 5 ms are slack for timer precision: a fade of 60 ms has to take at least 55.
            EXPECT_GE(timer.elapsed(), c.duration - 5);
        }
    }

    CancellationTokenSource source;
    Platform::Storyboard board;
    // Ten seconds is far longer than the test waits, so only the token can end this run.
    board.AddOpacityAnimation(&element, 0.0, 1.0, std::chrono::seconds(10));
    auto running = FrameworkElementExtensions::BeginAsync(board, source.Token());
    EXPECT_EQ(board.GetCurrentState(), Platform::ClockState::Active);
    source.Cancel();
    EXPECT_TRUE(Testing::Settle(running).IsCanceled());
    EXPECT_EQ(board.GetCurrentState(), Platform::ClockState::Stopped);

    // A token cancelled before the begin does not stop the storyboard.
    Platform::Storyboard quick;
    quick.AddOpacityAnimation(&element, 0.0, 1.0, std::chrono::milliseconds(30));
    auto completes = FrameworkElementExtensions::BeginAsync(quick, source.Token());
    EXPECT_TRUE(Testing::Settle(completes).IsCompletedSuccessfully());
}

// An element that dies during its fade takes the storyboard with it, which
// then never completes: the fade ends all the same, as cancelled, and not
// inside the element's destructor, where its awaiter would still reach it.
TEST(FrameworkElementExtensions, AFadeEndsWithItsElement)
{
    for (const bool throughStoryboard : {false, true}) {
        SCOPED_TRACE(throughStoryboard ? "storyboard" : "opacity");
        auto* element = new QWidget;
        // The storyboard is a child of the element and is deleted with it. In the opacity round it
        // is never begun.
        auto* board = new Platform::Storyboard(element);
        board->AddOpacityAnimation(element, 0.0, 1.0, std::chrono::seconds(10));
        auto fade = throughStoryboard ? FrameworkElementExtensions::BeginAsync(*board, {})
                                      : FrameworkElementExtensions::SetOpacityAsync(element, 0.0, 1.0, {}, 10000);
        std::optional<TaskOutcome<void>> outcome;
        auto settling = Testing::Detail::SettleInto(fade, outcome);
        // The condition is never true, so this just runs the event loop for 30 ms to let the fade
        // get under way.
        Testing::PumpUntil([] { return false; }, std::chrono::milliseconds(30));
        ASSERT_FALSE(outcome.has_value());
        delete element;
        EXPECT_FALSE(outcome.has_value());
        EXPECT_TRUE(Testing::PumpUntil([&] { return outcome.has_value(); }, std::chrono::seconds(2)));
        EXPECT_TRUE(outcome && outcome->IsCanceled());
    }
}
