/*
 * Checks the two-level lookup of Node: the primary store is read first, then the secondary source,
 * whose value is converted, written to the store and read back from there. Store and Source append
 * each call to a log together with the phase the node reports at that moment, so one string shows
 * both the order of calls and the phases. Fixture wires them to a node with converters. Lookups
 * run as far as they can when called, and Settle then gives the outcome as a value, a fault or a
 * cancellation.
 */
#include "core/async/CancellationToken.h"
#include "core/async/TaskCompletionSource.h"
#include "core/cache/ICache.h"
#include "core/cache/Node.h"
#include "core/cache/RecentlyUsedMemoryCache.h"
#include "core/queues/IKeyOperationManager.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace Quorbel;
using namespace Quorbel::IO;
using Quorbel::Operation::OperationInfo;
using Quorbel::Testing::Settle;

namespace {

using Value = std::shared_ptr<QString>;
using Chain = Node<QString, Value>;

Value Text(const QString& text) { return std::make_shared<QString>(text); }

// Wraps a value in a finished task. The parameter is taken by value so that the coroutine frame
// owns it.
template<typename T>
QCoro::Task<T> Ready(T value)
{
    co_return value;
}

// The phase that the node reports for key, as a digit; "-" when none runs.
QString Phase(const Chain* node, const QString& key)
{
    // A null node also gives "-", so a Store or Source that was never tied to a node can still
    // log.
    const auto info = node ? node->GetOperationInfo(key) : nullptr;
    return info ? QString::number(static_cast<int>(info->State())) : QStringLiteral("-");
}

// A primary store that logs each call with the phase the node reports then.
class Store : public ICache<QString, Value> {
public:
    explicit Store(QStringList& log) : m_log(log) {}
    // A plain back pointer, because the node is built from the store and shared ownership in both
    // directions could form a cycle.
    const Chain* node = nullptr;
    std::map<QString, Value> values;

    // Not a coroutine itself: logging and lookup happen in the call, and an unknown key gives a
    // null Value, not an error.
    QCoro::Task<Value> GetObjectAsync(QString key, CancellationToken) override
    {
        m_log << "read:" + Phase(node, key);
        const auto found = values.find(key);
        return Ready(found == values.end() ? Value() : found->second);
    }
    QCoro::Task<void> SetObjectAsync(QString key, Value value, CancellationToken) override
    {
        m_log << "write:" + Phase(node, key);
        values[key] = value;
        co_return;
    }
    QCoro::Task<std::vector<QString>> AllKeysAsync() override { return Ready(std::vector<QString>()); }

private:
    QStringList& m_log;
};

class ReadOnly : public IKeyReadable<QString, Value> {
public:
    QCoro::Task<Value> GetObjectAsync(QString, CancellationToken) override { return Ready(Value()); }
};

// A secondary source with a record of its own per key; it answers once the
// test opens its gate, ignoring its token, like a download that runs on.
class Source : public IKeyReadable<QString, Value>, public Operation::IKeyOperationManager<QString, OperationInfo> {
public:
    explicit Source(QStringList& log) : m_log(log) {}
    const Chain* node = nullptr;
    std::map<QString, Value> answers;
    std::optional<TaskCompletionSource<void>> gate;
    // One record for every key, so a test can tell by pointer that the node passed on this very
    // object as its inner info.
    const std::shared_ptr<OperationInfo> record = std::make_shared<OperationInfo>();
    int reads = 0;
    // What the node reported while this source was read.
    std::shared_ptr<OperationInfo> innerSeen;
    QString key2Seen;

    QCoro::Task<Value> GetObjectAsync(QString key, CancellationToken) override
    {
        ++reads;
        // The node knows the operation by its own key, so the two characters of the "s:" prefix
        // are cut off: "s:miss" is asked for as "miss".
        m_log << "source:" + Phase(node, key.mid(2));
        if (node) {
            const auto info = node->GetOperationInfo(key.mid(2));
            // There is no null check on info: once a node is set, it must have its operation
            // registered before it reads this source.
            innerSeen = info->InnerInfo();
            key2Seen = std::any_cast<QString>(info->Key2());
        }
        // With a gate the read suspends here, already counted and logged, until the test completes
        // the gate. Without one it runs straight through.
        if (gate) {
            auto opening = gate->Task();
            co_await opening;
        }
        const auto found = answers.find(key);
        co_return found == answers.end() ? Value() : found->second;
    }
    std::shared_ptr<OperationInfo> GetOperationInfo(const QString&) const override { return record; }

private:
    QStringList& m_log;
};

// A chain whose key conversion prefixes "s:" and whose value conversion marks
// the value; a value "empty" converts to nothing.
struct Fixture {
    // Declared first because store and source keep references to it; members are destroyed in
    // reverse order, so the log outlives them.
    QStringList log;
    std::shared_ptr<Store> store = std::make_shared<Store>(log);
    std::shared_ptr<Source> source = std::make_shared<Source>(log);
    std::shared_ptr<Chain> node = std::make_shared<Chain>(store);
    int valueConversions = 0;

