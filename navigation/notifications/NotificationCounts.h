#pragma once

#include "navigation/notifications/INotificationsController.h"

#include <QString>

namespace Quorbel {

// The unseen-notification counts of the home page's badges, kept in the
// local settings so that they survive a restart. The own count is its base
// (the count known before this run of polls) plus what a poll found, since
// every poll answers all the own news not yet seen; the following count is
// what the last poll found.
class NotificationCounts {
public:
    static inline const QString OwnKey = QStringLiteral("ownNotificationsCountKey");
    static inline const QString FollowingKey = QStringLiteral("followingNotificationsCountKey");

    // The stored counts; an absent or unreadable key reads as 0.
    static NotificationCounts Load();

    int Own() const { return ownNotificationsCount; }
    int Following() const { return followingNotificationsCount; }
    int OwnBase() const { return oldOwnNotificationsCount; }

    // The results of one poll; no groups change nothing. Each answers
    // whether its count changed.
    bool ApplyOwnPoll(const INotificationsController::Groups& groups);
    bool ApplyFollowingPoll(const INotificationsController::Groups& groups);
    // The user opened the own (following) news.
    void OwnSeen();
    void FollowingSeen();
    // Sign-out: every count 0 and both keys removed.
    void Clear();

private:
    static int ItemCount(const INotificationsController::Groups& groups);

    int ownNotificationsCount = 0;
    int followingNotificationsCount = 0;
    int oldOwnNotificationsCount = 0;
};

} // namespace Quorbel
