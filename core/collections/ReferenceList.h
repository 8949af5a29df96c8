#pragma once

#include "core/collections/Reference.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Quorbel::Collection {

// An ordered list of objects held through Reference handles, strongly or
// weakly, with the surface of an ordinary list: callers put objects in and get
// objects out, never handles. Nearly every member first drops the items whose
// object is gone (the purge, DeleteDeadObjects), so callers see only objects
// that still exist; an object can still go between the purge and a read, and
// then reads as null.
//
// Objects are matched by identity (the same object), never by value. Items
// that Add, Insert and InsertRange create get DefaultStrong; AddRange and the
// constructor from a collection make strong items; writing through Set keeps
// the strength of the item it replaces.
//
// A walk (begin/end, ForEach) fails with std::logic_error at its next step
// once the list changed: an addition, removal, write, sort, reversal, clear,
// or a purge that dropped an item. Positions outside the purged list fail with
// std::out_of_range. One thread at a time; no lock.
template<typename T>
class ReferenceList {
public:
    using Pointer = std::shared_ptr<T>;
    using Predicate = std::function<bool(const Pointer&)>;
    // Negative when x orders before y, 0 when equal, positive after.
    using Comparison = std::function<int(const Pointer&, const Pointer&)>;

    explicit ReferenceList(bool isStrong) : m_defaultStrong(isStrong) {}

    ReferenceList(std::int32_t capacity, bool isStrong) : m_defaultStrong(isStrong)
    {
        if (capacity < 0)
            throw std::out_of_range("capacity: a capacity is never negative");
        m_items.reserve(static_cast<std::size_t>(capacity));
    }

    template<std::ranges::input_range R>
        requires std::convertible_to<std::ranges::range_reference_t<R>, Pointer>
    ReferenceList(R&& collection, bool isStrong) : m_defaultStrong(isStrong)
    {
        for (auto&& item : collection)
            m_items.emplace_back(Pointer(item), true);
    }

    bool DefaultStrong() const { return m_defaultStrong; }
    void SetDefaultStrong(bool value) { m_defaultStrong = value; }

    // The handle sequence itself, after a purge.
    std::vector<Reference<T>>& ListRefrerence()
    {
        DeleteDeadObjects();
        return m_items;
    }

    void DeleteDeadObjects()
    {
        if (std::erase_if(m_items, [](const Reference<T>& item) { return !item.IsAlive(); }) > 0)
            ++m_version;
    }

    std::int32_t Count()
    {
        DeleteDeadObjects();
        return Size();
    }

    std::int32_t Capacity()
    {
        DeleteDeadObjects();
        return static_cast<std::int32_t>(m_items.capacity());
    }

    void SetCapacity(std::int32_t value)
    {
        DeleteDeadObjects();
        if (value < Size())
            throw std::out_of_range("value: a capacity below the count");
        if (static_cast<std::size_t>(value) > m_items.capacity()) {
            m_items.reserve(static_cast<std::size_t>(value));
        } else if (static_cast<std::size_t>(value) < m_items.capacity()) {
            std::vector<Reference<T>> resized;
            resized.reserve(static_cast<std::size_t>(value));
            std::move(m_items.begin(), m_items.end(), std::back_inserter(resized));
            m_items = std::move(resized);
        }
    }

    Pointer operator[](std::int32_t index)
    {
        DeleteDeadObjects();
        return m_items[Position(index)].Object();
    }

    // Replaces the item at index by a handle on value with the strength of
    // the handle it replaces.
    void Set(std::int32_t index, Pointer value)
    {
        DeleteDeadObjects();
        const std::size_t position = Position(index);
        m_items[position] = Reference<T>(std::move(value), m_items[position].Strong());
        ++m_version;
    }

    void Add(Pointer item)
    {
        m_items.emplace_back(std::move(item), m_defaultStrong);
        ++m_version;
    }

    bool AddIfNotExist(Pointer item)
    {
        if (Contains(item))
            return false;
        Add(std::move(item));
        return true;
    }

