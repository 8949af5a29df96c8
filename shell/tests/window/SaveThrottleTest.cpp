#include "shell/window/SaveThrottle.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using namespace std::chrono_literals;

TEST(SaveThrottleTest, ManyChangesCloseTogetherMakeOneSaveOnceTheyStop)
{
    SaveThrottle throttle(100ms, 10s);
    QSignalSpy due(&throttle, &SaveThrottle::Due);
    for (int i = 0; i < 5; ++i)
        throttle.Touch();
    EXPECT_TRUE(throttle.IsPending());
    EXPECT_EQ(due.count(), 0);
    ASSERT_TRUE(due.wait(5000));
    EXPECT_FALSE(throttle.IsPending());
    // Nothing more comes without a further change.
    EXPECT_FALSE(due.wait(300));
    EXPECT_EQ(due.count(), 1);
    throttle.Touch();
    ASSERT_TRUE(due.wait(5000));
    EXPECT_EQ(due.count(), 2);
}

TEST(SaveThrottleTest, ChangesThatNeverPauseAreStillSavedAfterTheLongestWait)
{
    // Changes every 20 ms never leave the 200 ms quiet; the 400 ms bound
    // makes the save come while they go on.
    SaveThrottle throttle(200ms, 400ms);
    QSignalSpy due(&throttle, &SaveThrottle::Due);
    QElapsedTimer clock;
    clock.start();
    throttle.Touch();
    while (due.isEmpty() && clock.elapsed() < 5000) {
        QTest::qWait(20);
        throttle.Touch();
    }
    ASSERT_EQ(due.count(), 1);
    // Not before the bound, but for the 5 % a coarse timer may fire early:
    // well past the 200 ms a quiet would have taken.
    EXPECT_GE(clock.elapsed(), 380);
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST(SaveThrottleTest, CancelledChangesMakeNoSave)
{
    SaveThrottle throttle(50ms, 100ms);
    QSignalSpy due(&throttle, &SaveThrottle::Due);
    throttle.Touch();
    throttle.Cancel();
    EXPECT_FALSE(throttle.IsPending());
    EXPECT_FALSE(due.wait(300));
}

} // namespace
} // namespace Quorbel
