/*
 * Relays each timeout of a precise QTimer as the Tick signal.
 */
#include "platform/ui/DispatcherTimer.h"

namespace Quorbel::Platform {

DispatcherTimer::DispatcherTimer(QObject* parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DispatcherTimer::Tick);
}

} // namespace Quorbel::Platform
