/*
 * Holds the installed manager in a function-local static, null until one is set. Current returns a
 * shared_ptr, so a caller's manager survives a later replacement.
 */
#include "navigation/notifications/INotificationsBadgeManager.h"

namespace Quorbel {

namespace {

std::shared_ptr<INotificationsBadgeManager>& Installed()
{
    static std::shared_ptr<INotificationsBadgeManager> manager;
    return manager;
}

} // namespace

std::shared_ptr<INotificationsBadgeManager> INotificationsBadgeManager::Current()
{
    return Installed();
}

void INotificationsBadgeManager::SetCurrent(std::shared_ptr<INotificationsBadgeManager> manager)
{
    Installed() = std::move(manager);
}

} // namespace Quorbel
