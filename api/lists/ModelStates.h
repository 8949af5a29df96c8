#pragma once

#include "platform/ui/Visibility.h"

#include <QObject>
#include <QString>

#include <exception>

namespace Quorbel::Network::DataModel {

using Platform::Visibility;

// The bindable state of one list (or, in a DataModelCollection, of all the
// lists of a page): how many items it holds, whether it is loading, whether
// paging has ended, and which of its loading, empty, error and refresh panels
// show. Every change is announced by property name, synchronously, on the
// thread that made it; aggregates react to those names, so the names each
// setter raises, and their order, are part of its contract.
class ModelStates : public QObject {
    Q_OBJECT

public:
    explicit ModelStates(QObject* parent = nullptr);

    int ItemCount() const { return itemCount; }
    // Raises ItemCount, ContentNoDataVisibility, ContentErrorVisibility,
    // PagingErrorVisibility when the value changes.
    void SetItemCount(int value);

    bool IsLoading() const { return isLoading; }
    // Raises IsLoading, LoadingVisibility when the value changes.
    void SetIsLoading(bool value);
    Visibility LoadingVisibility() const { return Platform::ToVisibility(isLoading); }
    void SetLoadingVisibility(Visibility value) { SetIsLoading(value == Visibility::Visible); }

    bool PagingEnded() const { return pagingEnded; }
    void SetPagingEnded(bool value);

    Visibility NetworkErrorVisibility() const { return networkErrorVisibility; }
    // Raises NetworkErrorVisibility, ContentErrorVisibility,
    // PagingErrorVisibility when the value changes.
    void SetNetworkErrorVisibility(Visibility value);

    // What made the last load fail, for the words the error panel shows;
    // none while no failure is known. Set before the error shows, so that a
    // panel that follows NetworkErrorVisibility reads the new one. Raises
    // nothing of its own.
    const std::exception_ptr& Failure() const { return failure; }
    void SetFailure(std::exception_ptr value) { failure = std::move(value); }

    Visibility RefreshVisibility() const { return refreshVisibility; }
    void SetRefreshVisibility(Visibility value);

    // What an empty, error-free list shows once it has loaded. Raises
    // contentNoDataVisibilitydef and ContentNoDataVisibility on every
    // assignment, also an unchanged one.
    Visibility contentNoDataVisibilitydef() const { return noData; }
    void set_contentNoDataVisibilitydef(Visibility value);

    // The no-data text: shown only when the list is really empty, that is
    // empty while online and without a failed request.
    Visibility ContentNoDataVisibility() const;
    // The error panel over the list's place: the network error of an empty
    // list, online or not. An empty list without an error shows its loading
    // or no-data panel instead.
    Visibility ContentErrorVisibility() const;
    // The error footer under a list that already shows items.
    Visibility PagingErrorVisibility() const;

signals:
    void PropertyChanged(const QString& propertyName);

private:
    void OnPropertyChanged(const QString& propertyName) { emit PropertyChanged(propertyName); }

    int itemCount = 0;
    bool isLoading = false;
    bool pagingEnded = false;
    Visibility networkErrorVisibility = Visibility::Collapsed;
    Visibility refreshVisibility = Visibility::Collapsed;
    Visibility noData = Visibility::Collapsed;
    std::exception_ptr failure;
};

} // namespace Quorbel::Network::DataModel
