#include "shell/window/RootGridPresenterLoadingExt.h"

#include "shell/window/RootGridPresenter.h"
#include "shell/window/RootGridPresenterExt.h"

namespace Quorbel {

namespace {

// Runs on its own once started: the caller drops the task that holds it.
QCoro::Task<void> EndWhenDone(QCoro::Task<void> task, CancellationTokenSource source)
{
    try {
        co_await task;
    } catch (...) {
        // The work's failure is its caller's business, not the overlay's.
    }
    if (!source.IsCancellationRequested())
        source.Cancel();
}

} // namespace

CancellationTokenSource RootGridPresenterLoadingExt::ShowLoadingUntilEnd(const QVariant& info,
                                                                         std::optional<QCoro::Task<void>> task)
{
    if (!task || task->isReady())
        return {};
    CancellationTokenSource source = RootGridPresenterExt::CurrentPresenter().ShowLoading(info);
    auto watcher = EndWhenDone(std::move(*task), source);
    return source;
}

CancellationTokenSource RootGridPresenterLoadingExt::ShowLoadingUntilCanceled(const QVariant& info,
                                                                             const CancellationToken& token)
{
    return RootGridPresenterExt::CurrentPresenter().ShowLoading(info, token);
}

} // namespace Quorbel
