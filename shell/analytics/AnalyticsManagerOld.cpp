#include "shell/analytics/AnalyticsManagerOld.h"

#include "shell/analytics/AnalyticsFileManagerOld.h"
#include "shell/analytics/AnalyticsManager.h"

#include "shell/reports/CrashlyticsManager.h"

namespace Quorbel {

AnalyticsManager& AnalyticsManagerOld::Instance()
{
    static AnalyticsManager* instance = new AnalyticsManager(AnalyticsFileManagerOld::Instance(),
                                                             CrashlyticsManager::Instance(), nullptr, false);
    return *instance; // lives for the process
}

} // namespace Quorbel
