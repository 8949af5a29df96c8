/*
 * Checks that FrameworkElementExtensions::InvokeAsync runs actions on the dispatcher's thread when
 * called from another one, and that a token cancelled beforehand cancels the task.
 */
#include "core/extensions/FrameworkElementExtensions.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Quorbel;
using Quorbel::Testing::OnUiThread;
using Quorbel::Testing::PumpUntil;

TEST(FrameworkElementExtensions, FormsRunTheirActionOnTheDispatcherThread)
{
    QObject dispatcher;
    bool withToken = false, withoutToken = false;
    std::optional<QCoro::Task<int>> valued;
    std::optional<QCoro::Task<void>> plain, empty;
    // The calls come from a worker so that an action run in place would be caught by OnUiThread.
    // join blocks the test thread, so the actions can run only once PumpUntil processes events; it
    // also makes the three optionals visible here before they are read.
    std::thread([&] {
        valued.emplace(FrameworkElementExtensions::InvokeAsync(&dispatcher, CancellationToken::None(),
                                                               [&](CancellationToken) {
                                                                   withToken = OnUiThread();
                                                                   return 4;
                                                               }));
        plain.emplace(FrameworkElementExtensions::InvokeAsync(&dispatcher, [&] { withoutToken = OnUiThread(); }));
        // With no action given, the task still has to complete.
        empty.emplace(FrameworkElementExtensions::InvokeAsync(&dispatcher));
    }).join();
    ASSERT_TRUE(PumpUntil([&] { return valued->isReady() && plain->isReady() && empty->isReady(); }));
    EXPECT_EQ(Quorbel::Testing::Settle(*valued).Value(), 4);
    EXPECT_TRUE(withToken);
    EXPECT_TRUE(withoutToken);

    CancellationTokenSource source;
    source.Cancel();
    auto cancelled = FrameworkElementExtensions::InvokeAsync(&dispatcher, source.Token());
    EXPECT_TRUE(Quorbel::Testing::Settle(cancelled).IsCanceled());
}