    template<std::ranges::input_range R>
        requires std::convertible_to<std::ranges::range_reference_t<R>, Pointer>
    void AddRange(R&& collection)
    {
        DeleteDeadObjects();
        for (auto&& item : collection)
            m_items.emplace_back(Pointer(item), true);
        ++m_version;
    }

    void Insert(std::int32_t index, Pointer item)
    {
        DeleteDeadObjects();
        const std::size_t position = InsertPosition(index);
        m_items.emplace(m_items.begin() + static_cast<std::ptrdiff_t>(position), std::move(item), m_defaultStrong);
        ++m_version;
    }

    template<std::ranges::input_range R>
        requires std::convertible_to<std::ranges::range_reference_t<R>, Pointer>
    void InsertRange(std::int32_t index, R&& collection)
    {
        DeleteDeadObjects();
        const std::size_t position = InsertPosition(index);
        std::vector<Reference<T>> handles;
        for (auto&& item : collection)
            handles.emplace_back(Pointer(item), m_defaultStrong);
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(position), std::make_move_iterator(handles.begin()),
                       std::make_move_iterator(handles.end()));
        ++m_version;
    }

    // Removes the first item holding item itself; answers whether there was one.
    bool Remove(const Pointer& item)
    {
        const std::int32_t index = IndexOf(item);
        if (index < 0)
            return false;
        m_items.erase(m_items.begin() + index);
        ++m_version;
        return true;
    }

    void RemoveAt(std::int32_t index)
    {
        DeleteDeadObjects();
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(Position(index)));
        ++m_version;
    }

    void RemoveRange(std::int32_t index, std::int32_t count)
    {
        DeleteDeadObjects();
        const auto [first, last] = Range(index, count);
        m_items.erase(m_items.begin() + first, m_items.begin() + last);
        if (first != last)
            ++m_version;
    }

    // Removes every item whose object satisfies match; answers how many match
    // removed (the dead items the purge dropped are not counted).
    std::int32_t RemoveAll(const Predicate& match)
    {
        Require(match);
        DeleteDeadObjects();
        const auto removed = std::erase_if(m_items, [&](const Reference<T>& item) { return match(item.Object()); });
        if (removed > 0)
            ++m_version;
        return static_cast<std::int32_t>(removed);
    }

    void Clear()
    {
        m_items.clear();
        ++m_version;
    }

    bool Contains(const Pointer& item) { return IndexOf(item) >= 0; }

    std::int32_t IndexOf(const Pointer& item)
    {
        DeleteDeadObjects();
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i].Object() == item)
                return static_cast<std::int32_t>(i);
        }
        return -1;
    }

    bool Exists(const Predicate& match) { return FindIndex(match) >= 0; }

    bool TrueForAll(const Predicate& match)
    {
        Require(match);
        DeleteDeadObjects();
        return std::all_of(m_items.begin(), m_items.end(), [&](const Reference<T>& item) { return match(item.Object()); });
    }

    Pointer Find(const Predicate& match)
    {
        const std::int32_t index = FindIndex(match);
        return index < 0 ? nullptr : m_items[index].Object();
    }

    Pointer FindLast(const Predicate& match)
    {
        const std::int32_t index = FindLastIndex(match);
        return index < 0 ? nullptr : m_items[index].Object();
    }

    std::vector<Pointer> FindAll(const Predicate& match)
    {
        Require(match);
        DeleteDeadObjects();
        std::vector<Pointer> found;
        for (const auto& item : m_items) {
            if (match(item.Object()))
                found.push_back(item.Object());
        }
        return found;
    }

    std::int32_t FindIndex(const Predicate& match)
    {
        DeleteDeadObjects();
        return FindIndexIn(0, Size(), match);
    }

    std::int32_t FindIndex(std::int32_t startIndex, const Predicate& match)
    {
        DeleteDeadObjects();
        if (startIndex < 0 || startIndex > Size())
            throw std::out_of_range("startIndex: outside the list");
        return FindIndexIn(startIndex, Size() - startIndex, match);
    }

    std::int32_t FindIndex(std::int32_t startIndex, std::int32_t count, const Predicate& match)
    {
        DeleteDeadObjects();
        const auto [first, last] = Range(startIndex, count);
        return FindIndexIn(static_cast<std::int32_t>(first), static_cast<std::int32_t>(last - first), match);
    }

    std::int32_t FindLastIndex(const Predicate& match)
    {
        DeleteDeadObjects();
        return FindLastIndexIn(Size() - 1, Size(), match);
    }

    // Backwards from startIndex to the start.
    std::int32_t FindLastIndex(std::int32_t startIndex, const Predicate& match)
    {
        DeleteDeadObjects();
        if (Size() == 0 ? startIndex != -1 : (startIndex < 0 || startIndex >= Size()))
            throw std::out_of_range("startIndex: outside the list");
        return FindLastIndexIn(startIndex, startIndex + 1, match);
    }

    // Backwards over the count items that end at startIndex.
    std::int32_t FindLastIndex(std::int32_t startIndex, std::int32_t count, const Predicate& match)
    {
        DeleteDeadObjects();
        if (startIndex < 0 || startIndex >= Size() || count < 0 || startIndex - count + 1 < 0)
            throw std::out_of_range("startIndex, count: outside the list");
        return FindLastIndexIn(startIndex, count, match);
    }

    // Calls action with every object in list order; an action that changes
    // the list ends the walk with std::logic_error.
    void ForEach(const std::function<void(const Pointer&)>& action)
    {
        if (!action)
            throw std::invalid_argument("action: ForEach needs an action");
        for (const Pointer& item : *this)
            action(item);
    }

    std::vector<Pointer> GetRange(std::int32_t index, std::int32_t count)
    {
        DeleteDeadObjects();
        const auto [first, last] = Range(index, count);
        std::vector<Pointer> range;
        range.reserve(last - first);
        for (auto i = first; i < last; ++i)
            range.push_back(m_items[i].Object());
        return range;
    }

    std::vector<Pointer> ToArray()
    {
        DeleteDeadObjects();
        std::vector<Pointer> objects;
        objects.reserve(m_items.size());
        for (const auto& item : m_items)
            objects.push_back(item.Object());
        return objects;
    }

    // Writes the objects into array from arrayIndex; an array too short gets
    // what fits and the call fails with std::out_of_range.
    void CopyTo(std::span<Pointer> array, std::int32_t arrayIndex = 0)
    {
        DeleteDeadObjects();
        if (arrayIndex < 0)
            throw std::out_of_range("arrayIndex: a position is never negative");
        std::size_t target = static_cast<std::size_t>(arrayIndex);
        for (const auto& item : m_items) {
            if (target >= array.size())
                throw std::out_of_range("array: too short for every item");
            array[target++] = item.Object();
        }
    }

    void Reverse()
    {
        DeleteDeadObjects();
        std::reverse(m_items.begin(), m_items.end());
        ++m_version;
    }

    void Reverse(std::int32_t index, std::int32_t count)
    {
        DeleteDeadObjects();
        const auto [first, last] = Range(index, count);
        std::reverse(m_items.begin() + first, m_items.begin() + last);
        ++m_version;
    }

    // Orders the items by comparison of their objects. The objects are held
    // for the length of the sort, so the order stays consistent.
    void Sort(const Comparison& comparison)
    {
        if (!comparison)
            throw std::invalid_argument("comparison: Sort needs a comparison");
        DeleteDeadObjects();
        std::vector<std::pair<Pointer, Reference<T>>> held;
        held.reserve(m_items.size());
        for (auto& item : m_items)
            held.emplace_back(item.Object(), std::move(item));
        std::stable_sort(held.begin(), held.end(),
                         [&](const auto& x, const auto& y) { return comparison(x.first, y.first) < 0; });
        for (std::size_t i = 0; i < held.size(); ++i)
            m_items[i] = std::move(held[i].second);
        ++m_version;
    }

    // Orders the items by the objects' own operator<, null first.
    void Sort()
    {
        Sort([](const Pointer& x, const Pointer& y) {
            if (!x || !y)
                return (x ? 1 : 0) - (y ? 1 : 0);
            return *x < *y ? -1 : (*y < *x ? 1 : 0);
        });
    }

    // Shrinks the storage to the count when the list is less than 90% full.
    void TrimExcess()
    {
        DeleteDeadObjects();
        if (static_cast<double>(m_items.size()) < 0.9 * static_cast<double>(m_items.capacity()))
            m_items.shrink_to_fit();
    }

    // A lazy walk over the objects; each step reads its object at that step
    // (null for one gone since the walk began, which is not skipped).
    class Iterator {
    public:
        using value_type = Pointer;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Pointer operator*() const
        {
            Check();
            return m_list->m_items[m_index].Object();
        }
        Iterator& operator++()
        {
            Check();
            ++m_index;
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return m_index >= m_list->m_items.size(); }

    private:
        friend class ReferenceList;
        explicit Iterator(const ReferenceList* list) : m_list(list), m_version(list->m_version) {}
        void Check() const
        {
            if (m_list->m_version != m_version)
                throw std::logic_error("the list was changed during the walk");
        }

        const ReferenceList* m_list = nullptr;
        std::size_t m_index = 0;
        std::uint64_t m_version = 0;
    };

    Iterator begin()
    {
        DeleteDeadObjects();
        return Iterator(this);
    }
    std::default_sentinel_t end() const { return {}; }

    // A read-only view over this very list; its reads purge like the list's own.
    class ReadOnlyView {
    public:
        std::int32_t Count() const { return m_list->Count(); }
        Pointer operator[](std::int32_t index) const { return (*m_list)[index]; }
        bool Contains(const Pointer& item) const { return m_list->Contains(item); }
        std::int32_t IndexOf(const Pointer& item) const { return m_list->IndexOf(item); }
        Iterator begin() const { return m_list->begin(); }
        std::default_sentinel_t end() const { return {}; }

    private:
        friend class ReferenceList;
        explicit ReadOnlyView(ReferenceList* list) : m_list(list) {}
        ReferenceList* m_list;
    };

    ReadOnlyView AsReadOnly() { return ReadOnlyView(this); }

