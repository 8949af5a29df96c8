#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Quorbel {

namespace Detail {

// One registration with a weak event: the handler and the tag of the event
// it was registered with. Compared by identity.
struct SetObj {
    std::any del;
    std::uint64_t hash = 0;
};

} // namespace Detail

// What a weak event listens through. The listener owns the records of its
// handlers, so a handler (and all it captures) lives exactly as long as its
// listener, while the events hold the listener only weakly. Derive from it and
// hold the listener in a std::shared_ptr.
class IWeakEventListener {
public:
    IWeakEventListener() = default;
    IWeakEventListener(const IWeakEventListener&) = delete;
    IWeakEventListener& operator=(const IWeakEventListener&) = delete;
    virtual ~IWeakEventListener() = default;

    // The records of every weak event this listener registered with; absent
    // until the first registration. Guarded by WeakEventListenerLock.
    std::optional<std::vector<std::shared_ptr<Detail::SetObj>>> WeakEventListenerData;

    std::recursive_mutex& WeakEventListenerLock() const { return m_lock; }

private:
    mutable std::recursive_mutex m_lock;
};

} // namespace Quorbel
