/*
 * Checks that InvokeAsync runs a work item on the thread of its context object and hands the
 * result, failure or cancellation back to the awaiting coroutine. Invoke turns each of these ends
 * into a text in a Result, so one comparison covers them. The tests act between the call and the
 * pumping of the loop, which is when the item is still queued.
 */
#include "core/async/InvokeAsync.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

using namespace Quorbel;
using Quorbel::Testing::OnUiThread;
using Quorbel::Testing::PumpUntil;

namespace {

// text is a plain string that may be written on another thread than the reader's. It is written
// before done is set, so read it only after done is seen true.
struct Result {
    std::atomic<bool> done{false};
    std::string text;
};

// act is taken by value and so lives in the coroutine frame; the caller's lambda may be gone once
// the coroutine suspends.
template<typename F>
QCoro::Task<void> Invoke(QObject* context, CancellationToken token, F act, Result& result)
{
    try {
        // The cancellation has to be caught first, since it is a std::exception too and would
        // otherwise leave its own message in text.
        result.text = co_await InvokeAsync(context, token, std::move(act));
    } catch (const OperationCanceledException&) {
        result.text = "cancelled";
    } catch (const std::exception& error) {
        result.text = error.what();
    }
    result.done = true;
}

} // namespace

TEST(InvokeAsync, RunsTheWorkItemOnTheUiThreadFromAnyThread)
{
    Result result;
    std::optional<QCoro::Task<void>> waiting;
    std::atomic<bool> ranOnUi{false};
    std::thread([&] {
        // The task is built on the worker but kept outside it, so it outlives the thread. This act
        // takes the token, while those in the next test take no argument; InvokeAsync accepts
        // both.
        waiting.emplace(Invoke(
            QCoreApplication::instance(), {}, [&](CancellationToken) {
                ranOnUi = OnUiThread();
                return std::string("from ui");
            },
            result));
    }).join();
    ASSERT_TRUE(PumpUntil([&] { return result.done.load(); }));
    EXPECT_TRUE(ranOnUi);
    EXPECT_EQ(result.text, "from ui");
}

TEST(InvokeAsync, CancellationFailureAndMissingDispatcher)
{
    // expected is the text Invoke leaves behind, and actRuns tells whether the work item itself
    // may have been called. A failing act has run; a cancelled or abandoned one has not.
    struct Case {
        const char* name;
        bool cancelBefore;
        bool cancelAfterQueue;
        bool throws;
        bool deleteContext;
        std::string expected;
        bool actRuns;
    };
    const Case cases[] = {
        {"plain", false, false, false, false, "ran", true},
        {"cancelled before the call", true, false, false, false, "cancelled", false},
        {"cancelled while queued", false, true, false, false, "cancelled", false},
        {"act fails", false, false, true, false, "no such layer", true},
        {"dispatcher destroyed while queued", false, false, false, true, AbandonedOperationException().what(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto context = std::make_unique<QObject>();
        CancellationTokenSource source;
        if (c.cancelBefore)
            source.Cancel();
        bool ran = false;
        Result result;
        auto waiting = Invoke(
            context.get(), source.Token(),
            [&] {
                ran = true;
                if (c.throws)
                    throw std::runtime_error("no such layer");
                return std::string("ran");
            },
            result);
        // Even on the UI thread the work item is queued, never run inside the call.
        EXPECT_FALSE(ran);
        // The loop has not run since the call, so the item is still waiting when its token is
        // cancelled or its context destroyed. Pumping earlier would let it run and spoil both
        // cases.
        if (c.cancelAfterQueue)
            source.Cancel();
        if (c.deleteContext)
            context.reset();
        ASSERT_TRUE(PumpUntil([&] { return result.done.load(); }));
        EXPECT_EQ(result.text, c.expected);
        EXPECT_EQ(ran, c.actRuns);
    }
    Result missing;
    auto waiting = Invoke(nullptr, {}, [] { return std::string(); }, missing);
    // With no context there is nothing to queue on, so the call fails without suspending and no
    // pumping is needed.
    EXPECT_TRUE(missing.done);
    EXPECT_NE(missing.text.find("no dispatcher"), std::string::npos);
}
