/*
 * Checks the two ways of waiting for a group of tasks: WhenAllSettled, which reports one outcome
 * per task, and WhenAll, which gives the values or throws. Each test keeps the completion sources,
 * passes their tasks to the coroutine Settle or All, and then ends the sources by hand, so it
 * controls the order of completion. Both coroutines write into a variable of the test by
 * reference, so that variable has to outlive them.
 */
#include "core/async/TaskCompletionSource.h"
#include "core/async/WhenAll.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

using namespace Quorbel;
using Quorbel::Testing::PumpUntil;

namespace {

// Which way each of three sources ends: v value, f failure, c cancellation.
std::vector<QCoro::Task<int>> Tasks(const std::vector<TaskCompletionSource<int>>& sources)
{
    std::vector<QCoro::Task<int>> tasks;
    for (const auto& source : sources)
        tasks.push_back(source.Task());
    return tasks;
}

// The letter at position i ends source i, and a value is i * 10: "vvv" gives 0, 10 and 20.
void End(const std::vector<TaskCompletionSource<int>>& sources, const std::string& plan)
{
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (plan[i] == 'v')
            sources[i].TrySetResult(static_cast<int>(i) * 10);
        else if (plan[i] == 'f')
            sources[i].TrySetException(std::make_exception_ptr(std::runtime_error("failed " + std::to_string(i))));
        else
            sources[i].TrySetCanceled();
    }
}

QCoro::Task<void> Settle(std::vector<QCoro::Task<int>> tasks, std::optional<std::vector<TaskOutcome<int>>>& out)
{
    out = co_await WhenAllSettled(std::move(tasks));
}

QCoro::Task<void> All(std::vector<QCoro::Task<int>> tasks, std::string& out)
{
    try {
        const auto values = co_await WhenAll(std::move(tasks));
        for (const int value : values)
            out += std::to_string(value) + ";";
    } catch (const OperationCanceledException&) {
        out = "cancelled";
    } catch (const std::exception& error) {
        out = error.what();
    }
}

} // namespace

TEST(WhenAll, SettledReportsEachOutcomeInOrder)
{
    const std::vector<TaskCompletionSource<int>> sources(3);
    std::optional<std::vector<TaskOutcome<int>>> outcomes;
    auto waiting = Settle(Tasks(sources), outcomes);
    // The last source ends first, from another thread: the report waits for all.
    std::thread([&] { sources[2].TrySetCanceled(); }).join();
    // Gives a continuation that was queued too early its chance to run; without this the next
    // check could pass by luck.
    QCoreApplication::processEvents();
    EXPECT_FALSE(outcomes.has_value());
    sources[0].TrySetResult(5);
    sources[1].TrySetException(std::make_exception_ptr(std::runtime_error("bad data")));
    ASSERT_TRUE(PumpUntil([&] { return outcomes.has_value(); }));
    ASSERT_EQ(outcomes->size(), 3u);
    EXPECT_EQ((*outcomes)[0].Status(), TaskStatus::RanToCompletion);
    EXPECT_EQ((*outcomes)[0].Value(), 5);
    EXPECT_EQ((*outcomes)[1].Status(), TaskStatus::Faulted);
    EXPECT_THROW((*outcomes)[1].Value(), std::runtime_error);
    EXPECT_EQ((*outcomes)[2].Status(), TaskStatus::Canceled);
    EXPECT_THROW((*outcomes)[2].Value(), OperationCanceledException);
}

TEST(WhenAll, FailureOutranksCancellationWhichOutranksValues)
{
    // In "cfv" the cancellation comes first and the failure still wins; in "vff" two sources fail
    // and the one with the lower index is reported.
    const struct {
        std::string plan;
        std::string expected;
    } cases[] = {
        {"vvv", "0;10;20;"},
        {"vcv", "cancelled"},
        {"cfv", "failed 1"},
        {"vff", "failed 1"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan);
        const std::vector<TaskCompletionSource<int>> sources(c.plan.size());
        std::string result = "pending";
        auto waiting = All(Tasks(sources), result);
        // With no tasks there is nothing to wait for, so All has already ended here.
        if (!c.plan.empty()) {
            EXPECT_EQ(result, "pending");
        }
        // All appends values, so "pending" has to go first, or "vvv" would end as
        // "pending0;10;20;".
        result.clear();
        End(sources, c.plan);
        // No events are processed after End: the last source to end resumes All within its own
        // call.
        EXPECT_TRUE(waiting.isReady());
        EXPECT_EQ(result, c.expected);
    }
}
