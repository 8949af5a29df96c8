#pragma once

#include "navigation/notifications/INotificationsBadgeManager.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace Quorbel {

// The badge poll: while a user is signed in and the editor is not shown, a
// timer asks every two minutes for new notification counts. A start after a
// stop of two minutes or more asks at once, so a long pause is caught up.
class NotificationsBadgeManager : public INotificationsBadgeManager {
    Q_OBJECT

public:
    static inline const QString ownNotificationsCountKey = QStringLiteral("ownNotificationsCountKey");
    static inline const QString followingNotificationsCountKey = QStringLiteral("followingNotificationsCountKey");
    static constexpr int PollIntervalMs = 2 * 60 * 1000;
    static constexpr qint64 CatchUpSeconds = 120;

    // The clock in Unix seconds and the page type the window shows; the
    // real ones read the system time and the root frame.
    using Clock = std::function<qint64()>;
    using ShownPage = std::function<QString()>;

    explicit NotificationsBadgeManager(Clock clock = {}, ShownPage shownPage = {});

    static const std::shared_ptr<NotificationsBadgeManager>& get_Instance();

    void StartTimer(bool isNewTimer) override;
    void StopTimer() override;

    bool IsRunning() const { return notificationsTimer.isActive(); }
    const QString& SuspendTime() const { return suspendTime; }

private:
    static bool IsSignedIn();

    QTimer notificationsTimer;
    QString suspendTime;
    Clock now;
    ShownPage shownPage;
};

} // namespace Quorbel
