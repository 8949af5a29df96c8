#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>

namespace Quorbel::Platform {

class RenderingSubscription;

// The per-frame rendering event of the UI thread: a 16 ms timer that runs
// only while at least one listener is subscribed.
class CompositionTarget final : public QObject {
    Q_OBJECT

public:
    static constexpr int FrameIntervalMs = 16;

    // The instance of the UI thread; call it on the UI thread.
    static CompositionTarget& Instance();

    // Subscribes handler to every frame until the returned subscription ends.
    [[nodiscard]] RenderingSubscription AddRendering(std::function<void()> handler);

    bool IsRunning() const { return m_timer.isActive(); }
    std::size_t ListenerCount() const { return m_handlers.size(); }

private:
    friend class RenderingSubscription;
    CompositionTarget();
    void Remove(std::uint64_t id);
    void Tick();

    QTimer m_timer;
    std::map<std::uint64_t, std::function<void()>> m_handlers;
    std::uint64_t m_nextId = 1;
};

// One listener of the rendering event; unsubscribes when it ends (or on Reset).
class RenderingSubscription {
public:
    RenderingSubscription() = default;
    RenderingSubscription(RenderingSubscription&& other) noexcept;
    RenderingSubscription& operator=(RenderingSubscription&& other) noexcept;
    RenderingSubscription(const RenderingSubscription&) = delete;
    RenderingSubscription& operator=(const RenderingSubscription&) = delete;
    ~RenderingSubscription();

    void Reset();
    bool IsActive() const { return m_id != 0; }

private:
    friend class CompositionTarget;
    explicit RenderingSubscription(std::uint64_t id) : m_id(id) {}
    std::uint64_t m_id = 0;
};

} // namespace Quorbel::Platform
