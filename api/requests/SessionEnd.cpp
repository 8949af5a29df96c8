/*
 * Carries a refused key to one installed handler and lets callers wait for the outcome: Begin
 * opens a process-wide ending, SignedInAgain waits on it, and Finish closes it with the result.
 */
#include "api/requests/SessionEnd.h"

#include "core/async/TaskCompletionSource.h"

#include <optional>

namespace Quorbel {

namespace {

SessionEnd::Handler& TheHandler()
{
    static SessionEnd::Handler handler;
    return handler;
}

std::optional<TaskCompletionSource<bool>>& Ending()
{
    static std::optional<TaskCompletionSource<bool>> ending;
    return ending;
}

} // namespace

void SessionEnd::SetHandler(Handler handler) { TheHandler() = std::move(handler); }

void SessionEnd::Report(const QString& refusedKey)
{
    // A copy: the handler may replace itself.
    if (const Handler handler = TheHandler())
        handler(refusedKey);
}

void SessionEnd::Begin()
{
    if (!Ending())
        Ending().emplace();
}

void SessionEnd::Finish(bool signedInAgain)
{
    if (!Ending())
        return;
    // The slot is emptied before the waiters are told, so a Begin called by one that resumes opens
    // a new ending.
    const TaskCompletionSource<bool> ending = *Ending();
    Ending().reset();
    ending.TrySetResult(signedInAgain);
}

QCoro::Task<bool> SessionEnd::SignedInAgain()
{
    if (!Ending())
        co_return false;
    // Finish empties the shared slot, so the wait keeps its own copy.
    const TaskCompletionSource<bool> ending = *Ending();
    auto waiting = ending.Task();
    co_return co_await waiting;
}

} // namespace Quorbel
