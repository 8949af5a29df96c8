#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Quorbel {

// The change notification of a plain data object: handlers receive the name
// of the property that changed, on the thread that changed it. Subscribing
// and unsubscribing are safe from several threads at once (the handler list
// is replaced as a whole); a notification runs the handlers subscribed when it
// started. Copying an object copies its values, never its subscribers.
class NotifyPropertyChanged {
public:
    using Handler = std::function<void(const QString& propertyName)>;

    NotifyPropertyChanged() = default;
    NotifyPropertyChanged(const NotifyPropertyChanged&) {}
    NotifyPropertyChanged& operator=(const NotifyPropertyChanged&) { return *this; }
    virtual ~NotifyPropertyChanged() = default;

    // Returns the token that Unsubscribe takes.
    std::uint64_t SubscribePropertyChanged(Handler handler)
    {
        const std::lock_guard lock(m_writeLock);
        auto next = std::make_shared<Handlers>(Snapshot() ? *Snapshot() : Handlers{});
        const std::uint64_t token = ++m_lastToken;
        next->emplace_back(token, std::move(handler));
        std::atomic_store(&m_handlers, std::shared_ptr<const Handlers>(std::move(next)));
        return token;
    }

    void UnsubscribePropertyChanged(std::uint64_t token)
    {
        const std::lock_guard lock(m_writeLock);
        const auto current = Snapshot();
        if (!current)
            return;
        auto next = std::make_shared<Handlers>();
        for (const auto& entry : *current)
            if (entry.first != token)
                next->push_back(entry);
        std::atomic_store(&m_handlers, std::shared_ptr<const Handlers>(std::move(next)));
    }

    void OnPropertyChanged(const QString& propertyName) const
    {
        const auto current = Snapshot();
        if (!current)
            return;
        for (const auto& entry : *current)
            entry.second(propertyName);
    }

private:
    using Handlers = std::vector<std::pair<std::uint64_t, Handler>>;

    std::shared_ptr<const Handlers> Snapshot() const { return std::atomic_load(&m_handlers); }

    std::mutex m_writeLock;
    std::uint64_t m_lastToken = 0;
    std::shared_ptr<const Handlers> m_handlers;
};

} // namespace Quorbel
