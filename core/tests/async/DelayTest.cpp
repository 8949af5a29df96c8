/*
 * Checks that Delay ends after its time, or early with OperationCanceledException once its token
 * is cancelled, also when it is started on a thread without an event loop. Wait runs one delay and
 * records its end in an Ended, which the tests poll while pumping the UI thread's loop.
 */
#include "core/async/Delay.h"
#include "core/async/OperationCanceledException.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Quorbel;
using namespace std::chrono_literals;
using Quorbel::Testing::PumpUntil;

namespace {

struct Ended {
    bool done = false;
    bool cancelled = false;
    qint64 elapsedMs = 0;
};

QCoro::Task<void> Wait(std::chrono::milliseconds delay, CancellationToken token, Ended& ended)
{
    QElapsedTimer timer;
    timer.start();
    try {
        co_await Delay(delay, token);
    } catch (const OperationCanceledException&) {
        ended.cancelled = true;
    }
    // Reached on both ways out, so a cancelled delay is timed as well.
    ended.elapsedMs = timer.elapsed();
    ended.done = true;
}

} // namespace

TEST(Delay, EndsAfterItsTimeOrAtCancellation)
{
    {
        Ended ended;
        auto waiting = Wait(60ms, {}, ended);
        ASSERT_TRUE(PumpUntil([&] { return ended.done; }));
        EXPECT_FALSE(ended.cancelled);
        EXPECT_GE(ended.elapsedMs, 59);
    }
    {
        CancellationTokenSource source;
        Ended ended;
        auto waiting = Wait(10s, source.Token(), ended);
        // The condition never holds, so this just runs the loop for about 20 ms; the delay is well
        // under way when the other thread cancels it.
        PumpUntil([] { return false; }, 20ms);
        std::thread([&] { source.Cancel(); }).join();
        ASSERT_TRUE(PumpUntil([&] { return ended.done; }, 2s));
        EXPECT_TRUE(ended.cancelled);
        EXPECT_LT(ended.elapsedMs, 2000);
    }
    {
        CancellationTokenSource source;
        source.Cancel();
        Ended ended;
        auto waiting = Wait(10s, source.Token(), ended);
        // Nothing was pumped since the call: with a token cancelled beforehand the wait ends
        // without suspending.
        EXPECT_TRUE(ended.done);
        EXPECT_TRUE(ended.cancelled);
    }
}

TEST(Delay, WorksOnAThreadWithoutEventLoop)
{
    // The timer then runs on the UI thread and the waiter goes on there.
    std::optional<QCoro::Task<void>> waiting;
    Ended ended;
    std::thread([&] { waiting.emplace(Wait(30ms, {}, ended)); }).join();
    ASSERT_TRUE(PumpUntil([&] { return ended.done; }));
    EXPECT_FALSE(ended.cancelled);
    EXPECT_GE(ended.elapsedMs, 29);
}
