/*
 * Creates one deferral per request on first demand, shares it between handlers and runs its
 * callback once.
 */
#include "controls/lists/RefreshRequestedEventArgs.h"

#include <stdexcept>
#include <utility>

namespace Quorbel {

void Deferral::Complete()
{
    // Emptied before the callback runs, so even a Complete from inside it finds nothing to call.
    if (auto completed = std::exchange(m_completed, nullptr))
        completed();
}

std::shared_ptr<Deferral> RefreshRequestedEventArgs::GetDeferral()
{
    if (!Handler)
        throw std::logic_error("GetDeferral is only supported when RefreshableListView.AutoRefresh is set to True.");
    if (!m_deferral)
        m_deferral = std::make_shared<Deferral>(Handler);
    m_wasDeferralRetrieved = true;
    return m_deferral;
}

} // namespace Quorbel
