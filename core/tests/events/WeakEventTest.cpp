/*
 * Checks WeakEvent, which calls handlers without owning the listeners they belong to. The work is
 * split: the event counts references to listeners, while the handler records sit in the listener's
 * own WeakEventListenerData. Most tests add handlers as object and member function, invoke, and
 * compare the shared log. A handler built that way holds a raw pointer, so it may run only while
 * its listener lives.
 */
#include "core/async/ValueChangedEventArgs.h"
#include "core/events/IWeakEventListener.h"
#include "core/events/WeakEvent.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>

using Quorbel::IWeakEventListener;
using Quorbel::WeakEvent;
using Quorbel::Operation::ValueChangedEventArgs;

namespace {

using Args = ValueChangedEventArgs<int>;
using Event = WeakEvent<Args>;

class Listener : public IWeakEventListener {
public:
    explicit Listener(QStringList& log, QString name) : m_log(log), m_name(std::move(name)) {}

    void First(const std::any&, const Args& args) { m_log << m_name + ".first" + QString::number(args.NewValue); }
    void Second(const std::any&, const Args&) { m_log << m_name + ".second"; }
    void Throw(const std::any&, const Args&) { throw std::runtime_error("handler failed"); }

    // Records kept on the listener itself; the data may be null, which counts as none.
    std::size_t Records() const { return WeakEventListenerData ? WeakEventListenerData->size() : 0; }

private:
    QStringList& m_log;
    QString m_name;
};

} // namespace

TEST(WeakEvent, CallsEachLiveListenersHandlersInOrder)
{
    QStringList log;
    Event event;
    Event other;
    auto a = std::make_shared<Listener>(log, "a");
    auto b = std::make_shared<Listener>(log, "b");
    event.Add(a, {a.get(), &Listener::First});
    event.Add(a, {a.get(), &Listener::Second});
    event.Add(b, {b.get(), &Listener::First});
    event.Add(b, {b.get(), &Listener::First}); // twice: runs twice
    event.Add(b, {});                          // a null handler is skipped
    other.Add(a, {a.get(), &Listener::Second});

    // The new value comes first and the old one second, so the log shows 7.
    event.Invoke(std::any(), Args(7, 6));
    EXPECT_EQ(log.join(' '), "a.first7 a.second b.first7 b.first7");
    // There is one reference per Add, the null handler included. They do not multiply calls: a has
    // two references, yet each of its handlers ran once.
    EXPECT_EQ(event.ListenerReferenceCount(), 5u);

    log.clear();
    // Both events keep records on the same listener a, so each must pick out its own: only the
    // handler added through other runs.
    other.Invoke(std::any(), Args(1, 0));
    EXPECT_EQ(log.join(' '), "a.second");
}

TEST(WeakEvent, NeverKeepsAListenerAlive)
{
    QStringList log;
    Event event;
    auto listener = std::make_shared<Listener>(log, "l");
    // Watches the listener without owning it, to show that reset really destroyed it although it
    // is still registered.
    const std::weak_ptr<Listener> watch = listener;
    event.Add(listener, {listener.get(), &Listener::First});
    listener.reset();
    EXPECT_TRUE(watch.expired());
    event.Invoke(std::any(), Args(1, 0));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(event.ListenerReferenceCount(), 0u);
}

TEST(WeakEvent, RemoveDropsOneReferenceAndTheMatchingRecords)
{
    QStringList log;
    Event event;
    auto a = std::make_shared<Listener>(log, "a");
    // The event has no reference to a yet, so there is nothing to take away.
    EXPECT_THROW(event.Remove(a, {a.get(), &Listener::First}), std::logic_error);

    event.Add(a, {a.get(), &Listener::First});
    event.Add(a, {a.get(), &Listener::Second});
    // A distinct handler object for the same function on the same object matches.
    event.Remove(a, Event::Handler(a.get(), &Listener::First));
    event.Invoke(std::any(), Args(1, 0));
    // Two references and two records went down to one each, and the remaining record is the one
    // for Second.
    EXPECT_EQ(log.join(' '), "a.second");
    EXPECT_EQ(a->Records(), 1u);

    // A handler that was never added takes the last reference and no record:
    // the other handlers of this event stop.
    log.clear();
    event.Remove(a, {a.get(), &Listener::Throw});
    EXPECT_EQ(a->Records(), 1u);
    event.Invoke(std::any(), Args(1, 0));
    EXPECT_TRUE(log.isEmpty());
    // A missing listener is an error, unlike an empty handler.
    EXPECT_THROW(event.Add(nullptr, {}), std::invalid_argument);
}

TEST(WeakEvent, AFailingHandlerEndsTheRunAndHandlersMayReenter)
{
    QStringList log;
    Event event;
    auto a = std::make_shared<Listener>(log, "a");
    event.Add(a, {a.get(), &Listener::First});
    event.Add(a, {a.get(), &Listener::Throw});
    event.Add(a, {a.get(), &Listener::Second});
    EXPECT_THROW(event.Invoke(std::any(), Args(1, 0)), std::runtime_error);
    // Second comes after the failing handler and is not reached.
    EXPECT_EQ(log.join(' '), "a.first1");
    log.clear();
    // The failure leaves the registrations as they were, so another run goes the same way with the
    // new value.
    EXPECT_THROW(event.Invoke(std::any(), Args(2, 1)), std::runtime_error);
    EXPECT_EQ(log.join(' '), "a.first2");

    // A handler that registers and invokes on the same event does not deadlock;
    // the listener it adds is called by its nested call, not by the running one.
    struct Reentrant : IWeakEventListener {
        Event* event = nullptr;
        // Owned here because the event would not keep it alive.
        std::shared_ptr<Listener> other;
        int calls = 0;
        void Handle(const std::any&, const Args& args)
        {
            ++calls;
            // Only the outer call, with value 0, goes in here. The nested call passes 1, which
            // stops the recursion after two calls.
            if (args.NewValue == 0) {
                event->Add(other, {other.get(), &Listener::Second});
                event->Invoke(std::any(), Args(1, 0));
            }
        }
    };
    Event fresh;
    auto reentrant = std::make_shared<Reentrant>();
    reentrant->event = &fresh;
    reentrant->other = std::make_shared<Listener>(log, "o");
    fresh.Add(reentrant, {reentrant.get(), &Reentrant::Handle});
    log.clear();
    fresh.Invoke(std::any(), Args(0, 0));
    EXPECT_EQ(reentrant->calls, 2);
    // Exactly one entry: the nested run calls the new listener, and the outer run does not pick it
    // up afterwards.
    EXPECT_EQ(log.join(' '), "o.second");
}
