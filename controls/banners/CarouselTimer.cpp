/*
 * Runs a repeating period on its own QTimer or hands it to a supplied clock, which then calls Fire
 * for each period; both routes end in the Tick signal.
 */
#include "controls/banners/CarouselTimer.h"

namespace Quorbel {

CarouselTimer::CarouselTimer(int intervalMs, ICarouselClock* clock, QObject* parent)
    : QObject(parent), m_interval(intervalMs), m_clock(clock)
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &CarouselTimer::Tick);
}

CarouselTimer::~CarouselTimer()
{
    Stop();
}

void CarouselTimer::Start()
{
    // A start while running begins the period again.
    Stop();
    m_running = true;
    if (m_clock)
        m_clock->Started(*this);
    else
        m_timer.start();
}

void CarouselTimer::Stop()
{
    // Returns early when nothing runs, so the clock hears Stopped only after a matching Started.
    if (!m_running)
        return;
    m_running = false;
    if (m_clock)
        m_clock->Stopped(*this);
    else
        m_timer.stop();
}

} // namespace Quorbel
