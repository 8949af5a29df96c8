/*
 * Fetches the contests of the three phases in one request and hands them out as checked lists. A
 * phase getter goes through Phase to SharedGroups, which joins the completion source held in
 * contestHandlerTask or has Fill start a request for a new one. GetContestsAsync puts its own
 * source in that field, so later phase lists read its answer. A source that succeeded stays there
 * and serves phase lists without another request.
 */
#include "social/contests/ContestRequestController.h"

#include "api/answers/UnexpectedRecordException.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/async/FireAndForget.h"
#include "social/contests/GroupedAnswer.h"

#include <stdexcept>

namespace Quorbel {

namespace {

// Returned by reference, so that Instance fills and CleanUp empties the same pointer.
std::shared_ptr<ContestRequestController>& Singleton()
{
    static std::shared_ptr<ContestRequestController> instance;
    return instance;
}

// The phase's list, typed; a missing list or entry fails the request, and so
// does an entry that is no contest record (a list in its place, a record
// without its name), which would show as a blank tile that opens nothing.
QList<std::shared_ptr<ContestData>> Typed(const Records::SharedList<ContestData>& list, ContestType type)
{
    if (!list)
        throw std::runtime_error("The contests answer lacks a phase");
    for (const auto& contest : *list) {
        if (!contest)
            throw std::runtime_error("The contests answer holds an empty contest");
        if (contest->name.isEmpty())
            throw UnexpectedRecordException();
        // The phase is written into the record itself, and the returned list points to the same
        // records. Lists taken from one shared answer therefore share their contests.
        contest->ContestType = type;
    }
    return *list;
}

// The result refers into groups, which must stay alive while it is used. A type other than voting
// or accepting yields the ended list.
const Records::SharedList<ContestData>& ListOf(const ContestDataNew& groups, ContestType type)
{
    return type == ContestType::voting ? groups.voting : type == ContestType::accepting ? groups.accepting : groups.ended;
}

} // namespace

std::shared_ptr<ContestRequestController> ContestRequestController::Instance()
{
    auto& instance = Singleton();
    if (!instance)
        instance = std::make_shared<ContestRequestController>();
    return instance;
}

// Coroutines under way hold the old controller through their own self and finish on it.
void ContestRequestController::CleanUp()
{
    Singleton().reset();
}

QCoro::Task<ContestRequestController::Groups> ContestRequestController::DoRequestAsync(CancellationToken token)
{
    RequestController request(&QuorbelRequestUrlConstructor::GetContests, BaseRequestController::Type::Get);
    auto sending = request.DoRequestAsync(std::move(token));
    const HttpAnswer answer = co_await sending;
    co_return GroupedAnswer<ContestResponse>(answer, "The contests answer holds no groups");
}

// Passes each outcome of the request to shared and lets no failure of it escape to its own
// awaiter. On failure the field is cleared only if it still holds this source: GetContestsAsync
// may have put a newer one there, which must stay.
QCoro::Task<void> ContestRequestController::Fill(std::shared_ptr<Shared> shared, CancellationToken token)
{
    const auto self = shared_from_this();
    try {
        auto request = DoRequestAsync(std::move(token));
        const Groups groups = co_await request;
        shared->TrySetResult(groups);
    } catch (...) {
        // Whoever waits hears of the failure; the next list asks again.
        if (contestHandlerTask == shared)
            contestHandlerTask.reset();
        // Comes after the field is cleared, so a waiter that asks again on hearing of the failure
        // starts a new request and does not join the failed one.
        shared->TrySetException(std::current_exception());
    }
}

QCoro::Task<ContestRequestController::Groups> ContestRequestController::SharedGroups()
{
    const auto self = shared_from_this();
    // A copy of the pointer, because the field may be replaced or cleared while this call waits.
    std::shared_ptr<Shared> shared = contestHandlerTask;
    if (!shared) {
        shared = std::make_shared<Shared>();
        // Must be stored before Fill is called, since a QCoro task runs at once up to its first
        // wait. A failure in that stretch clears the field; storing afterwards would keep the
        // failed source.
        contestHandlerTask = shared;
        auto filling = Fill(shared, CancellationToken::None());
        FireAndForget(std::move(filling));
    }
    auto waiting = shared->Task();
    co_return co_await waiting;
}

QCoro::Task<std::shared_ptr<ContestResponceHandler>> ContestRequestController::GetContestsAsync(
    CancellationToken token)
{
    const auto self = shared_from_this();
    // The whole list always asks anew; the phases then read its answer.
    auto shared = std::make_shared<Shared>();
    // Phase lists that are already waiting stay with the source they joined.
    contestHandlerTask = shared;
    auto filling = Fill(shared, std::move(token));
    // This wait only lets the request finish; its failure is thrown by the wait on the source
    // below.
    co_await filling;
    auto waiting = shared->Task();
    const Groups groups = co_await waiting;
    // With 2 voting, 1 accepting and 3 ended contests, the list holds voting at 0 and 1, accepting
    // at 2 and ended at 3 to 5. One bad entry in any phase fails the whole list.
    QList<std::shared_ptr<ContestData>> all = Typed(groups->voting, ContestType::voting);
    all += Typed(groups->accepting, ContestType::accepting);
    all += Typed(groups->ended, ContestType::ended);
    co_return std::make_shared<ContestResponceHandler>(std::move(all));
}

QCoro::Task<std::shared_ptr<ContestResponceHandler>> ContestRequestController::Phase(ContestType type)
{
    const auto self = shared_from_this();
    auto waiting = SharedGroups();
    const Groups groups = co_await waiting;
    co_return std::make_shared<ContestResponceHandler>(Typed(ListOf(*groups, type), type));
}

QCoro::Task<std::shared_ptr<ContestResponceHandler>> ContestRequestController::GetVotingContestsAsync(CancellationToken)
{
    return Phase(ContestType::voting);
}

QCoro::Task<std::shared_ptr<ContestResponceHandler>> ContestRequestController::GetChallangesContestsAsync(
    CancellationToken)
{
    return Phase(ContestType::accepting);
}

QCoro::Task<std::shared_ptr<ContestResponceHandler>> ContestRequestController::GetEndedContestsAsync(CancellationToken)
{
    return Phase(ContestType::ended);
}

} // namespace Quorbel
