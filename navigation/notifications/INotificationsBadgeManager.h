#pragma once

#include <QObject>

#include <memory>

namespace Quorbel {

// The badge poll: while it runs it asks every 2 minutes for the counts of
// unseen notifications. The community subsystem implements it and the
// program installs it; without one the home page polls nothing.
class INotificationsBadgeManager : public QObject {
    Q_OBJECT

public:
    // Starts the poll (when a user is signed in and no editor page shows);
    // unless isNewTimer, a poll stopped for 2 minutes or more asks at once.
    virtual void StartTimer(bool isNewTimer) = 0;
    virtual void StopTimer() = 0;

    static std::shared_ptr<INotificationsBadgeManager> Current();
    static void SetCurrent(std::shared_ptr<INotificationsBadgeManager> manager);

signals:
    void NeedToUpdateNotifications();
};

} // namespace Quorbel
