/*
 * Exercises a pool that gives keys their own operation queues: the order of work within and across
 * keys, the reuse of idle queues, and pause, start and terminate. Gates supplies work that stays
 * open on a completion source, so a test can read the started keys, the status and the dictionary
 * while operations run. ReleaseAll then lets the work end and Settle collects the callers' tasks.
 */
#include "core/async/CancellationToken.h"
#include "core/async/TaskCompletionSource.h"
#include "core/queues/KeyOperationQueue.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

using namespace Quorbel;
using Quorbel::Operation::KeyOperationQueue;
using Quorbel::Operation::OperationQueueStatus;
using Quorbel::Testing::Settle;

namespace {

using Pool = KeyOperationQueue<QString, int>;

// Operations that run until the test lets them go.
class Gates {
public:
    QCoro::Task<void> Add(Pool& pool, const QString& key, int kind = 0)
    {
        // The gate is made before AddAsync, because the pool may call the work before that call
        // returns. The work holds raw pointers: the source sits behind a unique_ptr, so its
        // address stays put when m_gates grows, but the Gates object itself must stay in place
        // until the work has started.
        auto& gate = m_gates.emplace_back(std::make_unique<TaskCompletionSource<void>>());
        TaskCompletionSource<void>* const source = gate.get();
        std::vector<QString>* const started = &m_started;
        return pool.AddAsync(key, kind, {}, [source, started, key](CancellationToken) {
            started->push_back(key);
            return source->Task();
        });
    }
    void ReleaseAll()
    {
        // Opens the gates of operations still waiting too, so these end as soon as they start. A
        // gate already open is left as it is, which allows repeated calls.
        for (auto& gate : m_gates)
            gate->TrySetResult();
    }
    const std::vector<QString>& Started() const { return m_started; }

private:
    std::vector<std::unique_ptr<TaskCompletionSource<void>>> m_gates;
    std::vector<QString> m_started;
};

} // namespace

TEST(KeyOperationQueue, OneKeyInTurnDifferentKeysSideBySide)
{
    Pool pool;
    Gates gates;
    auto a1 = gates.Add(pool, "a");
    auto a2 = gates.Add(pool, "a");
    auto b1 = gates.Add(pool, "b");
    EXPECT_EQ(gates.Started(), (std::vector<QString>{"a", "b"}));
    EXPECT_EQ(pool.OperationQueueDictionary().size(), 2u);
    EXPECT_EQ(pool.Status(), OperationQueueStatus::Runing);
    gates.ReleaseAll();
    EXPECT_TRUE(Settle(a1).IsCompletedSuccessfully());
    gates.ReleaseAll();
    EXPECT_TRUE(Settle(a2).IsCompletedSuccessfully());
    EXPECT_TRUE(Settle(b1).IsCompletedSuccessfully());
    EXPECT_THROW(pool.GetOperationQueueFromPool(QString()), std::invalid_argument);
}

TEST(KeyOperationQueue, IdleQueuesGoToNewKeysAndAtMostTenSpareStay)
{
    Pool pool;
    const auto queueA = pool.GetOperationQueueFromPool("a");
    EXPECT_EQ(pool.GetOperationQueueFromPool("a"), queueA);
    EXPECT_EQ(pool.GetOperationQueueFromPool("b"), queueA); // idle: handed over
    EXPECT_EQ(pool.OperationQueueDictionary().size(), 1u);
    EXPECT_FALSE(pool.OperationQueueDictionary().contains("a"));

    Gates gates;
    std::vector<QCoro::Task<void>> busy;
    for (int i = 0; i < 13; ++i)
        busy.push_back(gates.Add(pool, QString("busy%1").arg(i)));
    // The idle queue left under "b" goes to one of these keys and the other twelve get new ones;
    // without the handover the dictionary would hold 14.
    EXPECT_EQ(pool.OperationQueueDictionary().size(), 13u); // none idle: one new queue per key
    gates.ReleaseAll();
    for (auto& task : busy)
        Settle(task);

    std::set<const void*> idle;
    for (const auto& entry : pool.OperationQueueDictionary())
        idle.insert(entry.second.get());
    const auto reused = pool.GetOperationQueueFromPool("fresh");
    EXPECT_TRUE(idle.contains(reused.get()));
    // Spare idle queues beyond ten are dropped, so a long run over many addresses does not keep them all.
    EXPECT_EQ(pool.OperationQueueDictionary().size(), 11u); // the one handed out and ten spare
}