private:
    std::int32_t Size() const { return static_cast<std::int32_t>(m_items.size()); }

    std::size_t Position(std::int32_t index) const
    {
        if (index < 0 || index >= Size())
            throw std::out_of_range("index: outside the list");
        return static_cast<std::size_t>(index);
    }

    std::size_t InsertPosition(std::int32_t index) const
    {
        if (index < 0 || index > Size())
            throw std::out_of_range("index: outside the list");
        return static_cast<std::size_t>(index);
    }

    std::pair<std::ptrdiff_t, std::ptrdiff_t> Range(std::int32_t index, std::int32_t count) const
    {
        if (index < 0 || count < 0 || index > Size() - count)
            throw std::out_of_range("index, count: outside the list");
        return {index, static_cast<std::ptrdiff_t>(index) + count};
    }

    static void Require(const Predicate& match)
    {
        if (!match)
            throw std::invalid_argument("match: a search needs a predicate");
    }

    std::int32_t FindIndexIn(std::int32_t first, std::int32_t count, const Predicate& match) const
    {
        Require(match);
        for (std::int32_t i = first; i < first + count; ++i) {
            if (match(m_items[i].Object()))
                return i;
        }
        return -1;
    }

    std::int32_t FindLastIndexIn(std::int32_t last, std::int32_t count, const Predicate& match) const
    {
        Require(match);
        for (std::int32_t i = last; i > last - count; --i) {
            if (match(m_items[i].Object()))
                return i;
        }
        return -1;
    }

    bool m_defaultStrong;
    std::vector<Reference<T>> m_items;
    std::uint64_t m_version = 0;
};

} // namespace Quorbel::Collection
