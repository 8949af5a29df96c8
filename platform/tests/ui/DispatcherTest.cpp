/*
 * Checks how queued work, frame callbacks and load events reach code on the main thread. The tests
 * register lambdas that write to local variables, run the event loop until the effect is visible,
 * and then compare the result. The failure handler and the composition target are reached through
 * static calls and outlive a test, so whatever a test installs there has to be removed before its
 * locals go out of scope.
 */
#include "platform/ui/CompositionTarget.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/UnhandledFailure.h"
#include "platform/tests/ui/UiTestSupport.h"

#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Quorbel::Platform {
namespace {

using Testing::PumpUntil;

TEST(Dispatcher, RunsHigherPrioritiesFirstAndEqualOnesInOrder)
{
    auto* dispatcher = Dispatcher::Main();
    std::vector<QString> order;
    // The queued order differs from the expected one, so plain first-in, first-out would fail
    // here. The two "normal" and two "high" entries show that equal priorities keep their order.
    const std::vector<std::pair<CoreDispatcherPriority, QString>> queued{
        {CoreDispatcherPriority::Low, "low"},     {CoreDispatcherPriority::Normal, "normal 1"},
        {CoreDispatcherPriority::High, "high 1"}, {CoreDispatcherPriority::Idle, "idle"},
        {CoreDispatcherPriority::Normal, "normal 2"}, {CoreDispatcherPriority::High, "high 2"},
    };
    // Queued from another thread, so none can run before all are queued.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        for (const auto& [priority, name] : queued)
            dispatcher->RunAsync(priority, [&order, name, dispatcher] {
                EXPECT_TRUE(dispatcher->HasThreadAccess());
                order.push_back(name);
            });
    }));
    worker->start();
    // Blocks without running this thread's event loop, so all six jobs are waiting when PumpUntil
    // starts. The jobs then run on this thread, which is why order needs no lock.
    worker->wait();
    ASSERT_TRUE(PumpUntil([&] { return order.size() == queued.size(); }));
    EXPECT_EQ(order, (std::vector<QString>{"high 1", "high 2", "normal 1", "normal 2", "low", "idle"}));
}

TEST(Dispatcher, DropsWorkWhoseContextWentAway)
{
    auto context = std::make_unique<QObject>();
    int ran = 0;
    Dispatcher::Of(context.get())->RunAsync(CoreDispatcherPriority::High, context.get(), [&] { ++ran; });
    // Runs after the high job would have had its turn, so 10 proves that one was dropped; 1 or 11
    // would mean it ran.
    Dispatcher::Main()->RunAsync(CoreDispatcherPriority::Low, [&] { ran += 10; });
    // The loop has not run yet, so the job is still queued when its context is destroyed.
    context.reset();
    ASSERT_TRUE(PumpUntil([&] { return ran != 0; }));
    EXPECT_EQ(ran, 10);
    EXPECT_THROW(Dispatcher::Of(nullptr), std::invalid_argument);
}

TEST(Dispatcher, FailuresGoToTheHandlerAndLaterWorkStillRuns)
{
    QStringList seen;
    UnhandledFailure::SetHandler([&](std::exception_ptr failure) {
        try {
            // An exception_ptr gives no access to its message, so it has to be thrown again and
            // caught.
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            seen << error.what();
        }
    });
    auto* dispatcher = Dispatcher::Main();
    dispatcher->RunAsync(CoreDispatcherPriority::High, [] { throw std::runtime_error("first"); });
    dispatcher->RunAsync(CoreDispatcherPriority::Normal, [&] { seen << "second ran"; });
    // The listener stays subscribed and throws on each tick, so "frame" may be seen more than
    // once. That is why the wait uses >= and only the first three entries are compared.
    auto frames = CompositionTarget::Instance().AddRendering([] { throw std::runtime_error("frame"); });
    // The result is kept and asserted later, because ASSERT_TRUE returns from the test at once.
    // The listener and the handler that refers to seen must be gone by then.
    const bool settled = PumpUntil([&] { return seen.size() >= 3; });
    frames.Reset();
    UnhandledFailure::SetHandler({});
    ASSERT_TRUE(settled);
    EXPECT_EQ(seen.mid(0, 3), (QStringList{"first", "second ran", "frame"}));
}

