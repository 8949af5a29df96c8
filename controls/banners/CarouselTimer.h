#pragma once

#include <QObject>
#include <QTimer>

namespace Quorbel {

class CarouselTimer;

// What drives the carousel timers instead of the system clock (the tests'
// virtual clock).
class ICarouselClock {
public:
    virtual ~ICarouselClock() = default;
    virtual void Started(CarouselTimer& timer) = 0;
    virtual void Stopped(CarouselTimer& timer) = 0;
};

// A repeating timer of the UI thread, on the system clock unless a clock is
// given.
class CarouselTimer final : public QObject {
    Q_OBJECT

public:
    CarouselTimer(int intervalMs, ICarouselClock* clock, QObject* parent);
    ~CarouselTimer() override;

    int Interval() const { return m_interval; }
    void Start();
    void Stop();
    bool IsRunning() const { return m_running; }
    // For the clock: one period has passed.
    void Fire() { emit Tick(); }

signals:
    void Tick();

private:
    const int m_interval;
    ICarouselClock* const m_clock;
    QTimer m_timer;
    bool m_running = false;
};

} // namespace Quorbel
