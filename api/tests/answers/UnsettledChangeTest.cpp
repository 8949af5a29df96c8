#include "api/answers/UnsettledChange.h"

#include "core/async/TaskCompletionSource.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quorbel;
using namespace Quorbel::Testing;

namespace {

using Outcome = UnsettledChange::Outcome;

// A check that answers what it is given and counts how often the service
// was asked.
UnsettledChange::Check Answering(std::optional<bool> holds, int& asked)
{
    return [holds, &asked]() -> QCoro::Task<std::optional<bool>> {
        ++asked;
        co_return holds;
    };
}

} // namespace

// The second press sends only when the service says it does not hold the
// change; while it cannot be asked, every press asks again and sends nothing.
TEST(UnsettledChange, ASecondSendGoesOutOnlyWhenTheServiceDoesNotHoldTheChange)
{
    struct Case {
        const char* name;
        std::optional<bool> holds;
        Outcome first;
        bool stillUnsettled;
    } const cases[] = {
        {"the service holds it", true, Outcome::Made, false},
        {"the service does not hold it", false, Outcome::Send, false},
        {"the service could not be asked", std::nullopt, Outcome::Unknown, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        UnsettledChange change;
        change.Left(Answering(c.holds, asked));
        EXPECT_TRUE(change.IsUnsettled());
        EXPECT_EQ(Settle(change.Settle()).Value(), c.first);
        EXPECT_EQ(change.IsUnsettled(), c.stillUnsettled);
        // The next press: an unsettled change is asked about again, a
        // settled one is sent without asking.
        const Outcome second = Settle(change.Settle()).Value();
        EXPECT_EQ(second, c.stillUnsettled ? Outcome::Unknown : Outcome::Send);
        EXPECT_EQ(asked, c.stillUnsettled ? 2 : 1);
    }

    // Nothing left unsettled: send, and nobody is asked.
    UnsettledChange fresh;
    EXPECT_FALSE(fresh.IsUnsettled());
    EXPECT_EQ(Settle(fresh.Settle()).Value(), Outcome::Send);
}

// An answer about an earlier change settles neither a later one nor an owner
// that went while the service was asked.
TEST(UnsettledChange, AnAnswerSettlesOnlyTheChangeItWasAskedAbout)
{
    const TaskCompletionSource<std::optional<bool>> answer;
    const UnsettledChange::Check waiting = [answer]() -> QCoro::Task<std::optional<bool>> {
        auto asking = answer.Task();
        co_return co_await asking;
    };
    int asked = 0;
    UnsettledChange change;
    change.Left(waiting);
    auto first = change.Settle();
    change.Left(Answering(true, asked)); // another change went out meanwhile
    answer.TrySetResult(std::optional<bool>(false));
    EXPECT_EQ(Settle(first).Value(), UnsettledChange::Outcome::Send);
    EXPECT_TRUE(change.IsUnsettled()) << "the later change is still to be asked about";
    EXPECT_EQ(Settle(change.Settle()).Value(), UnsettledChange::Outcome::Made);

    const TaskCompletionSource<std::optional<bool>> late;
    auto owner = std::make_unique<UnsettledChange>();
    owner->Left([late]() -> QCoro::Task<std::optional<bool>> {
        auto asking = late.Task();
        co_return co_await asking;
    });
    auto orphaned = owner->Settle();
    owner.reset();
    late.TrySetResult(std::optional<bool>(true));
    EXPECT_EQ(Settle(orphaned).Value(), UnsettledChange::Outcome::Made);
}
