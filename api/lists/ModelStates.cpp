/*
 * Stores the basic list flags and works out the content and paging panels from them on each read,
 * so no derived value is kept that could go stale. Setters store first and then signal, so a
 * handler that reads back sees the new value. The item count decides where a network error shows:
 * in the list's place or under its items.
 */
#include "api/lists/ModelStates.h"

#include "api/lists/InternetAccess.h"

namespace Quorbel::Network::DataModel {

ModelStates::ModelStates(QObject* parent) : QObject(parent) {}

void ModelStates::SetItemCount(int value)
{
    if (itemCount == value)
        return;
    itemCount = value;
    OnPropertyChanged(QStringLiteral("ItemCount"));
    // The three panels all compare the count with zero, so they are announced with it, even on a
    // step such as 5 to 6 that changes none of them.
    OnPropertyChanged(QStringLiteral("ContentNoDataVisibility"));
    OnPropertyChanged(QStringLiteral("ContentErrorVisibility"));
    OnPropertyChanged(QStringLiteral("PagingErrorVisibility"));
}

void ModelStates::SetIsLoading(bool value)
{
    if (isLoading == value)
        return;
    isLoading = value;
    OnPropertyChanged(QStringLiteral("IsLoading"));
    OnPropertyChanged(QStringLiteral("LoadingVisibility"));
}

void ModelStates::SetPagingEnded(bool value)
{
    if (pagingEnded == value)
        return;
    pagingEnded = value;
    OnPropertyChanged(QStringLiteral("PagingEnded"));
}

void ModelStates::SetNetworkErrorVisibility(Visibility value)
{
    if (networkErrorVisibility == value)
        return;
    networkErrorVisibility = value;
    OnPropertyChanged(QStringLiteral("NetworkErrorVisibility"));
    OnPropertyChanged(QStringLiteral("ContentErrorVisibility"));
    OnPropertyChanged(QStringLiteral("PagingErrorVisibility"));
}

void ModelStates::SetRefreshVisibility(Visibility value)
{
    if (refreshVisibility == value)
        return;
    refreshVisibility = value;
    OnPropertyChanged(QStringLiteral("RefreshVisibility"));
}

void ModelStates::set_contentNoDataVisibilitydef(Visibility value)
{
    // Not compared with the old value: each finished load assigns this, and the repeated signal
    // makes bindings read the no-data panel again.
    noData = value;
    OnPropertyChanged(QStringLiteral("contentNoDataVisibilitydef"));
    OnPropertyChanged(QStringLiteral("ContentNoDataVisibility"));
}

Visibility ModelStates::ContentNoDataVisibility() const
{
    if (itemCount == 0 && networkErrorVisibility == Visibility::Collapsed && InternetAccess::IsOnline())
        return noData;
    return Visibility::Collapsed;
}

Visibility ModelStates::ContentErrorVisibility() const
{
    // An empty list that is still loading, or has loaded nothing, is no
    // error: only a failed request puts the error (with its retry) in place.
    return itemCount != 0 ? Visibility::Collapsed : networkErrorVisibility;
}

Visibility ModelStates::PagingErrorVisibility() const
{
    // With the error Visible, 0 items give Collapsed here and Visible in ContentErrorVisibility;
    // 20 items give the reverse.
    return itemCount == 0 ? Visibility::Collapsed : networkErrorVisibility;
}

} // namespace Quorbel::Network::DataModel
