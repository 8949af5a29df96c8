#pragma once

#include "core/async/CancellationToken.h"
#include "platform/ui/CoreDispatcherPriority.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Quorbel::Platform {
class Dispatcher;
}

namespace Quorbel::ActionSystem {

// A repeating tick on a dispatcher at a target rate, without a timer: each
// tick body re-queues the next one, at low priority while it is early, at
// normal priority around the period and at high priority when it is late,
// so drawing keeps its pace as far as the UI thread allows. A failing Tick
// handler is swallowed and the ticking goes on.
class DrawTickGenarator final : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit DrawTickGenarator(Platform::Dispatcher* dispatcher, QObject* parent = nullptr);
    ~DrawTickGenarator() override;

    double Fps() const { return m_fps; }
    void SetFps(double fps) { m_fps = fps; }
    Platform::Dispatcher* Dispatcher() const { return m_dispatcher; }
    // The time source; the steady clock unless replaced.
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    void Start();
    void Stop();
    bool IsRuning() const { return m_tokenSource != nullptr; }

    void OnTick() { emit Tick(); }

    // The priority of the next tick after one that came elapsed seconds
    // after the last tick raised.
    static Platform::CoreDispatcherPriority NextPriority(double elapsedSeconds, double fps);

signals:
    void Tick();

private:
    void Invoke(Platform::CoreDispatcherPriority priority);
    void TickBody(const CancellationToken& token);

    std::unique_ptr<CancellationTokenSource> m_tokenSource;
    std::optional<std::chrono::steady_clock::time_point> m_lastTime;
    double m_fps = 30;
    Platform::Dispatcher* m_dispatcher;
    Clock m_clock;
};

} // namespace Quorbel::ActionSystem
