#pragma once

class QFrame;
class QLabel;
class QWidget;

namespace Quorbel {

// The badge on a community page's bell: a number for unseen own
// notifications, else a plain mark for unseen following ones. The feed and
// explore pages hold one each and hand it the home page's two counts.
struct NotificationBadge {
    QFrame* NewOwnNotificationsBoreder = nullptr;
    QFrame* NewFollowingNotificationsBoreder = nullptr;
    QLabel* OwnNotificationsCountBlock = nullptr; // inside the own border

    // Puts the three elements on the bell's top right corner; the bell owns
    // them. Both start hidden.
    static NotificationBadge Attach(QWidget* bell);

    // Own count above 0: its number ("99+" from 100 on), the following mark
    // hidden. Otherwise the mark shows while the following count is above 0.
    void SetNotifications(int ownCount, int followingCount) const;
};

} // namespace Quorbel