TEST(CompositionTarget, TicksExactlyWhileSomeoneListens)
{
    auto& target = CompositionTarget::Instance();
    ASSERT_EQ(target.ListenerCount(), 0U);
    EXPECT_FALSE(target.IsRunning());

    int first = 0;
    int second = 0;
    auto a = target.AddRendering([&] { ++first; });
    // A listener that leaves from its own frame.
    RenderingSubscription b;
    // The lambda holds b by reference, so it resets the subscription assigned here; b therefore
    // has to be declared first.
    b = target.AddRendering([&] {
        if (++second == 2)
            b.Reset();
    });
    EXPECT_TRUE(target.IsRunning());
    // Four ticks of the first listener leave room for more calls to the second one after its
    // reset, so a count still at 2 shows that it has really left.
    ASSERT_TRUE(PumpUntil([&] { return first >= 4; }));
    EXPECT_EQ(second, 2);
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(target.IsRunning());

    {
        // Moving hands the subscription over, so the target runs on until moved is destroyed at
        // the end of the block.
        const auto moved = std::move(a);
        EXPECT_TRUE(target.IsRunning());
    }
    EXPECT_EQ(target.ListenerCount(), 0U);
    EXPECT_FALSE(target.IsRunning());
}

TEST(ElementLifetime, LoadedAndUnloadedFollowTheWindow)
{
    // A hide is reported only after the loop has turned, so the tests for "unloaded" call this
    // before the next show.
    const auto settle = [] { QCoreApplication::processEvents(); };
    QStringList events;
    int destroyedUnloads = 0;
    auto window = std::make_unique<QWidget>();
    auto* child = new QWidget(window.get()); // owned by window
    auto* lifetime = ElementLifetime::Of(child);
    EXPECT_EQ(ElementLifetime::Of(child), lifetime);
    QObject::connect(lifetime, &ElementLifetime::Loaded, [&] { events << "loaded"; });
    QObject::connect(lifetime, &ElementLifetime::Unloaded, [&] { events << "unloaded"; });
    int once = 0;
    PerformOnceOnLoaded(child, [&] { ++once; });
    EXPECT_EQ(once, 0);

    window->show();
    EXPECT_TRUE(lifetime->IsLoaded());
    EXPECT_EQ(once, 1);
    int atOnce = 0;
    // The element is loaded already, so the action runs before the call returns.
    PerformOnceOnLoaded(child, [&] { ++atOnce; });
    EXPECT_EQ(atOnce, 1);

    child->hide();
    settle();
    child->show();
    window->hide();
    settle();
    window->show();
    // Hidden and shown within one turn of the loop: nothing to report.
    child->hide();
    child->show();
    settle();
    EXPECT_TRUE(lifetime->IsLoaded());
    EXPECT_EQ(once, 1);
    // In order: window shown, child hidden, child shown, window hidden, window shown. Hiding the
    // window unloads the child although the child itself was not hidden.
    EXPECT_EQ(events, (QStringList{"loaded", "unloaded", "loaded", "unloaded", "loaded"}));

    // A destroyed element is never told it unloaded (its handlers may belong
    // to parts of it that are already gone).
    QObject::connect(ElementLifetime::Of(window.get()), &ElementLifetime::Unloaded, [&] { ++destroyedUnloads; });
    window.reset();
    settle();
    EXPECT_EQ(destroyedUnloads, 0);
    // The child was destroyed with its window and reported no unload either.
    EXPECT_EQ(events.size(), 5);
}

} // namespace
} // namespace Quorbel::Platform
