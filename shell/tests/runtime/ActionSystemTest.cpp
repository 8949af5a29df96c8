/*
 * These tests run methods of a QObject by name through the Qt meta-object and drive a tick source
 * by a clock set by hand. In the first, a manager passes a name and its arguments to an executer,
 * which calls the target and reports failure as an exception; the manager's history holds the
 * calls that succeeded. In the others, a tick is due by the time since the last one, so the test
 * moves the clock and then turns the event loop for the tick to come.
 */
#include "shell/runtime/ActionExecuter.h"
#include "shell/runtime/ActionExecuterException.h"
#include "shell/runtime/ActionManager.h"
#include "shell/runtime/DrawTickGenarator.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "platform/ui/Dispatcher.h"

#include <gtest/gtest.h>

using namespace Quorbel;
using namespace Quorbel::ActionSystem;
using Platform::CoreDispatcherPriority;

namespace {

class Canvas : public QObject {
    Q_OBJECT
public:
    // One entry per successful call, the number followed by the word: 3 and "a" give "3a".
    QStringList calls;
    Q_INVOKABLE void MoveBy(int dx, const QString& why) { calls << QString::number(dx) + why; }
    Q_INVOKABLE void Fail() { throw std::runtime_error("broken"); }
};

// The two names differ only in case, so a lookup that ignores case could not choose between them;
// the executer's constructor throws for such a target.
class Overloaded : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void Scale(int) {}
    Q_INVOKABLE void scale(double) {}
};

class SelfExecuter : public ActionExecuter {
    Q_OBJECT
public:
    int undone = 0;
    Q_INVOKABLE void Undo() { ++undone; }
};

} // namespace

TEST(ActionSystem, PerformsByNameInAnyCaseAndKeepsTheHistory)
{
    Canvas canvas;
    ActionExecuter executer(&canvas, nullptr);
    ActionManager manager;
    // Without an executer the call ends in a logic_error and adds nothing to the history, which is
    // counted below.
    EXPECT_THROW(manager.PerformAction(QStringLiteral("moveby"), {}), std::logic_error);
    manager.SetActionExecuter(&executer);

    manager.PerformAction(QStringLiteral("moveby"), {3, QStringLiteral("a")});
    manager.PerformAction(QStringLiteral("MOVEBY"), {-1, QStringLiteral("b")});
    EXPECT_EQ(canvas.calls, (QStringList{QStringLiteral("3a"), QStringLiteral("-1b")}));

    struct Case {
        QString action;
        QVariantList params;
        const char* message;
    };
    // The first three find no method; the last three find one that cannot be run: an argument is
    // missing, the text "3" stands where an int is wanted, or the method itself throws.
    const Case failing[] = {
        {QStringLiteral("rotate"), {}, "Action not found"},
        {QString(), {}, "Action not found"},
        {QStringLiteral("deleteLater"), {}, "Action not found"}, // inherited, not added
        {QStringLiteral("moveby"), {3}, "Can't execute"},
        {QStringLiteral("moveby"), {QStringLiteral("3"), QStringLiteral("a")}, "Can't execute"},
        {QStringLiteral("fail"), {}, "Can't execute"},
    };
    for (const Case& c : failing) {
        try {
            manager.PerformAction(c.action, c.params);
            ADD_FAILURE() << c.action.toStdString() << " was performed";
        } catch (const ActionExecuterException& e) {
            EXPECT_STREQ(e.what(), c.message) << c.action.toStdString();
            EXPECT_EQ(e.Action(), c.action);
            EXPECT_EQ(e.Data().value(c.action).toList(), c.params);
            // An inner cause is present in all six cases, also where no method was found.
            EXPECT_TRUE(e.Inner());
        }
    }
    // Only the two successful calls are kept, each with the name as its caller spelled it.
    ASSERT_EQ(manager.ExecutedMethods().size(), 2u);
    EXPECT_EQ(manager.ExecutedMethods()[1].Action, QStringLiteral("MOVEBY"));
    EXPECT_EQ(manager.ExecutedMethods()[1].ParamsObjects, (QVariantList{-1, QStringLiteral("b")}));

    Overloaded overloaded;
    EXPECT_THROW(ActionExecuter(&overloaded, nullptr), std::logic_error);

    SelfExecuter self;
    self.PerformAction(QStringLiteral("undo"), {});
    EXPECT_EQ(self.undone, 1);
    EXPECT_EQ(self.DelegatedObject(), &self);
}

TEST(DrawTickGenarator, PriorityFollowsLateness)
{
    struct Case {
        double elapsedMs;
        CoreDispatcherPriority priority;
    };
    const Case cases[] = {{20, CoreDispatcherPriority::Low},
                          {30, CoreDispatcherPriority::Normal},
                          {40, CoreDispatcherPriority::Normal},
                          {50, CoreDispatcherPriority::High}};
    // NextPriority takes seconds, so 20 ms goes in as 0.02.
    for (const Case& c : cases)
        EXPECT_EQ(DrawTickGenarator::NextPriority(c.elapsedMs / 1000, 30), c.priority) << c.elapsedMs;
}

TEST(DrawTickGenarator, TicksOncePerPeriodOnOneChainAndStopsFromAHandler)
{
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    DrawTickGenarator generator(Platform::Dispatcher::Main());
    // The lambda holds now by reference, so each later addition to it is the time the generator
    // sees.
    generator.SetClock([&] { return now; });
    int ticks = 0;
    bool stopInHandler = false;
    QObject::connect(&generator, &DrawTickGenarator::Tick, [&] {
        ++ticks;
        // Stop runs here inside the generator's own Tick signal, since a connection to a plain
        // lambda is direct.
        if (stopInHandler)
            generator.Stop();
    });

    generator.Start();
    generator.Start(); // still one chain
    ASSERT_TRUE(Testing::PumpUntil([&] { return ticks == 1; })); // the first tick comes at once
    // Twenty turns of the loop with the clock standing still give a second chain, had the second
    // Start made one, room to tick.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 1); // no time has passed

    now += std::chrono::milliseconds(20);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 1);
    now += std::chrono::milliseconds(20); // 40 ms since the tick
    ASSERT_TRUE(Testing::PumpUntil([&] { return ticks == 2; }));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 2); // one chain: one tick per period

    stopInHandler = true;
    now += std::chrono::milliseconds(40);
    ASSERT_TRUE(Testing::PumpUntil([&] { return ticks == 3; }));
    EXPECT_FALSE(generator.IsRuning());
    // Ten times the step that brought the last tick, so a chain still alive would show itself.
    now += std::chrono::milliseconds(400);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 3);
    // A stopped generator leaves no call queued on the main dispatcher, which is shared with other
    // code.
    EXPECT_EQ(Platform::Dispatcher::Main()->PendingCount(), 0u);
}

#include "ActionSystemTest.moc"
