/*
 * Tests where a popup's content starts, where it comes to rest for each alignment, and which way
 * it slides out. Each case shows a new popup, reads the start position at once, waits for the task
 * and then for the animations, and compares the two places. SlidesEnded is polled while events are
 * pumped, because a position is final only when no animation is running.
 */
#include "shell/tests/window/ShellTestApp.h"

#include "shell/popups/PopupControlAppModel.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShellUntil;

// The popup's slides have run out: none of its animations runs any more.
bool SlidesEnded(const QObject* popup)
{
    const QList<QAbstractAnimation*> animations = popup->findChildren<QAbstractAnimation*>();
    // An empty list also counts as ended, so it does not matter whether finished animations are
    // deleted or kept.
    return std::none_of(animations.begin(), animations.end(), [](const QAbstractAnimation* animation) {
        return animation->state() == QAbstractAnimation::Running;
    });
}

TEST(PopupOpenAnimationTest, ContentStartsOffToItsSideAndEndsInPlace)
{
    const LaunchedApp launched;
    struct Case {
        const char* name;
        HorizontalAlignment horizontal;
        // Empty selects the overload that takes only a horizontal alignment; the content then
        // fills the popup's height.
        std::optional<VerticalAlignment> vertical;
        // Start minus resting place: an x of -320 starts 320 pixels to the left, a y of 500 starts
        // that far below.
        QPoint offset;
    } const cases[] = {
        {"left", HorizontalAlignment::Left, std::nullopt, {-320, 0}},
        {"right", HorizontalAlignment::Right, std::nullopt, {320, 0}},
        {"centre", HorizontalAlignment::Center, std::nullopt, {320, 0}},
        {"stretched", HorizontalAlignment::Stretch, std::nullopt, {320, 0}},
        {"centre, bottom", HorizontalAlignment::Center, VerticalAlignment::Bottom, {0, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Becomes null if the popup is deleted, which the waits further down check before they use
        // it.
        QPointer<PopupControlAppModel> popup = new PopupControlAppModel;
        popup->Content()->setMinimumSize(100, 80);
        QElapsedTimer clock;
        clock.start();
        QCoro::Task<void> shown = c.vertical ? popup->ShowOnRoot(c.horizontal, *c.vertical)
                                             : popup->ShowOnRoot(c.horizontal);
        // Read before events are processed again, so no animation step has moved the content yet.
        const QPoint start = popup->Content()->pos();
        EXPECT_FALSE(shown.isReady());
        QCoro::waitFor(std::move(shown));
        // The task waits 200 ms; Qt's coarse timers may fire up to 5 % early,
        // and the clock is read a little after the call began.
        EXPECT_GE(clock.elapsed(), 180);
        ASSERT_TRUE(PumpShellUntil([&] { return SlidesEnded(popup); }, 20000));
        const QRect placed = popup->Content()->geometry();
        EXPECT_EQ(start - placed.topLeft(), c.offset);

        const QRect bounds = popup->rect();
        ASSERT_GT(bounds.width(), 200);
        // A centred content may be one pixel off because halves are rounded to integers; the other
        // alignments must match exactly.
        if (c.horizontal == HorizontalAlignment::Left)
            EXPECT_EQ(placed.left(), 0);
        else if (c.horizontal == HorizontalAlignment::Right)
            EXPECT_EQ(placed.right(), bounds.right());
        else if (c.horizontal == HorizontalAlignment::Stretch)
            EXPECT_EQ(placed.width(), bounds.width());
        else
            EXPECT_LE(std::abs(placed.center().x() - bounds.center().x()), 1);
        if (c.vertical == VerticalAlignment::Bottom)
            EXPECT_EQ(placed.bottom(), bounds.bottom());
        else
            EXPECT_EQ(placed.height(), bounds.height());

        // The slide out alone moves the content aside and keeps the popup.
        popup->CloseAnimation();
        ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull() || SlidesEnded(popup); }, 20000));
        ASSERT_FALSE(popup.isNull());
        EXPECT_TRUE(launched.Presenter().IsTopRootElement(popup));
        // Only left-aligned content leaves to the left. The bottom one came in from below, yet it
        // leaves to the right like the rest.
        EXPECT_EQ(popup->Content()->x() - placed.left(), c.horizontal == HorizontalAlignment::Left ? -320 : 320);
        popup->Close();
        ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull() || !popup->IsClosing(); }, 20000));
    }
}

} // namespace
} // namespace Quorbel
