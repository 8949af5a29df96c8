#pragma once

#include "api/records/community/ContestResponse.h"
#include "core/async/CancellationToken.h"
#include "core/async/TaskCompletionSource.h"
#include "social/contests/ContestResponceHandler.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel {

// The contests of the community service, which answers them in three
// phases (voting, accepting entries, ended) at once. The three phase lists
// ride on one shared request; the whole list always asks anew. A request that
// fails, or is cancelled, is not kept: the next list asks again.
class ContestRequestController : public std::enable_shared_from_this<ContestRequestController> {
public:
    using Groups = std::shared_ptr<ContestDataNew>;

    static std::shared_ptr<ContestRequestController> Instance();
    // The next Instance is a new controller with nothing kept.
    static void CleanUp();

    // All contests: voting, then accepting, then ended. The token cancels
    // this request.
    QCoro::Task<std::shared_ptr<ContestResponceHandler>> GetContestsAsync(
        CancellationToken token = CancellationToken::None());
    // One phase each, from the shared request, which no caller's token
    // cancels (the other phases wait on it too).
    QCoro::Task<std::shared_ptr<ContestResponceHandler>> GetVotingContestsAsync(
        CancellationToken token = CancellationToken::None());
    QCoro::Task<std::shared_ptr<ContestResponceHandler>> GetChallangesContestsAsync(
        CancellationToken token = CancellationToken::None());
    QCoro::Task<std::shared_ptr<ContestResponceHandler>> GetEndedContestsAsync(
        CancellationToken token = CancellationToken::None());

private:
    using Shared = TaskCompletionSource<Groups>;

    QCoro::Task<std::shared_ptr<ContestResponceHandler>> Phase(ContestType type);
    // Starts the shared request, or joins the one there is.
    QCoro::Task<Groups> SharedGroups();
    QCoro::Task<void> Fill(std::shared_ptr<Shared> shared, CancellationToken token);
    // One request; fails when the answer holds no groups.
    static QCoro::Task<Groups> DoRequestAsync(CancellationToken token);

    std::shared_ptr<Shared> contestHandlerTask;
};

} // namespace Quorbel
