#include "social/notifications/PushNotificationListener.h"

#include "api/records/community/NotificationItemsCollection.h"
#include "navigation/HomeRoutes.h"
#include "core/async/FireAndForget.h"
#include "platform/desktop/DesktopNotices.h"
#include "platform/ui/Frame.h"
#include "shell/window/AppModel.h"

#include <QWidget>

namespace Quorbel {

namespace {

int EventCount(const INotificationsController::Groups& groups)
{
    int count = 0;
    for (const auto& group : groups)
        count += static_cast<int>(group->Items.size());
    return count;
}

QString Sentence(const NotificationItemsCollection& row)
{
    // The user and the sentence; the time ago, last, says nothing on a notice
    // that shows now.
    QList<NotificationMessageComponent> runs = row.Message();
    if (!runs.isEmpty())
        runs.removeLast();
    QString text;
    for (const NotificationMessageComponent& run : runs)
        text += run.Message;
    return text.simplified();
}

QWidget* Window()
{
    return AppModel::IsInitialized() ? AppModel::CurrentModel().Window() : nullptr;
}

} // namespace

DesktopPushChannel::DesktopPushChannel(std::shared_ptr<INotificationsController> source,
                                       std::shared_ptr<Platform::DesktopNotices> notices, WindowActive windowActive,
                                       OpenPane openPane)
    : source(std::move(source)), notices(std::move(notices)), windowActive(std::move(windowActive))
{
    connect(this->notices.get(), &Platform::DesktopNotices::Activated, this, std::move(openPane));
}

void DesktopPushChannel::RaiseWindowAndOpenPane()
{
    if (QWidget* const window = Window()) {
        window->showNormal();
        window->raise();
        window->activateWindow();
    }
    HomeRoutes::OpenNotifications();
}


QCoro::Task<INotificationsController::Groups> DesktopPushChannel::UpdateOwnNotifications()
{
    auto update = source->UpdateOwnNotifications();
    const Groups groups = co_await update;
    const int events = EventCount(groups);
    // The answer holds all own news not yet seen: fewer events than before
    // means the user saw some meanwhile.
    if (events > shownEvents && !groups.isEmpty() && !windowActive())
        notices->Show(QStringLiteral("Quorbel"), Sentence(*groups.front()));
    shownEvents = events;
    co_return groups;
}

StoreServicesEngagementManager& StoreServicesEngagementManager::GetDefault()
{
    static StoreServicesEngagementManager manager;
    return manager;
}

void StoreServicesEngagementManager::RegisterNotificationChannelAsync()
{
    const std::shared_ptr<INotificationsController> source = INotificationsController::Current();
    if (registered || !source)
        return;
    registered = true;
    auto channel = std::make_shared<DesktopPushChannel>(
        source, std::make_shared<Platform::DesktopNotices>(),
        [] {
            const QWidget* const window = Window();
            return window && window->isActiveWindow();
        },
        &DesktopPushChannel::RaiseWindowAndOpenPane);
    INotificationsController::SetCurrent(std::move(channel));
}

} // namespace Quorbel
