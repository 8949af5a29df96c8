/*
 * Values queue up under a name, a read takes the oldest one, and a wait on an empty name queues a
 * reader that a later write serves. The waiting tests start Wait coroutines, which run at once up
 * to their suspension and later fill a Reader record through a reference. PipeManager is called
 * statically and keeps its queues by name, so every test uses names of its own and drains them
 * before it ends.
 */
#include "core/async/OperationCanceledException.h"
#include "core/pipes/Pipe.h"
#include "core/pipes/PipeManager.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>

using namespace Quorbel;
using namespace Quorbel::IO;
using Quorbel::Testing::PumpUntil;

namespace {

// What one waiting reader got: a value, a cancellation or another failure.
struct Reader {
    std::optional<int> value;
    bool cancelled = false;
    std::string failure;
    // Set last, after the outcome is recorded, so once it is true the other fields are final.
    bool done = false;
};

// The pipe and the reader are held by reference across the suspension, so both must outlive the
// wait. The token is taken by value because callers pass temporaries, which would be gone when the
// coroutine resumes.
QCoro::Task<void> Wait(const Pipe<>& pipe, CancellationToken token, Reader& reader)
{
    try {
        // The call stands inside the try as well, since it can throw by itself before there is a
        // task to await, as it does for a null name.
        auto reading = PipeManager::WaitAndReadAsync(pipe, token);
        reader.value = std::any_cast<int>(co_await reading);
    } catch (const OperationCanceledException&) {
        reader.cancelled = true;
    } catch (const std::exception& error) {
        reader.failure = error.what();
    }
    reader.done = true;
}

// Only std::out_of_range is caught. Any other exception escapes and fails the test, so a matching
// text also proves the type.
std::string ReadFailure(const QString& name)
{
    try {
        PipeManager::Read(name);
    } catch (const std::out_of_range& error) {
        return error.what();
    }
    return "no failure";
}

} // namespace

TEST(PipeManager, KeepsOrderPerNameAndForgetsANameWhenItIsRead)
{
    // The third name differs from the first only in case, which must be enough to make it another
    // pipe.
    const QString a = "order a", b = "order b", upper = "ORDER A";
    for (int i = 0; i < 3; ++i) {
        PipeManager::Write(a, i);
        // The second pipe gets 10, 11 and 12, so a value taken from the wrong name is seen at
        // once.
        PipeManager::Write(b, 10 + i);
    }
    PipeManager::Write(upper, 99);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(PipeManager::IsEmpty(a));
        EXPECT_EQ(std::any_cast<int>(PipeManager::Read(a)), i);
    }
    EXPECT_TRUE(PipeManager::IsEmpty(a));
    // A name that was drained and one that was never written fail alike.
    EXPECT_EQ(ReadFailure(a), "pipe is empty, you can use WaitAndReadAsync");
    EXPECT_EQ(ReadFailure("never written"), "pipe is empty, you can use WaitAndReadAsync");
    // Takes 10 only; 11 and 12 stay queued until the Clear below.
    EXPECT_EQ(std::any_cast<int>(PipeManager::Read(b)), 10);
    EXPECT_EQ(std::any_cast<int>(PipeManager::Read(upper)), 99);

    // A null value is a value.
    PipeManager::Write(a, std::any());
    EXPECT_FALSE(PipeManager::IsEmpty(a));
    // Reading a queued null returns an empty std::any and does not throw, so only IsEmpty tells a
    // null value from no value.
    EXPECT_FALSE(PipeManager::Read(a).has_value());
    EXPECT_TRUE(PipeManager::IsEmpty(a));
    Pipe<>(b).Clear();

    EXPECT_THROW(PipeManager::Write(QString(), 1), std::invalid_argument);
    EXPECT_THROW(PipeManager::IsEmpty(QString()), std::invalid_argument);
    // The exception comes from the call, not from awaiting its task.
    EXPECT_THROW(PipeManager::WaitAndReadAsync(Pipe<>(QString())), std::invalid_argument);
}

TEST(PipeManager, WaitOnAFilledPipeTakesOneValueAtTheCall)
{
    const Pipe<> pipe("filled");
    pipe.Write(1);
    pipe.Write(2);
    auto task = PipeManager::WaitAndReadAsync(pipe);
    EXPECT_TRUE(task.isReady());
    // Were the value taken only when the task is awaited, this read would get 1.
    EXPECT_EQ(std::any_cast<int>(pipe.Read()), 2);
    EXPECT_TRUE(pipe.IsEmpty());
    EXPECT_EQ(std::any_cast<int>(Quorbel::Testing::Settle(task).Value()), 1);
}