    Fixture()
    {
        store->node = node.get();
        source->node = node.get();
        node->SecondaryReadSource = source;
        node->FirstToSecondaryKeyAsyncConverter = [](QString key, CancellationToken) { return Ready("s:" + key); };
        // The lambda holds this for the counter, so a Fixture has to stay where it was built. It
        // dereferences value unchecked, which relies on the node never converting a secondary
        // miss.
        node->SecondaryToFirstValueAsyncConverter = [this](Value value, CancellationToken) {
            ++valueConversions;
            return Ready(*value == "empty" ? Value() : Text("converted " + *value));
        };
    }
    std::string Log()
    {
        // Takes the log and empties it, so each comparison covers just the calls since the
        // previous one.
        const std::string text = log.join(' ').toStdString();
        log.clear();
        return text;
    }
};

} // namespace

TEST(CacheChain, HitMissAndWriteThrough)
{
    Fixture f;
    f.store->values["hit"] = Text("stored");
    EXPECT_EQ(*Settle(f.node->GetObjectAsync("hit", {})).Value(), "stored");
    EXPECT_EQ(f.Log(), "read:0");
    EXPECT_EQ(f.source->reads, 0);

    f.source->answers["s:miss"] = Text("remote");
    EXPECT_EQ(*Settle(f.node->GetObjectAsync("miss", {})).Value(), "converted remote");
    // Phase 0 is the first store read, 1 the secondary read, 2 the write and 3 the re-read that
    // supplies the caller's value.
    EXPECT_EQ(f.Log(), "read:0 source:1 write:2 read:3");
    EXPECT_EQ(f.source->innerSeen, f.source->record);
    EXPECT_EQ(f.source->key2Seen, "s:miss");
    EXPECT_EQ(*f.store->values.at("miss"), "converted remote");
    EXPECT_EQ(f.node->GetOperationInfo("miss"), nullptr);

    EXPECT_EQ(Settle(f.node->GetObjectAsync("absent", {})).Value(), nullptr);
    f.source->answers["s:empty"] = Text("empty");
    EXPECT_EQ(Settle(f.node->GetObjectAsync("empty", {})).Value(), nullptr);
    EXPECT_EQ(f.valueConversions, 2); // the miss and "empty"; a secondary miss converts nothing
    // Neither lookup gets as far as a write: "absent" has no secondary value, and "empty" loses
    // its value in the conversion.
    EXPECT_EQ(f.Log(), "read:0 source:1 read:0 source:1");

    f.node->SetWriteThrough(false);
    f.source->answers["s:loose"] = Text("x");
    // With write-through off the converted value goes straight to the caller, without a write or
    // re-read.
    EXPECT_EQ(*Settle(f.node->GetObjectAsync("loose", {})).Value(), "converted x");
    EXPECT_FALSE(f.store->values.contains("loose"));
}

