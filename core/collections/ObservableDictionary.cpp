/*
 * Entries live in a hash, and subscribers in a list ordered by subscription, each known by its
 * token. Methods taking a key pass it through RequireKey before touching the hash, and changes are
 * announced through InvokeMapChanged. No method holds an iterator into the hash or the subscriber
 * list while handlers run, so a handler may change the dictionary it is told about.
 */
#include "core/collections/ObservableDictionary.h"

#include <stdexcept>

namespace Quorbel::Collection {

ObservableDictionary::EventRegistrationToken ObservableDictionary::add_MapChanged(MapChangedEventHandler value)
{
    // Tokens count up and are not reused, so a stale one cannot remove a later subscriber; an
    // unknown token removes nothing.
    const EventRegistrationToken token = m_nextToken++;
    m_mapChanged.emplace_back(token, std::move(value));
    return token;
}

void ObservableDictionary::remove_MapChanged(EventRegistrationToken value)
{
    std::erase_if(m_mapChanged, [value](const auto& entry) { return entry.first == value; });
}

void ObservableDictionary::RequireKey(const QString& key)
{
    // Only a null QString is refused; an empty but non-null one is a valid key.
    if (key.isNull())
        throw std::invalid_argument("key: a dictionary entry needs a key");
}

void ObservableDictionary::Add(const QString& key, QVariant value)
{
    RequireKey(key);
    // Needed because insert would silently replace the existing value.
    if (m_dictionary.contains(key))
        throw std::invalid_argument("key: an entry with the same key exists already");
    m_dictionary.insert(key, std::move(value));
    InvokeMapChanged(CollectionChange::ItemInserted, key);
}

void ObservableDictionary::Set(const QString& key, QVariant value)
{
    RequireKey(key);
    m_dictionary.insert(key, std::move(value));
    InvokeMapChanged(CollectionChange::ItemChanged, key);
}

QVariant ObservableDictionary::operator[](const QString& key) const
{
    RequireKey(key);
    const auto found = m_dictionary.constFind(key);
    if (found == m_dictionary.cend())
        throw std::out_of_range("key: no entry has this key");
    return found.value();
}

bool ObservableDictionary::Remove(const QString& key)
{
    RequireKey(key);
    if (!m_dictionary.remove(key))
        return false;
    InvokeMapChanged(CollectionChange::ItemRemoved, key);
    return true;
}

bool ObservableDictionary::Remove(const Pair& item)
{
    // Compares first, then leaves removal and notification to the key overload.
    if (!Contains(item))
        return false;
    return Remove(item.first);
}

void ObservableDictionary::Clear()
{
    // The keys must be copied before clearing, as they are still needed for the notices. Even the
    // first handler called finds the dictionary empty.
    const QStringList keys = m_dictionary.keys();
    m_dictionary.clear();
    for (const QString& key : keys)
        InvokeMapChanged(CollectionChange::ItemRemoved, key);
}

bool ObservableDictionary::ContainsKey(const QString& key) const
{
    RequireKey(key);
    return m_dictionary.contains(key);
}

bool ObservableDictionary::TryGetValue(const QString& key, QVariant& value) const
{
    RequireKey(key);
    const auto found = m_dictionary.constFind(key);
    // On a miss the caller's value stays untouched.
    if (found == m_dictionary.cend())
        return false;
    value = found.value();
    return true;
}

bool ObservableDictionary::Contains(const Pair& item) const
{
    RequireKey(item.first);
    const auto found = m_dictionary.constFind(item.first);
    // QVariant compares numbers across types, so an int 1 matches a stored long long 1.
    return found != m_dictionary.cend() && found.value() == item.second;
}

void ObservableDictionary::CopyTo(std::span<Pair> array, std::int32_t arrayIndex) const
{
    if (arrayIndex < 0)
        throw std::out_of_range("arrayIndex: a position is never negative");
    // With 3 entries, an array of 4 and arrayIndex 2, slots 2 and 3 are filled and the third entry
    // is left out.
    std::size_t target = static_cast<std::size_t>(arrayIndex);
    for (auto entry = m_dictionary.cbegin(); entry != m_dictionary.cend() && target < array.size(); ++entry)
        array[target++] = {entry.key(), entry.value()};
}

void ObservableDictionary::InvokeMapChanged(CollectionChange change, const QString& key)
{
    if (m_mapChanged.empty())
        return;
    const ObservableDictionaryChangedEventArgs args(change, key);
    // A copy, so that a handler may subscribe or unsubscribe.
    const auto handlers = m_mapChanged;
    // A handler unsubscribed during this round is still called, and one added waits for the next
    // change. If a handler changes the dictionary, that inner change is announced to everyone
    // before the handlers after it hear of this one.
    for (const auto& entry : handlers)
        entry.second(*this, args);
}

} // namespace Quorbel::Collection
