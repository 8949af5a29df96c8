#pragma once

#include "core/collections/CollectionChange.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace Quorbel::Collection {

// A dictionary from text keys (exact, case-sensitive) to values that reports
// every change to its subscribers: a page's view model. Each changing
// operation changes the entries first and then calls the handlers, on the
// calling thread, before it returns; an operation that changes nothing
// reports nothing. A handler's failure reaches the caller, and the handlers
// after it are not called. One thread; no lock.
class ObservableDictionary {
public:
    class ObservableDictionaryChangedEventArgs {
    public:
        ObservableDictionaryChangedEventArgs(Collection::CollectionChange change, QString key)
            : m_change(change), m_key(std::move(key))
        {
        }
        Collection::CollectionChange CollectionChange() const { return m_change; }
        const QString& Key() const { return m_key; }

    private:
        Collection::CollectionChange m_change;
        QString m_key;
    };

    using MapChangedEventHandler =
        std::function<void(ObservableDictionary& sender, const ObservableDictionaryChangedEventArgs& args)>;
    using EventRegistrationToken = std::int64_t;
    using Pair = std::pair<QString, QVariant>;

    EventRegistrationToken add_MapChanged(MapChangedEventHandler value);
    void remove_MapChanged(EventRegistrationToken value);

    // Adds an entry; a key that is present fails with std::invalid_argument
    // and reports nothing. Reports ItemInserted.
    void Add(const QString& key, QVariant value);
    void Add(const Pair& item) { Add(item.first, item.second); }
    // Stores the value, adding the key or replacing its value; reports
    // ItemChanged in both cases.
    void Set(const QString& key, QVariant value);
    // The value of key; a missing key fails with std::out_of_range.
    QVariant operator[](const QString& key) const;
    // Removes the entry; reports ItemRemoved when there was one.
    bool Remove(const QString& key);
    // Removes the entry only when its value equals the pair's.
    bool Remove(const Pair& item);
    // Empties the dictionary, then reports ItemRemoved for each former key.
    void Clear();

    bool ContainsKey(const QString& key) const;
    bool TryGetValue(const QString& key, QVariant& value) const;
    bool Contains(const Pair& item) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(m_dictionary.size()); }
    bool IsReadOnly() const { return false; }

    // Live views of the keys and of the values, in the entries' order.
    struct KeysView {
        const QHash<QString, QVariant>* entries;
        auto begin() const { return entries->keyBegin(); }
        auto end() const { return entries->keyEnd(); }
    };
    struct ValuesView {
        const QHash<QString, QVariant>* entries;
        auto begin() const { return entries->cbegin(); }
        auto end() const { return entries->cend(); }
    };
    KeysView Keys() const { return {&m_dictionary}; }
    ValuesView Values() const { return {&m_dictionary}; }

    // The entries; an iterator gives key() and value().
    auto begin() const { return m_dictionary.cbegin(); }
    auto end() const { return m_dictionary.cend(); }

    // Copies the entries into array from arrayIndex on; stops silently when
    // the array is full.
    void CopyTo(std::span<Pair> array, std::int32_t arrayIndex) const;

private:
    static void RequireKey(const QString& key);
    void InvokeMapChanged(Collection::CollectionChange change, const QString& key);

    QHash<QString, QVariant> m_dictionary;
    std::vector<std::pair<EventRegistrationToken, MapChangedEventHandler>> m_mapChanged;
    EventRegistrationToken m_nextToken = 1;
};

} // namespace Quorbel::Collection