TEST(CacheChain, PredicatesSkipLevelsDownTheChain)
{
    Fixture f;
    f.source->answers["s:k"] = Text("remote");
    const auto refuse = [](const ICacheLevel* skipped) {
        // Levels are told apart by address, so the predicate accepts everything except the one
        // given object.
        return LevelPredicate([skipped](const ICacheLevel& level) { return &level != skipped; });
    };
    // The store is accepted but has no "k", and the refused source is not asked.
    EXPECT_EQ(Settle(f.node->GetObjectAsync("k", {}, refuse(f.source.get()))).Value(), nullptr);
    EXPECT_EQ(f.source->reads, 0);

    // Refusing the store: the secondary is read and written through, and the
    // refused re-read ends the lookup with nothing.
    EXPECT_EQ(Settle(f.node->GetObjectAsync("k", {}, refuse(f.store.get()))).Value(), nullptr);
    EXPECT_TRUE(f.store->values.contains("k"));
    f.node->SetWriteThrough(false);
    EXPECT_EQ(*Settle(f.node->GetObjectAsync("k", {}, refuse(f.store.get()))).Value(), "converted remote");

    // An outer node hands the predicate to the levels of the inner one.
    Fixture inner;
    inner.source->answers["s:k"] = Text("remote");
    QStringList outerLog;
    auto outerStore = std::make_shared<Store>(outerLog);
    const auto outer = std::make_shared<Chain>(outerStore);
    outer->SecondaryReadSource = inner.node;
    // The inner store is accepted and misses, and the inner source is refused through two nodes,
    // so the outer lookup ends empty too.
    EXPECT_EQ(Settle(outer->GetObjectAsync("k", {}, refuse(inner.source.get()))).Value(), nullptr);
    EXPECT_EQ(inner.source->reads, 0);
    EXPECT_EQ(*Settle(outer->GetObjectAsync("k", {})).Value(), "converted remote");
    EXPECT_EQ(inner.source->reads, 1);
    EXPECT_TRUE(outerStore->values.contains("k"));
    EXPECT_TRUE(inner.store->values.contains("k"));
}

TEST(CacheChain, CancellingDuringTheSecondaryReadWritesNothing)
{
    Fixture f;
    f.source->answers["s:k"] = Text("remote");
    f.source->gate.emplace();
    CancellationTokenSource caller;
    auto lookup = f.node->GetObjectAsync("k", caller.Token());
    // The lookup has already run up to the closed gate, so the cancellation below falls into the
    // middle of the secondary read.
    ASSERT_EQ(f.source->reads, 1);
    caller.Cancel();
    // The operation is dropped at the cancellation itself, while the source is still suspended.
    EXPECT_EQ(f.node->GetOperationInfo("k"), nullptr);
    f.source->gate->TrySetResult(); // the read returns after all
    EXPECT_TRUE(Settle(lookup).IsCanceled());
    EXPECT_FALSE(f.store->values.contains("k"));
    EXPECT_EQ(f.valueConversions, 0);
}

TEST(CacheChain, TwoRequestsForOneKeyReadTheSecondaryOnce)
{
    QStringList log;
    const auto memory = std::make_shared<RecentlyUsedMemoryCache<QString, QString>>();
    const auto source = std::make_shared<Source>(log);
    source->answers["k"] = Text("remote");
    source->gate.emplace();
    const auto node = std::make_shared<Chain>(memory);
    node->SecondaryReadSource = source;

    auto first = node->GetObjectAsync("k", {});
    // The second request arrives while the first waits at the gate and has to join it, not start a
    // read of its own.
    auto second = node->GetObjectAsync("k", {});
    EXPECT_EQ(source->reads, 1);
    source->gate->TrySetResult();
    const Value firstValue = Settle(first).Value(); // held, as a page holds its image
    // Shared pointers compare by address, so both callers must have received the same object, not
    // merely equal text.
    EXPECT_EQ(Settle(second).Value(), firstValue);
    EXPECT_EQ(source->reads, 1);
}

TEST(CacheChain, ConstructionAndMissingConverters)
{
    // EXPECT_THROW also accepts derived types, so this passes for std::invalid_argument as well.
    EXPECT_THROW(Chain(nullptr), std::logic_error);
    EXPECT_THROW(Chain(std::make_shared<ReadOnly>()), std::invalid_argument);

    QStringList log;
    const auto store = std::make_shared<Store>(log);
    store->values["hit"] = Text("stored");
    // The secondary key type is int and no converter is set. A hit never needs one, so only the
    // miss below fails, and it fails through the task, not out of the call.
    const auto converting = std::make_shared<Node<QString, Value, int, Value>>(store);
    EXPECT_EQ(*Settle(converting->GetObjectAsync("hit", {})).Value(), "stored");
    const auto miss = Settle(converting->GetObjectAsync("miss", {}));
    ASSERT_TRUE(miss.IsFaulted());
    try {
        std::rethrow_exception(miss.Exception());
    } catch (const std::logic_error& error) {
        // Pins the exact message, whose word order differs from the member
        // FirstToSecondaryKeyAsyncConverter.
        EXPECT_STREQ(error.what(), "FirstToSecondaryKeyConverterAsync is null");
    }
    EXPECT_TRUE(Settle(converting->GetObjectAsync(QString(), {})).IsFaulted());
}
