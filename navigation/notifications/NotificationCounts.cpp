/*
 * Keeps the badge counts in memory and writes each change through to local storage, from which
 * Load restores them. Own activity is counted on top of a base, while following activity is
 * replaced by each non-empty poll.
 */
#include "navigation/notifications/NotificationCounts.h"

#include "api/records/community/NotificationItemsCollection.h"
#include "foundation/settings/LocalStorageManager.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(QuorbelBadges, "quorbel.home.badges")

namespace Quorbel {

namespace {

int StoredCount(const QString& key)
{
    try {
        // A missing key reads as 0, the same as a stored zero.
        int count = 0;
        return LocalStorageManager::TryGetValue(key, count) ? count : 0;
    } catch (const std::exception& error) {
        // A value of another type is no count; the next change rewrites it.
        qCWarning(QuorbelBadges) << "unreadable" << key << error.what();
        return 0;
    }
}

} // namespace

NotificationCounts NotificationCounts::Load()
{
    NotificationCounts counts;
    counts.ownNotificationsCount = StoredCount(OwnKey);
    // The stored count becomes the base to which later polls add.
    counts.oldOwnNotificationsCount = counts.ownNotificationsCount;
    counts.followingNotificationsCount = StoredCount(FollowingKey);
    return counts;
}

int NotificationCounts::ItemCount(const INotificationsController::Groups& groups)
{
    int count = 0;
    for (const auto& group : groups) {
        // Null groups are skipped and count as nothing.
        if (group)
            count += static_cast<int>(group->Items.size());
    }
    return count;
}

bool NotificationCounts::ApplyOwnPoll(const INotificationsController::Groups& groups)
{
    // A failed request also gives no groups, so an empty list leaves the count and the storage as
    // they were.
    if (groups.isEmpty())
        return false;
    // Adds to the base, not to the last total: with base 3, a poll of 2 gives 5 and a following
    // poll of 4 gives 7, not 9.
    ownNotificationsCount = oldOwnNotificationsCount + ItemCount(groups);
    LocalStorageManager::SetValue(OwnKey, ownNotificationsCount);
    return true;
}

bool NotificationCounts::ApplyFollowingPoll(const INotificationsController::Groups& groups)
{
    if (groups.isEmpty())
        return false;
    followingNotificationsCount = ItemCount(groups);
    LocalStorageManager::SetValue(FollowingKey, followingNotificationsCount);
    return true;
}

void NotificationCounts::OwnSeen()
{
    // The base must be reset too, or the next poll would add the seen items again.
    oldOwnNotificationsCount = 0;
    ownNotificationsCount = 0;
    LocalStorageManager::SetValue(OwnKey, 0);
}

void NotificationCounts::FollowingSeen()
{
    followingNotificationsCount = 0;
    LocalStorageManager::SetValue(FollowingKey, 0);
}

void NotificationCounts::Clear()
{
    ownNotificationsCount = 0;
    oldOwnNotificationsCount = 0;
    followingNotificationsCount = 0;
    // Removes the keys instead of storing zeros; Load gives 0 either way.
    LocalStorageManager::RemoveValue(FollowingKey);
    LocalStorageManager::RemoveValue(OwnKey);
}

} // namespace Quorbel
