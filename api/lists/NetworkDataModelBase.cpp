#include "api/lists/NetworkDataModelBase.h"

#include "api/lists/InternetAccess.h"
#include "api/lists/ModelStates.h"
#include "foundation/helpers/RelayCommand.h"
#include "core/async/FireAndForget.h"


namespace Quorbel::Network::DataModel {

NetworkDataModelBase::NetworkDataModelBase(QObject* parent)
    : QAbstractListModel(parent),
      states(new ModelStates(this)),
      reloadCommand(new RelayCommand([this] { Reload(); }, nullptr, this))
{
}

NetworkDataModelBase::~NetworkDataModelBase()
{
    lifetime.reset();
    requestCancellationTokenSource.Cancel();
}

void NetworkDataModelBase::Initialize()
{
    if (initialized)
        return;
    initialized = true;
    // Queued, so that the first request is the one of the finished object:
    // a constructor that calls this would otherwise reach its own class's
    // request and not the override of a class derived from it.
    // A load started meanwhile (a refresh the owner asked for at once) is the
    // first load: a second one would add the same list again.
    QMetaObject::invokeMethod(this, [this] {
        if (!IsPageingSupported() && !anyLoadStarted)
            FireAndForget(GetItemsAsync());
    }, Qt::QueuedConnection);
}

bool NetworkDataModelBase::HasMoreItems() const
{
    return IsPageingSupported() && !states->PagingEnded() && !isNetworkErrorSeted;
}

QCoro::Task<int> NetworkDataModelBase::GetItemsAsync()
{
    if (taskLoadMoreItemsResultTask)
        return taskLoadMoreItemsResultTask->Task();
    const TaskCompletionSource<int> completion;
    taskLoadMoreItemsResultTask = completion;
    auto task = completion.Task();
    FireAndForget(RunShared(completion));
    return task;
}

QCoro::Task<void> NetworkDataModelBase::RunShared(TaskCompletionSource<int> completion)
{
    const std::weak_ptr<const int> alive = Lifetime();
    try {
        const int loaded = co_await LoadAsync(LoadMode::Normal);
        if (!alive.expired())
            taskLoadMoreItemsResultTask.reset();
        completion.TrySetResult(loaded);
    } catch (...) {
        // A handler of the model's signals failed; the load is still over.
        if (!alive.expired())
            taskLoadMoreItemsResultTask.reset();
        completion.TrySetException(std::current_exception());
    }
}

QCoro::Task<LoadMoreItemsResult> NetworkDataModelBase::LoadMoreItemsAsync(std::uint32_t)
{
    if (rowCount() > 0 && !IsLoadRunning())
        NextPage();
    auto load = GetItemsAsync();
    co_return LoadMoreItemsResult{static_cast<std::uint32_t>(co_await load)};
}

bool NetworkDataModelBase::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && HasMoreItems();
}

void NetworkDataModelBase::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    FireAndForget(LoadMoreItemsAsync(0));
}

bool NetworkDataModelBase::ShouldReload() const
{
    // A retry runs when the network is back while the error shows, and when
    // the device is offline while no error shows yet.
    const bool online = InternetAccess::IsOnline();
    const bool errorShowing = states->NetworkErrorVisibility() == Visibility::Visible;
    return online == errorShowing;
}

void NetworkDataModelBase::Reload()
{
    if (!ShouldReload())
        return;
    isNetworkErrorSeted = false;
    FireAndForget(GetItemsAsync());
}

QCoro::Task<void> NetworkDataModelBase::ReloadAsync()
{
    if (!ShouldReload())
        co_return;
    isNetworkErrorSeted = false;
    auto load = GetItemsAsync();
    co_await load;
}

void NetworkDataModelBase::CancelRequests() { requestCancellationTokenSource.Cancel(); }

void NetworkDataModelBase::ResumelRequesting()
{
    if (requestCancellationTokenSource.IsCancellationRequested())
        requestCancellationTokenSource = CancellationTokenSource();
}

std::uint64_t NetworkDataModelBase::StartGeneration(LoadMode mode)
{
    anyLoadStarted = true;
    if (mode == LoadMode::Refresh)
        ++generationCounter;
    return generationCounter;
}

void NetworkDataModelBase::BeginLoad(LoadMode mode)
{
    itemsLoading = true;
    if (mode == LoadMode::Normal) {
        states->SetIsLoading(true);
        AddLoading();
    }
    states->SetNetworkErrorVisibility(Visibility::Collapsed);
    states->SetRefreshVisibility(Visibility::Collapsed);
    states->SetFailure({});
}

void NetworkDataModelBase::NetworkErrorOutcome(std::exception_ptr failure)
{
    itemsLoading = false;
    states->SetFailure(std::move(failure));
    emit NetworkErrorOccurred();
    isNetworkErrorSeted = true;
    states->SetRefreshVisibility(Visibility::Visible);
    states->SetNetworkErrorVisibility(Visibility::Visible);
}

void NetworkDataModelBase::EndLoad(LoadMode mode)
{
    states->SetLoadingVisibility(Visibility::Collapsed);
    // Only a normal load counted itself in.
    if (mode == LoadMode::Normal)
        ReleaseLoading();
    states->set_contentNoDataVisibilitydef(isNoDataHandeled ? Visibility::Collapsed : Visibility::Visible);
}

void NetworkDataModelBase::AddLoading()
{
    if (++count >= 1)
        states->SetIsLoading(true);
}

void NetworkDataModelBase::ReleaseLoading()
{
    if (--count == 0)
        states->SetIsLoading(false);
}

bool NetworkDataModelBase::LoadsFurtherPage() const { return states->IsLoading() && rowCount({}) > 0; }

} // namespace Quorbel::Network::DataModel
