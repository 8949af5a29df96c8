#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <iterator>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quorbel {

namespace Detail {

// Hands a failure that a loop swallowed to the program's debug output.
void ReportSwallowedFailure(const char* label, std::exception_ptr error);

template<typename F>
bool IsAbsent(const F& f)
{
    if constexpr (std::is_constructible_v<bool, const F&>)
        return !static_cast<bool>(f);
    else
        return false;
}

template<typename It>
decltype(auto) EntryKey(const It& it)
{
    if constexpr (requires { it.key(); })
        return it.key();
    else
        return (it->first);
}

template<typename It>
decltype(auto) EntryValue(const It& it)
{
    if constexpr (requires { it.value(); })
        return it.value();
    else
        return (it->second);
}

// A null key: a null pointer, smart or plain, or a null QString (which Qt
// otherwise treats as equal to the empty text). Zero is no null.
template<typename K>
bool IsNullKey(const K& key)
{
    if constexpr (std::is_same_v<K, QString>)
        return key.isNull();
    else if constexpr (std::is_pointer_v<K>)
        return key == nullptr;
    else if constexpr (requires { key.get(); } && std::is_constructible_v<bool, const K&>)
        return !static_cast<bool>(key);
    else
        return false;
}

} // namespace Detail

// Small operations on values, dictionaries (std::map, std::unordered_map,
// QHash, QMap), sequences and actions that the whole program uses.
struct TarvolaAliases {
    TarvolaAliases() = delete;

    // One element of an indexed enumeration.
    template<typename T>
    struct IndexEnumerable {
        IndexEnumerable(int index, T value) : Index(index), Value(std::move(value)) {}
        const int Index;
        const T Value;
    };

    // True when o equals a value-initialised T: null, zero, all fields zero.
    // A text is default only when null: Qt compares the empty text equal to
    // the null one, but an empty text is a value.
    template<typename T>
    static bool IsDefault(const T& o)
    {
        if constexpr (std::is_same_v<T, QString>)
            return o.isNull();
        else
            return o == T{};
    }

    template<typename T>
    static bool IsNotDefault(const T& o)
    {
        return !IsDefault(o);
    }

    // True when the collection or dictionary holds at least one element; an
    // absent (null) one holds none.
    template<typename C>
        requires requires(const C& c) { c.empty(); }
    static bool Any(const C& list)
    {
        return !list.empty();
    }

    template<typename C>
    static bool Any(const C* list)
    {
        return list && Any(*list);
    }

    template<typename C>
    static bool Any(const std::shared_ptr<C>& list)
    {
        return list && Any(*list);
    }

    // The value under key; the default value when key is null (the dictionary
    // is then not consulted) or absent.
    template<typename D, typename K>
    static typename D::mapped_type GetValueOrDefault(const D& d, const K& key)
    {
        if (Detail::IsNullKey(key))
            return {};
        const auto found = d.find(key);
        if (found == d.end())
            return {};
        return Detail::EntryValue(found);
    }

    // Adds each entry of dic that thisDictionary lacks; replaces the value of
    // one it has when replaceExistingKeys is set. Answers how many entries were
    // added or replaced.
    template<typename D1, typename D2>
    static int Add(D1& thisDictionary, const D2& dic, bool replaceExistingKeys)
    {
        int changed = 0;
        for (auto it = dic.begin(); it != dic.end(); ++it) {
            const auto& key = Detail::EntryKey(it);
            const auto existing = thisDictionary.find(key);
            if (existing == thisDictionary.end()) {
                thisDictionary[key] = Detail::EntryValue(it);
                ++changed;
            } else if (replaceExistingKeys) {
                Detail::EntryValue(existing) = Detail::EntryValue(it);
                ++changed;
            }
        }
        return changed;
    }

    // Replaces the value under key and answers true, or adds the entry and
    // answers false.
    template<typename D, typename K, typename V>
    static bool AddOrUpdate(D& dic, const K& key, V&& value)
    {
        const auto existing = dic.find(key);
        if (existing != dic.end()) {
            Detail::EntryValue(existing) = std::forward<V>(value);
            return true;
        }
        dic[key] = std::forward<V>(value);
        return false;
    }

