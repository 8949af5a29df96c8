#pragma once

#include "api/lists/IDataModel.h"
#include "core/async/CancellationToken.h"
#include "core/async/TaskCompletionSource.h"

#include <QAbstractListModel>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

namespace Quorbel::Network::DataModel {

struct LoadMoreItemsResult {
    std::uint32_t Count = 0;
};

// The part of every list model that does not depend on the item type: its
// states, its reload command, the running load that every caller shares, the
// loading counter, cancellation, and the mapping of the views' incremental
// loading (canFetchMore / fetchMore) onto HasMoreItems / LoadMoreItemsAsync.
// The loading algorithm itself is BaseNetworkDataModel's.
//
// Lives on the UI thread; nothing is locked.
class NetworkDataModelBase : public QAbstractListModel, public IDataModel {
    Q_OBJECT

public:
    ~NetworkDataModelBase() override;

    ModelStates* States() const override { return states; }
    RelayCommand* ReloadCommand() const override { return reloadCommand; }

    // Whether the list view may ask for a further page: paging is supported,
    // it has not ended and no network error is latched.
    bool HasMoreItems() const;
    // Whether a normal load is running now.
    bool IsLoadRunning() const { return taskLoadMoreItemsResultTask.has_value(); }
    bool ItemsLoading() const { return itemsLoading; }

    // Whether a list view shows this list's further pages loading under its
    // items (counted per view); the page chrome then leaves them to it.
    void AddLoadingRowView() { ++loadingRowViews; }
    void RemoveLoadingRowView() { loadingRowViews = std::max(0, loadingRowViews - 1); }
    bool HasLoadingRowView() const { return loadingRowViews > 0; }
    // A page after the first is loading: items already show. The first page
    // is the page's own indicator's; the pages after it, the loading row's.
    bool LoadsFurtherPage() const;

    bool IsNoDataHandeled() const { return isNoDataHandeled; }
    void SetIsNoDataHandeled(bool value) { isNoDataHandeled = value; }

    // The retry after a network error (the action of ReloadCommand): loads
    // when the network is back while the error shows, or when the device is
    // offline while no error shows yet (the load then fails and shows it).
    virtual void Reload();
    QCoro::Task<void> ReloadAsync();

    // Cancels every request under way and every later one until
    // ResumelRequesting.
    void CancelRequests();
    void ResumelRequesting();

    // Called by the concrete models' constructors, after they have set what
    // the first request needs: a model that does not page starts its first
    // load as soon as the event loop runs. Later calls do nothing.
    void Initialize();

    virtual bool CanRequest() const { return true; }
    virtual bool IsPageingSupported() const { return false; }

    // The views' request for more items (the count is ignored): moves to the
    // next page when the list holds items and no load runs, then completes
    // with the load's item count. A call while a load runs joins it without
    // moving the page, so repeated calls never skip or double a page.
    QCoro::Task<LoadMoreItemsResult> LoadMoreItemsAsync(std::uint32_t count);

    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // A page answer with a result arrived; its items are not added yet.
    void NetworkOccurred();
    // The items of a received page were added.
    void ItemsLoaded();
    // A load ended in the network-error outcome.
    void NetworkErrorOccurred();

protected:
    enum class LoadMode { Normal, Refresh };

    explicit NetworkDataModelBase(QObject* parent = nullptr);


    // Starts a normal load, or joins the one running; completes with the
    // number of items the page brought.
    QCoro::Task<int> GetItemsAsync();
    // Moves the request to the next page.
    virtual void NextPage() {}
    // One load; never fails.
    virtual QCoro::Task<int> LoadAsync(LoadMode mode) = 0;

    CancellationToken RequestToken() const { return requestCancellationTokenSource.Token(); }
    // Expires when the model's destruction begins, before its requests are
    // cancelled: a load that resumes after that must not touch the model.
    std::weak_ptr<const int> Lifetime() const { return lifetime; }

    // The steps of a load that do not touch the items.
    void BeginLoad(LoadMode mode);
    // failure: what ended the load (none when nothing was thrown or
    // reported), for the words of the error panel.
    void NetworkErrorOutcome(std::exception_ptr failure);
    void EndLoad(LoadMode mode);
    // A refresh makes every load that started before it stale: their
    // answers no longer belong to the list.
    std::uint64_t StartGeneration(LoadMode mode);
    bool IsStale(std::uint64_t generation) const { return generation != generationCounter; }

    bool isNetworkErrorSeted = false;
    bool itemsLoading = false;

private:
    bool ShouldReload() const;
    QCoro::Task<void> RunShared(TaskCompletionSource<int> completion);
    void AddLoading();
    void ReleaseLoading();

    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
    ModelStates* states = nullptr;
    RelayCommand* reloadCommand = nullptr;
    CancellationTokenSource requestCancellationTokenSource;
    std::optional<TaskCompletionSource<int>> taskLoadMoreItemsResultTask;
    bool isNoDataHandeled = false;
    int loadingRowViews = 0;
    bool initialized = false;
    bool anyLoadStarted = false;
    int count = 0;
    std::uint64_t generationCounter = 0;
};

} // namespace Quorbel::Network::DataModel