TEST(PipeManager, ReadersAreServedFirstComeOneValuePerWrite)
{
    const Pipe<> pipe("readers");
    Reader first, second, third;
    auto w1 = Wait(pipe, {}, first);
    auto w2 = Wait(pipe, {}, second);
    auto w3 = Wait(pipe, {}, third);
    pipe.Write(1);
    // No event loop is pumped here: the write has resumed the reader by the time it returns.
    EXPECT_EQ(first.value, 1);
    EXPECT_FALSE(second.done);
    EXPECT_TRUE(pipe.IsEmpty());
    pipe.Write(2);
    pipe.Write(3);
    EXPECT_EQ(second.value, 2);
    EXPECT_EQ(third.value, 3);
    // Nobody waits any more: the next write stays in the pipe.
    pipe.Write(4);
    EXPECT_EQ(std::any_cast<int>(pipe.Read()), 4);
}

TEST(PipeManager, CancelledReaderLeavesTheQueue)
{
    struct Case {
        const char* name;
        int cancelled; // index of the reader whose token is cancelled while it waits
        bool cancelFromWorker;
    };
    for (const auto& c : {Case{"first reader", 0, false}, Case{"second reader", 1, false},
                          Case{"first reader, from a worker thread", 0, true}}) {
        SCOPED_TRACE(c.name);
        // All rounds share this name, so each must leave neither values nor readers behind for the
        // next.
        const Pipe<> pipe("cancel");
        CancellationTokenSource sources[2];
        Reader readers[2];
        auto w0 = Wait(pipe, sources[0].Token(), readers[0]);
        auto w1 = Wait(pipe, sources[1].Token(), readers[1]);
        if (c.cancelFromWorker)
            std::thread([&] { sources[c.cancelled].Cancel(); }).join();
        else
            sources[c.cancelled].Cancel();
        ASSERT_TRUE(PumpUntil([&] { return readers[c.cancelled].done; }));
        EXPECT_TRUE(readers[c.cancelled].cancelled);
        // With two readers the other index is 1 - 0 = 1 or 1 - 1 = 0.
        const int other = 1 - c.cancelled;
        EXPECT_FALSE(readers[other].done);
        pipe.Write(7);
        // When the first reader was cancelled, 7 has to pass it by and reach the second.
        EXPECT_EQ(readers[other].value, 7);
        EXPECT_FALSE(readers[c.cancelled].value.has_value());
        // Cancelling a reader that was served changes nothing.
        sources[other].Cancel();
        EXPECT_FALSE(readers[other].cancelled);
        pipe.Write(8);
        EXPECT_EQ(std::any_cast<int>(pipe.Read()), 8);
        EXPECT_TRUE(pipe.IsEmpty());
    }
}

TEST(PipeManager, TokenCancelledBeforeTheWaitRegistersNoReader)
{
    const Pipe<> pipe("precancelled");
    CancellationTokenSource source;
    source.Cancel();
    Reader reader;
    auto waiting = Wait(pipe, source.Token(), reader);
    EXPECT_TRUE(reader.cancelled);
    // Had the cancelled wait left a reader in the queue, it would swallow the 5 and the read below
    // would throw.
    pipe.Write(5);
    EXPECT_EQ(std::any_cast<int>(pipe.Read()), 5);
    // A value already there wins over the cancelled token.
    pipe.Write(6);
    Reader lucky;
    auto served = Wait(pipe, source.Token(), lucky);
    EXPECT_EQ(lucky.value, 6);
}

TEST(PipeManager, WritesAndCancellationsFromManyThreadsLoseNothing)
{
    const Pipe<> pipe("threads");
    constexpr int readers = 200;
    std::vector<CancellationTokenSource> sources(readers);
    // Sized up front, because the coroutines keep references to the elements and a reallocation
    // would leave them dangling.
    std::vector<Reader> seen(readers);
    std::vector<QCoro::Task<void>> waits;
    for (int i = 0; i < readers; ++i)
        waits.push_back(Wait(pipe, sources[i].Token(), seen[i]));
    // Cancels the 100 even readers while 100 values are written, so a cancel and a write may meet
    // at the same reader. The 100 odd ones wait on until both threads are joined.
    std::thread canceller([&] {
        for (int i = 0; i < readers; i += 2)
            sources[i].Cancel();
    });
    std::thread writer([&] {
        for (int i = 0; i < readers / 2; ++i)
            PipeManager::Write(pipe.Name(), i);
    });
    canceller.join();
    writer.join();
    // Whoever still waits now is cancelled, so every reader ends exactly once.
    for (auto& source : sources)
        source.Cancel();
    ASSERT_TRUE(PumpUntil([&] { return std::all_of(seen.begin(), seen.end(), [](const Reader& r) { return r.done; }); }));
    int served = 0, left = 0;
    for (const auto& reader : seen) {
        served += reader.value.has_value() ? 1 : 0;
        // Fails for a reader that got both a value and a cancellation, and for one that got
        // neither.
        EXPECT_EQ(reader.value.has_value(), !reader.cancelled);
        EXPECT_TRUE(reader.failure.empty());
    }
    while (pipe.Any()) {
        pipe.Read();
        ++left;
    }
    // Every value went to exactly one reader or stayed in the pipe.
    EXPECT_EQ(served + left, readers / 2);
}
