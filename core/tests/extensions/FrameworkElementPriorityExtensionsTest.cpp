/*
 * Checks the InvokeAsync forms that take a priority. Queued actions run on the dispatcher's
 * thread, the higher priority first and whatever the order of the calls. Cancellation, a throwing
 * action and a dispatcher that is null or destroyed all show up in the returned task, so the
 * caller has one place to look.
 */
#include "core/extensions/FrameworkElementPriorityExtensions.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Quorbel;
using Quorbel::Platform::CoreDispatcherPriority;
using Quorbel::Testing::OnUiThread;
using Quorbel::Testing::Settle;
using Ext = Quorbel::FrameworkElementPriorityExtensions;

TEST(FrameworkElementPriorityExtensions, HigherPrioritiesRunFirstOnTheDispatcherThread)
{
    QObject disp;
    std::vector<std::string> order;
    bool allOnUi = true;
    std::optional<QCoro::Task<int>> low;
    std::optional<QCoro::Task<void>> normal, high, empty;
    // Queued from low to high while join blocks the test thread, so everything is waiting before
    // the first action can run. With plain queue order the result would be low, normal, high.
    std::thread([&] {
        low.emplace(Ext::InvokeAsync(&disp, CancellationToken::None(), [&](CancellationToken) {
            allOnUi = allOnUi && OnUiThread();
            order.push_back("low");
            return 3;
        }, CoreDispatcherPriority::Low));
        normal.emplace(Ext::InvokeAsync(&disp, [&] {
            allOnUi = allOnUi && OnUiThread();
            order.push_back("normal");
        }, CoreDispatcherPriority::Normal));
        high.emplace(Ext::InvokeAsync(&disp, [&] {
            allOnUi = allOnUi && OnUiThread();
            order.push_back("high");
        }, CoreDispatcherPriority::High));
        empty.emplace(Ext::InvokeAsync(&disp, {}, CoreDispatcherPriority::Idle));
    }).join();
    // The low action runs last of the three, so once it has settled, order is complete.
    EXPECT_EQ(Settle(*low).Value(), 3);
    EXPECT_TRUE(Settle(*empty).IsCompletedSuccessfully());
    EXPECT_EQ(order, (std::vector<std::string>{"high", "normal", "low"}));
    EXPECT_TRUE(allOnUi);
}

TEST(FrameworkElementPriorityExtensions, CancellationFailureAndAVanishedDispatcher)
{
    QObject disp;
    bool ran = false;
    CancellationTokenSource early;
    early.Cancel();
    // Cancelled before the call, whereas the next one is cancelled while it waits in the queue. In
    // both cases the action must not run.
    auto before = Ext::InvokeAsync(&disp, early.Token(), [&] { ran = true; }, CoreDispatcherPriority::High);

    CancellationTokenSource late;
    auto queued = Ext::InvokeAsync(&disp, late.Token(), [&] { ran = true; }, CoreDispatcherPriority::Low);
    late.Cancel();

    auto failing = Ext::InvokeAsync(&disp, [] { throw std::runtime_error("broken"); }, CoreDispatcherPriority::Normal);

    auto gone = std::make_unique<QObject>();
    auto orphan = Ext::InvokeAsync(gone.get(), [&] { ran = true; }, CoreDispatcherPriority::Normal);
    // The action is still queued when its dispatcher goes. The task has to end as faulted, or
    // whoever awaits it would wait forever.
    gone.reset();

    EXPECT_TRUE(Settle(before).IsCanceled());
    EXPECT_TRUE(Settle(queued).IsCanceled());
    EXPECT_TRUE(Settle(failing).IsFaulted());
    EXPECT_TRUE(Settle(orphan).IsFaulted());
    // One flag covers the three actions that must not run: both cancelled ones and the orphaned
    // one.
    EXPECT_FALSE(ran);
    // A null dispatcher gives a faulted task, not an exception from the call.
    EXPECT_TRUE(Settle(Ext::InvokeAsync(nullptr, [] {}, CoreDispatcherPriority::High)).IsFaulted());
}
