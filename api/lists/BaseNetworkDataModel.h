#pragma once

#include "api/lists/ItemAccessibleName.h"
#include "api/lists/ModelStates.h"
#include "api/lists/NetworkDataModelBase.h"
#include "api/lists/PageAnswer.h"
#include "foundation/helpers/RelayCommand.h"

#include <QList>
#include <QVariant>

#include <algorithm>
#include <concepts>

#include <memory>
#include <optional>
#include <type_traits>

namespace Quorbel::Network::DataModel {

namespace Detail {

template<typename T>
struct IsSharedPtr : std::false_type {};
template<typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Items held by pointer compare by what they point to when their type has
// an equality (photos compare by their id); records without one are the
// same only as the same object.
template<typename T>
bool SameItem(const T& a, const T& b)
{
    if constexpr (IsSharedPtr<T>::value) {
        if constexpr (std::equality_comparable<typename T::element_type>)
            return a == b || (a && b && *a == *b);
        else
            return a == b;
    } else {
        return a == b;
    }
}

// A row's name for a screen reader, where its record type gives one
// (ItemAccessibleName); none for the others.
template<typename T>
QString AccessibleName(const T& item, int row)
{
    if constexpr (IsSharedPtr<T>::value && requires { ItemAccessibleName(*item, row); })
        return item ? ItemAccessibleName(*item, row) : QString();
    else
        return {};
}

} // namespace Detail

// A list that loads page by page. A subclass supplies the request of the
// current page (RequestAsync) and its paging rules (CanRequest,
// IsPageingSupported, CanLoadNextPage, NextPage); this class owns the rest:
// appending each page's new items, the states, the shared running load, the
// refresh beside it and the network-error latch.
//
// The model's item role (ItemRole) gives each item as a QVariant.
template<typename T>
class BaseNetworkDataModel : public NetworkDataModelBase {
public:
    using Item = T;
    using Answer = PageAnswer<T>;
    static constexpr int ItemRole = Qt::UserRole + 1;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(items.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= items.size())
            return {};
        // A delegate draws the row; a screen reader says what it shows.
        if (role == Qt::AccessibleTextRole)
            return Detail::AccessibleName(items.at(index.row()), index.row());
        if (role != ItemRole)
            return {};
        return QVariant::fromValue(items.at(index.row()));
    }

    const QList<T>& Items() const { return items; }
    const T& At(int index) const { return items.at(index); }
    bool Contains(const T& item) const
    {
        for (const T& held : items)
            if (Detail::SameItem(held, item))
                return true;
        return false;
    }

    // Takes out the item that compares equal to item (a photo deleted on the
    // service, say); false when the list does not hold one.
    bool RemoveItem(const T& item)
    {
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (!Detail::SameItem(items.at(i), item))
                continue;
            beginRemoveRows(QModelIndex(), static_cast<int>(i), static_cast<int>(i));
            items.removeAt(i);
            endRemoveRows();
            States()->SetItemCount(static_cast<int>(items.size()));
            return true;
        }
        return false;
    }

    // Reloads the list from its start: one load that neither joins nor
    // blocks a running one; the items stay until its answer arrives.
    virtual QCoro::Task<void> Refresh()
    {
        auto load = LoadAsync(LoadMode::Refresh);
        co_await load;
    }

protected:
    using NetworkDataModelBase::NetworkDataModelBase;

    // The request of the current page. An absent answer, or a failure raised
    // here, ends the load in the network-error outcome.
    virtual QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) = 0;
    // Whether a further page exists after this answer.
    virtual bool CanLoadNextPage(const Answer&) { return IsPageingSupported(); }

    void ClearItems()
    {
        if (items.isEmpty())
            return;
        beginResetModel();
        items.clear();
        endResetModel();
        States()->SetItemCount(0);
    }

    void AppendItems(const QList<T>& page)
    {
        QList<T> fresh;
        for (const T& item : page) {
            if constexpr (Detail::IsSharedPtr<T>::value)
                if (!item)
                    continue; // a null entry of the answer is no item
            const auto same = [&](const T& held) { return Detail::SameItem(held, item); };
            if (!Contains(item) && std::none_of(fresh.cbegin(), fresh.cend(), same))
                fresh.push_back(item);
        }
        if (fresh.isEmpty())
            return;
        const int first = static_cast<int>(items.size());
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(fresh.size()) - 1);
        items.append(fresh);
        endInsertRows();
        States()->SetItemCount(static_cast<int>(items.size()));
    }

    // One item put in or taken out by its owner outside any load (the
    // notifications' waiting rows, a collection made or deleted elsewhere).
    void InsertItem(int index, T item)
    {
        index = std::clamp(index, 0, static_cast<int>(items.size()));
        beginInsertRows(QModelIndex(), index, index);
        items.insert(index, std::move(item));
        endInsertRows();
        States()->SetItemCount(static_cast<int>(items.size()));
    }
    void RemoveItemAt(int index)
    {
        if (index < 0 || index >= items.size())
            return;
        beginRemoveRows(QModelIndex(), index, index);
        items.removeAt(index);
        endRemoveRows();
        States()->SetItemCount(static_cast<int>(items.size()));
    }

    QCoro::Task<int> LoadAsync(LoadMode mode) override
    {
        ReloadCommand()->RaiseCanExecuteChanged();
        if (!CanRequest())
            co_return 0;
        const std::weak_ptr<const int> alive = this->Lifetime();
        const auto generation = StartGeneration(mode);
        int result = 0;
        BeginLoad(mode);
        bool failed = false;
        std::exception_ptr failure;
        std::optional<Answer> answer;
        try {
            auto request = RequestAsync(RequestToken());
            answer = co_await request;
            failed = !answer.has_value();
        } catch (...) {
            failed = true;
            failure = std::current_exception();
        }
        if (alive.expired())
            co_return 0;
        // A refresh that started after this load owns the list now; this
        // load's answer, or failure, no longer belongs to it.
        if (!IsStale(generation)) {
            if (failed)
                NetworkErrorOutcome(failure);
            else
                result = Examine(mode, *answer);
        }
        EndLoad(mode);
        co_return result;
    }

private:
    int Examine(LoadMode mode, const Answer& answer)
    {
        if (mode == LoadMode::Refresh)
            ClearItems();
        if (answer.Error) {
            NetworkErrorOutcome(answer.Error);
            return 0;
        }
        if (!answer.HasResult) {
            // A `null` answer: nothing more will come, and asking again would
            // only loop over the same empty answer.
            itemsLoading = false;
            States()->SetNetworkErrorVisibility(Visibility::Collapsed);
            States()->SetPagingEnded(true);
            return 0;
        }
        emit NetworkOccurred();
        AppendItems(answer.Response);
        itemsLoading = false;
        emit ItemsLoaded();
        States()->SetPagingEnded(!CanLoadNextPage(answer));
        return static_cast<int>(answer.Response.size());
    }

    QList<T> items;
};

} // namespace Quorbel::Network::DataModel
