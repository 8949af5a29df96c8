#pragma once

#include "controls/banners/CarouselTimer.h"

#include <QHash>
#include <QPointer>

namespace Quorbel::Testing {

// Drives carousel timers by hand: Advance moves the time on and fires every
// period that ends on the way, in time order.
class VirtualClock final : public ICarouselClock {
public:
    void Started(CarouselTimer& timer) override { m_due[&timer] = m_now + timer.Interval(); }
    void Stopped(CarouselTimer& timer) override { m_due.remove(&timer); }

    void Advance(qint64 ms)
    {
        const qint64 end = m_now + ms;
        while (true) {
            CarouselTimer* next = nullptr;
            qint64 at = end + 1;
            for (auto it = m_due.cbegin(); it != m_due.cend(); ++it)
                if (it.value() < at) {
                    at = it.value();
                    next = it.key();
                }
            if (!next)
                break;
            m_now = at;
            m_due[next] = at + next->Interval();
            next->Fire();
        }
        m_now = end;
    }

    qint64 Now() const { return m_now; }

private:
    qint64 m_now = 0;
    QHash<CarouselTimer*, qint64> m_due;
};

} // namespace Quorbel::Testing
