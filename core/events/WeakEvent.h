#pragma once

#include "core/events/IWeakEventListener.h"
#include "core/events/WeakEventHandler.h"

#include <algorithm>
#include <any>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Quorbel {

namespace Detail {

inline std::atomic<std::uint64_t> NextWeakEventTag{1};

} // namespace Detail

// An event that holds its listeners only weakly: registering never prolongs a
// listener's life, and a listener that has gone silently stops receiving. The
// handlers live in their listener's records, tagged with the event; tags are
// unique, so no event ever runs another one's handlers.
//
// Thread-safe: the event's lock guards its listener references and is held
// while Invoke runs, so invocations of one event are serialised; each
// listener's lock guards its records and is taken briefly, never while a
// handler runs. Both locks are re-entrant: a handler may Add, Remove or Invoke.
template<typename T>
class WeakEvent {
public:
    using Handler = WeakEventHandler<T>;

    WeakEvent() = default;
    WeakEvent(const WeakEvent&) = delete;
    WeakEvent& operator=(const WeakEvent&) = delete;

    // Registers del for listener; registering the same pair twice runs the
    // handler twice. A null listener fails with std::invalid_argument.
    void Add(const std::shared_ptr<IWeakEventListener>& listener, Handler del)
    {
        if (!listener)
            throw std::invalid_argument("listener: a weak event needs a listener");
        {
            const std::lock_guard lock(listener->WeakEventListenerLock());
            if (!listener->WeakEventListenerData)
                listener->WeakEventListenerData.emplace();
            listener->WeakEventListenerData->push_back(
                std::make_shared<Detail::SetObj>(Detail::SetObj{std::any(std::move(del)), m_tag}));
        }
        const std::lock_guard lock(m_lock);
        m_items.push_back(listener);
    }

    // Drops one reference (the listener's own, or a dead one met first) and
    // every record of del that the listener holds for this event. An event
    // without such a reference fails with std::logic_error and changes nothing.
    void Remove(const std::shared_ptr<IWeakEventListener>& listener, const Handler& del)
    {
        if (!listener)
            throw std::invalid_argument("listener: a weak event needs a listener");
        {
            const std::lock_guard lock(m_lock);
            const auto found = std::find_if(m_items.begin(), m_items.end(), [&](const auto& item) {
                const auto target = item.lock();
                return !target || target == listener;
            });
            if (found == m_items.end())
                throw std::logic_error("the listener is not registered with this event");
            m_items.erase(found);
        }
        const std::lock_guard lock(listener->WeakEventListenerLock());
        if (!listener->WeakEventListenerData)
            return;
        std::erase_if(*listener->WeakEventListenerData, [&](const std::shared_ptr<Detail::SetObj>& record) {
            const Handler* const handler = std::any_cast<Handler>(&record->del);
            return record->hash == m_tag && handler && *handler == del;
        });
    }

    // Calls the handlers of every live listener, each listener once, in the
    // order they registered; the references of gone listeners are dropped. A
    // handler's failure ends the call and reaches the caller.
    void Invoke(const std::any& sender, const T& args)
    {
        const std::lock_guard lock(m_lock);
        std::vector<std::shared_ptr<IWeakEventListener>> listeners;
        std::erase_if(m_items, [&](const auto& item) {
            auto target = item.lock();
            if (!target)
                return true;
            if (std::find(listeners.begin(), listeners.end(), target) == listeners.end())
                listeners.push_back(std::move(target));
            return false;
        });
        for (const auto& listener : listeners) {
            std::vector<Handler> handlers;
            {
                const std::lock_guard listenerLock(listener->WeakEventListenerLock());
                if (!listener->WeakEventListenerData)
                    continue;
                for (const auto& record : *listener->WeakEventListenerData) {
                    if (record->hash != m_tag)
                        continue;
                    if (const Handler* const handler = std::any_cast<Handler>(&record->del))
                        handlers.push_back(*handler);
                }
            }
            for (const Handler& handler : handlers) {
                if (handler)
                    handler(sender, args);
            }
        }
    }

    // The number of listener references: one per Add not yet undone.
    std::size_t ListenerReferenceCount() const
    {
        const std::lock_guard lock(m_lock);
        return m_items.size();
    }

private:
    const std::uint64_t m_tag = Detail::NextWeakEventTag++;
    mutable std::recursive_mutex m_lock;
    std::vector<std::weak_ptr<IWeakEventListener>> m_items;
};

} // namespace Quorbel
