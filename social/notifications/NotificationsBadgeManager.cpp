#include "social/notifications/NotificationsBadgeManager.h"

#include "api/requests/IRequestSession.h"
#include "api/users/IUserSession.h"
#include "shell/window/AppModel.h"

#include <QDateTime>
#include <QMetaMethod>

namespace Quorbel {

namespace {

// Only the editor itself stops the poll: its tool pages, shown in the same
// frame under their own names, leave it running.
const QString EditorPageType = QStringLiteral("Editor");

QString RootFramePage()
{
    if (!AppModel::IsInitialized() || !AppModel::CurrentModel().RootFrame())
        return {};
    return AppModel::CurrentModel().RootFrame()->CurrentSourcePageType();
}

} // namespace

NotificationsBadgeManager::NotificationsBadgeManager(Clock clock, ShownPage shown)
    : now(clock ? std::move(clock) : Clock([] { return QDateTime::currentSecsSinceEpoch(); }))
    , shownPage(shown ? std::move(shown) : ShownPage(&RootFramePage))
{
    notificationsTimer.setInterval(PollIntervalMs);
    connect(&notificationsTimer, &QTimer::timeout, this, &INotificationsBadgeManager::NeedToUpdateNotifications);
}

const std::shared_ptr<NotificationsBadgeManager>& NotificationsBadgeManager::get_Instance()
{
    static const auto instance = std::make_shared<NotificationsBadgeManager>();
    return instance;
}

bool NotificationsBadgeManager::IsSignedIn()
{
    const IUserSession* const users = IUserSession::Current();
    const std::shared_ptr<const IRequestSession> requests = IRequestSession::Current();
    return users && users->SignedInUser() && requests && !requests->Key().trimmed().isEmpty();
}

void NotificationsBadgeManager::StartTimer(bool isNewTimer)
{
    if (notificationsTimer.isActive() || !IsSignedIn() || shownPage() == EditorPageType)
        return;
    if (!suspendTime.isEmpty() && !isNewTimer && now() - suspendTime.toLongLong() >= CatchUpSeconds
        && isSignalConnected(QMetaMethod::fromSignal(&INotificationsBadgeManager::NeedToUpdateNotifications)))
        emit NeedToUpdateNotifications();
    notificationsTimer.start();
}

void NotificationsBadgeManager::StopTimer()
{
    if (!notificationsTimer.isActive())
        return;
    suspendTime = QString::number(now());
    notificationsTimer.stop();
}

} // namespace Quorbel