TEST(KeyOperationQueue, AQueueWithWaitingOperationsKeepsItsKey)
{
    Pool pool;
    const auto queueA = pool.GetOperationQueueFromPool("a");
    queueA->SetIsPaused(true);
    Gates gates;
    auto waiting = gates.Add(pool, "a");
    queueA->SetIsPaused(false); // not stopped, not paused, nothing running: only waiting
    ASSERT_EQ(queueA->Status(), OperationQueueStatus::Waiting);
    // Its status alone says idle, but its waiting operation belongs to "a": the queue is not handed over.
    EXPECT_NE(pool.GetOperationQueueFromPool("b"), queueA);
    EXPECT_EQ(pool.GetOperationQueueFromPool("a"), queueA);
    queueA->Start();
    EXPECT_EQ(gates.Started(), std::vector<QString>{"a"});
    gates.ReleaseAll();
    EXPECT_TRUE(Settle(waiting).IsCompletedSuccessfully());
}

TEST(KeyOperationQueue, PausingStartingAndTerminatingThePool)
{
    Pool pool;
    EXPECT_TRUE(Settle(pool.PauseAsync(false)).IsCompletedSuccessfully());
    EXPECT_EQ(pool.Status(), OperationQueueStatus::Waiting); // an empty pool
    Gates gates;
    auto a = gates.Add(pool, "a");
    auto b = gates.Add(pool, "b");
    EXPECT_TRUE(gates.Started().empty());
    EXPECT_EQ(pool.OperationQueueDictionary().size(), 2u); // paused queues are never idle
    EXPECT_EQ(pool.Status(), OperationQueueStatus::Paused);
    pool.Start();
    // Compared as sets, so the order in which Start reaches the two queues does not matter.
    EXPECT_EQ(std::set<QString>(gates.Started().begin(), gates.Started().end()), (std::set<QString>{"a", "b"}));

    auto terminated = pool.TerminateAsync();
    // Both operations are still held at their gates here, yet a stopped queue reports Stopped
    // rather than Runing.
    EXPECT_EQ(pool.Status(), OperationQueueStatus::Stopped);
    EXPECT_TRUE(pool.GetOperationQueueFromPool("new")->IsStoped());
    // The task of TerminateAsync ends after the running operations do, so the gates open before it
    // is settled.
    gates.ReleaseAll();
    Settle(a);
    Settle(b);
    Settle(terminated);
    pool.Start();
    EXPECT_EQ(pool.GetOperationQueueFromPool("later")->Status(), OperationQueueStatus::Waiting);

    // Runing wins over Paused, Paused over Stopped.
    auto running = gates.Add(pool, "run");
    pool.GetOperationQueueFromPool("p1")->SetIsPaused(true);
    EXPECT_EQ(pool.Status(), OperationQueueStatus::Runing);
    gates.ReleaseAll();
    Settle(running);
    // p1 is paused and so is not handed over to p2; the pool then holds a paused and a stopped
    // queue.
    pool.GetOperationQueueFromPool("p2")->SetIsStoped(true);
    EXPECT_EQ(pool.Status(), OperationQueueStatus::Paused);
}

TEST(KeyOperationQueue, ARuleChangedLaterGovernsExistingQueues)
{
    Pool pool;
    Gates gates;
    auto first = gates.Add(pool, "k");
    // The queue of "k" exists already. Under the default rule the second operation would wait
    // behind the first; with 2 both run, so the queue goes by the rule as it stands at admission.
    pool.GetRule(0).Concurrency = 2;
    auto second = gates.Add(pool, "k");
    EXPECT_EQ(gates.Started().size(), 2u);
    gates.ReleaseAll();
    Settle(first);
    Settle(second);
}
