/*
 * Pins down how cancellation sources and tokens behave: a token without a source, the order and
 * number of callback runs, linked sources, a source destroyed from inside its own callback, and a
 * cancel from another thread. The tests share no state. Results are read straight after Cancel
 * returns, without running an event loop, so callbacks have to run inside that call.
 */
#include "core/async/CancellationToken.h"
#include "core/async/OperationCanceledException.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace Quorbel;

TEST(CancellationToken, DefaultTokenNeverCancels)
{
    const CancellationToken token = CancellationToken::None();
    EXPECT_FALSE(token.CanBeCanceled());
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
}

TEST(CancellationToken, CallbacksRunOnceInOrderAndLateOnesAtOnce)
{
    CancellationTokenSource source;
    std::vector<int> calls;
    auto r1 = source.Token().Register([&] { calls.push_back(1); });
    auto r2 = source.Token().Register([&] { calls.push_back(2); });
    auto dropped = source.Token().Register([&] { calls.push_back(99); });
    dropped.Dispose();
    source.Cancel();
    // The second call must add nothing, so calls stays at {1, 2}.
    source.Cancel();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // Registering on a source that is already cancelled runs the callback inside Register; 3 is
    // there without another Cancel.
    auto late = source.Token().Register([&] { calls.push_back(3); });
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST(CancellationToken, LinkedSourceCancelsWhenEitherParentDoes)
{
    for (int which = 0; which < 2; ++which) {
        CancellationTokenSource a, b;
        auto linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
        EXPECT_FALSE(linked.IsCancellationRequested());
        (which == 0 ? a : b).Cancel();
        EXPECT_TRUE(linked.IsCancellationRequested()) << "parent " << which;
        // Cancellation passes from parent to child only, so the other parent stays untouched.
        EXPECT_FALSE((which == 0 ? b : a).IsCancellationRequested());
    }
    CancellationTokenSource parent;
    auto child = CancellationTokenSource::CreateLinkedTokenSource({parent.Token()});
    child.Cancel();
    EXPECT_FALSE(parent.IsCancellationRequested());
}

TEST(CancellationToken, ACallbackMayDropTheSourceThatIsCancelling)
{
    auto source = std::make_unique<CancellationTokenSource>();
    std::vector<int> calls;
    auto first = source->Token().Register([&] {
        calls.push_back(1);
        // Destroys the source while its own Cancel is still on the stack. Cancel therefore cannot
        // rely on the source object once a callback has returned, yet it still has to reach
        // second.
        source.reset();
    });
    auto second = source->Token().Register([&] { calls.push_back(2); });
    source->Cancel();
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "the callbacks after the one that dropped the source still run";
    EXPECT_EQ(source, nullptr);
}

TEST(CancellationToken, CancelFromAnotherThreadReachesCallback)
{
    CancellationTokenSource source;
    std::atomic<bool> ran{false};
    auto registration = source.Token().Register([&] { ran = true; });
    std::thread([&] { source.Cancel(); }).join();
    EXPECT_TRUE(ran);
}