    // Calls action when it is present; its failure reaches the caller.
    template<typename F>
    static void SafeInvoke(const F& action)
    {
        if (!Detail::IsAbsent(action))
            action();
    }

    // The lazy sequence of Enumerate: holds only its source; each enumeration
    // takes a fresh iterator of the source and counts from 0.
    template<typename V>
    class EnumerateView {
    public:
        using Element = IndexEnumerable<std::ranges::range_value_t<V>>;

        explicit EnumerateView(V base) : m_base(std::move(base)) {}

        struct Sentinel {
            std::ranges::sentinel_t<V> end;
        };

        class Iterator {
        public:
            Iterator(std::ranges::iterator_t<V> it, int index) : m_it(std::move(it)), m_index(index) {}
            Element operator*() const { return Element(m_index, *m_it); }
            Iterator& operator++()
            {
                ++m_it;
                ++m_index;
                return *this;
            }
            friend bool operator==(const Iterator& it, const Sentinel& end) { return it.m_it == end.end; }

        private:
            std::ranges::iterator_t<V> m_it;
            int m_index;
        };

        Iterator begin() const { return Iterator(std::ranges::begin(m_base), 0); }
        Sentinel end() const { return Sentinel{std::ranges::end(m_base)}; }

    private:
        mutable V m_base;
    };

    // A lazy sequence pairing each element with its position from 0; nothing
    // is read at the call. An lvalue collection is referred to, an rvalue one
    // kept.
    template<std::ranges::viewable_range R>
    static auto Enumerate(R&& collection)
    {
        return EnumerateView<std::views::all_t<R>>(std::views::all(std::forward<R>(collection)));
    }

    // Calls action on every element of a snapshot of enumerable, so the action
    // may change the collection; the first failure ends the loop and reaches
    // the caller. An absent action does nothing.
    template<typename C, typename F>
    static void PerformAction(const C& enumerable, const F& action)
    {
        if (Detail::IsAbsent(action))
            return;
        for (const auto& element : Snapshot(enumerable))
            action(element);
    }

    // The same, but the failure of one element is reported to the debug
    // output and the loop goes on.
    template<typename C, typename F>
    static void TryPerformAction(const C& enumerable, const F& action)
    {
        if (Detail::IsAbsent(action))
            return;
        for (const auto& element : Snapshot(enumerable)) {
            try {
                action(element);
            } catch (...) {
                Detail::ReportSwallowedFailure("TryPerformAction", std::current_exception());
            }
        }
    }

    // Calls action on every element of a snapshot, awaiting each returned task
    // before the next call; the first failure or cancellation ends the loop
    // and the returned task with it.
    template<typename C, typename F>
    static QCoro::Task<void> PerformActionAsync(const C& enumerable, F action)
    {
        if (Detail::IsAbsent(action))
            co_return;
        // Taken before the first suspension, while the caller's collection lives.
        const auto snapshot = Snapshot(enumerable);
        for (const auto& element : snapshot)
            co_await action(element);
    }

    // The same, but the failure or cancellation of one element (in the call
    // or in its task) is reported to the debug output and the loop goes on.
    template<typename C, typename F>
    static QCoro::Task<void> TryPerformActionAsync(const C& enumerable, F action)
    {
        if (Detail::IsAbsent(action))
            co_return;
        const auto snapshot = Snapshot(enumerable);
        for (const auto& element : snapshot) {
            try {
                co_await action(element);
            } catch (...) {
                Detail::ReportSwallowedFailure("TryPerformAction", std::current_exception());
            }
        }
    }

private:
    template<typename C>
    static auto Snapshot(const C& enumerable)
    {
        using T = std::remove_cvref_t<decltype(*std::begin(enumerable))>;
        return std::vector<T>(std::begin(enumerable), std::end(enumerable));
    }
};

} // namespace Quorbel
