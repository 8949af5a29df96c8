#include "SubsystemInstalls.h"

#include "api/client/Merovant.h"
#include "platform/ui/PageRegistry.h"
#include "social/contests/ContestDetailPage.h"
#include "social/contests/ContestVotePage.h"
#include "social/contests/ContestsPage.h"
#include "social/notifications/NotificationsBadgeManager.h"
#include "social/notifications/NotificationsController.h"
#include "social/notifications/NotificationsPage.h"
#include "social/notifications/PushNotificationListener.h"

namespace Quorbel {

void InstallNoticesAndContests()
{
    // The notifications pane of the home page, its badge poll, and the push
    // channel of this desktop (the poll with desktop notices).
    Platform::PageRegistry::Register<NotificationsPage>("NotificationsPage");
    NotificationsPage::SetClient(Merovant::Instance().shared_from_this());
    INotificationsBadgeManager::SetCurrent(NotificationsBadgeManager::get_Instance());
    NotificationsController::InstallForHome();
    PushNotificationListener::RegisterPushChannel();
    // The home's contests tab.
    ContestsPage::RegisterPageType();
    ContestDetailPage::RegisterPageType();
    ContestVotePage::RegisterPageType();
    ContestsPage::SetClient(Merovant::Instance().shared_from_this());
}

} // namespace Quorbel
