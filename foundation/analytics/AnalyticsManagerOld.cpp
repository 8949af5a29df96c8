/*
 * Builds, on first use, one AnalyticsManager over the older file store, with attributes switched
 * off.
 */
#include "foundation/analytics/AnalyticsManagerOld.h"

#include "foundation/analytics/AnalyticsFileManagerOld.h"
#include "foundation/analytics/AnalyticsManager.h"

#include "foundation/reports/CrashlyticsManager.h"

namespace Quorbel {

AnalyticsManager& AnalyticsManagerOld::Instance()
{
    // Separate from AnalyticsManager::Instance(), with its own session, lists and timer.
    static AnalyticsManager* instance = new AnalyticsManager(AnalyticsFileManagerOld::Instance(),
                                                             CrashlyticsManager::Instance(), nullptr, false);
    return *instance; // lives for the process
}

} // namespace Quorbel
