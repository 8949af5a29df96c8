/*
 * Runs two timers, one restarted by each change and one not; whichever ends first reports.
 */
#include "shell/window/SaveThrottle.h"

#include <algorithm>

namespace Quorbel {

SaveThrottle::SaveThrottle(std::chrono::milliseconds quiet, std::chrono::milliseconds longest, QObject* parent)
    : QObject(parent)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quiet);
    m_longest.setSingleShot(true);
    // Raised to quiet when shorter: 500 and 200 give 500.
    m_longest.setInterval(std::max(quiet, longest));
    connect(&m_quiet, &QTimer::timeout, this, &SaveThrottle::Fire);
    connect(&m_longest, &QTimer::timeout, this, &SaveThrottle::Fire);
}

void SaveThrottle::Touch()
{
    if (!m_longest.isActive())
        m_longest.start();
    m_quiet.start();
}

void SaveThrottle::Cancel()
{
    m_quiet.stop();
    m_longest.stop();
}

void SaveThrottle::Fire()
{
    // Both stop before the signal, so a Touch from a slot starts a new round.
    Cancel();
    emit Due();
}

} // namespace Quorbel
