#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace Quorbel::Platform {

// A repeating timer on the event loop of the thread it lives on; Tick is
// raised every Interval while the timer is enabled.
class DispatcherTimer final : public QObject {
    Q_OBJECT

public:
    explicit DispatcherTimer(QObject* parent = nullptr);

    std::chrono::milliseconds Interval() const { return m_timer.intervalAsDuration(); }
    void SetInterval(std::chrono::milliseconds interval) { m_timer.setInterval(interval); }
    bool IsEnabled() const { return m_timer.isActive(); }

    void Start() { m_timer.start(); }
    void Stop() { m_timer.stop(); }

signals:
    void Tick();

private:
    QTimer m_timer;
};

} // namespace Quorbel::Platform
