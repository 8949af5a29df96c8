#pragma once

#include "navigation/notifications/INotificationsController.h"

#include <QObject>

#include <functional>
#include <memory>

namespace Quorbel {

namespace Platform {
class DesktopNotices;
}

// The push channel of this desktop: the badge poll itself. Set between the
// home page and its notifications source, it tells the user on the desktop
// when a poll brings own news while the window is not active; clicking the
// notice raises the window and opens the notifications pane.
class DesktopPushChannel : public QObject, public INotificationsController {
    Q_OBJECT

public:
    using WindowActive = std::function<bool()>;
    using OpenPane = std::function<void()>;

    DesktopPushChannel(std::shared_ptr<INotificationsController> source, std::shared_ptr<Platform::DesktopNotices> notices,
                       WindowActive windowActive, OpenPane openPane);

    // What a click on the notice does: the window comes to the front and the
    // home page opens its notifications pane as its bell would.
    static void RaiseWindowAndOpenPane();

    QCoro::Task<Groups> UpdateOwnNotifications() override;
    QCoro::Task<Groups> UpdateFollowingNotifications() override { return source->UpdateFollowingNotifications(); }

private:
    const std::shared_ptr<INotificationsController> source;
    const std::shared_ptr<Platform::DesktopNotices> notices;
    const WindowActive windowActive;
    // The own events the last poll answered: news are those above it.
    int shownEvents = 0;
};

// The store's engagement services on this desktop: registering the
// notification channel puts the push channel before the home page's
// notifications source, on the session bus's notification service.
class StoreServicesEngagementManager {
public:
    static StoreServicesEngagementManager& GetDefault();
    void RegisterNotificationChannelAsync();

private:
    bool registered = false;
};

// Starts the program's push channel at start-up.
class PushNotificationListener {
public:
    static void RegisterPushChannel() { StoreServicesEngagementManager::GetDefault().RegisterNotificationChannelAsync(); }
};

} // namespace Quorbel
