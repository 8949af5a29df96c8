/*
 * Checks how the two notification counts are built from polls and kept in the local settings. Own
 * news are added to a stored base, while following news replace their stored count when a poll
 * brings any. Each test puts values under the two keys, loads the counts from them, applies polls
 * and then looks at both the object and the settings. The keys are shared by the tests, so a test
 * has to set or remove what it depends on.
 */
#include "navigation/notifications/NotificationCounts.h"
#include "home/tests/HomeTestDoubles.h"
#include "foundation/settings/LocalStorageManager.h"

#include <gtest/gtest.h>

#include <optional>

namespace Quorbel {
namespace {

using Testing::GroupsOf;

// Tells a missing key from a stored 0: a comparison with 0 fails when the key is absent.
std::optional<int> Stored(const QString& key)
{
    int value = 0;
    return LocalStorageManager::TryGetValue(key, value) ? std::optional<int>(value) : std::nullopt;
}

// An unset stored value means that the key is absent before loading, not that it holds 0.
struct PollCase {
    const char* name;
    std::optional<int> storedOwn;
    std::optional<int> storedFollowing;
    INotificationsController::Groups ownPoll;
    INotificationsController::Groups followingPoll;
    // Number of rounds; each round applies the own poll first and then the following one.
    int polls;
    int own;
    int following;
};

// With 3 stored and groups of 2 and 1, the own count is 3 + 2 + 1 = 6, and a second identical poll
// still gives 6, not 9. A stored following count of 4 becomes 1 after a poll with one item, but
// stays 4 after an empty poll.
TEST(NotificationCountsTest, OwnCountsAddThePollToTheStoredBaseAndFollowingCountsReplace)
{
    const PollCase cases[] = {
        {"nothing stored, nothing new", std::nullopt, std::nullopt, {}, {}, 1, 0, 0},
        {"stored 3 plus 2 and 1", 3, std::nullopt, GroupsOf({2, 1}), {}, 1, 6, 0},
        // Each poll answers every unseen own item, so the base stays.
        {"the same poll twice", 3, std::nullopt, GroupsOf({2, 1}), {}, 2, 6, 0},
        {"an empty poll keeps the stored counts", 3, 4, {}, {}, 1, 3, 4},
        {"following news replace the stored count", std::nullopt, 4, {}, GroupsOf({1}), 1, 0, 1},
        {"both at once", 1, 7, GroupsOf({1, 1, 1}), GroupsOf({2, 2}), 1, 4, 4},
        {"a group without items counts nothing", 2, std::nullopt, GroupsOf({0}), {}, 1, 2, 0},
    };
    for (const PollCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both keys are removed first, so a row that stores nothing does not read the counts the
        // row before it saved.
        LocalStorageManager::RemoveValue(NotificationCounts::OwnKey);
        LocalStorageManager::RemoveValue(NotificationCounts::FollowingKey);
        if (c.storedOwn)
            LocalStorageManager::SetValue(NotificationCounts::OwnKey, *c.storedOwn);
        if (c.storedFollowing)
            LocalStorageManager::SetValue(NotificationCounts::FollowingKey, *c.storedFollowing);
        NotificationCounts counts = NotificationCounts::Load();
        for (int i = 0; i < c.polls; ++i) {
            counts.ApplyOwnPoll(c.ownPoll);
            counts.ApplyFollowingPoll(c.followingPoll);
        }
        EXPECT_EQ(counts.Own(), c.own);
        EXPECT_EQ(counts.Following(), c.following);
        // What was counted survives a restart.
        const NotificationCounts reloaded = NotificationCounts::Load();
        EXPECT_EQ(reloaded.Own(), c.own);
        EXPECT_EQ(reloaded.Following(), c.following);
    }
}

TEST(NotificationCountsTest, SeeingNewsResetsTheBaseAndSignOutRemovesTheKeys)
{
    LocalStorageManager::SetValue(NotificationCounts::OwnKey, 3);
    LocalStorageManager::SetValue(NotificationCounts::FollowingKey, 2);
    NotificationCounts counts = NotificationCounts::Load();
    EXPECT_EQ(counts.OwnBase(), 3);

    // Marking own news as seen puts 0 into the settings and leaves the following count alone. The
    // poll of 2 then gives 2, where the old base would have given 5.
    counts.OwnSeen();
    EXPECT_EQ(Stored(NotificationCounts::OwnKey), 0);
    EXPECT_EQ(counts.Following(), 2);
    counts.ApplyOwnPoll(GroupsOf({2}));
    EXPECT_EQ(counts.Own(), 2) << "counted from the new base";

    counts.FollowingSeen();
    EXPECT_EQ(Stored(NotificationCounts::FollowingKey), 0);

    // Gives the following count a value other than 0 again, so that Clear has both counts to
    // reset.
    counts.ApplyFollowingPoll(GroupsOf({5}));
    counts.Clear();
    EXPECT_EQ(counts.Own(), 0);
    EXPECT_EQ(counts.OwnBase(), 0);
    EXPECT_EQ(counts.Following(), 0);
    // Signing out must remove the keys themselves; a stored 0 would not pass.
    EXPECT_FALSE(LocalStorageManager::ContainsKey(NotificationCounts::OwnKey));
    EXPECT_FALSE(LocalStorageManager::ContainsKey(NotificationCounts::FollowingKey));
    counts.ApplyOwnPoll(GroupsOf({1}));
    EXPECT_EQ(counts.Own(), 1) << "the next poll counts from 0";
}

// Text under the key counts as 0 rather than stopping the load, and the next poll overwrites it
// with a number, here 0 + 2.
TEST(NotificationCountsTest, AStoredValueOfAnotherTypeReadsAsZero)
{
    LocalStorageManager::SetValue(NotificationCounts::OwnKey, QStringLiteral("seven"));
    NotificationCounts counts = NotificationCounts::Load();
    EXPECT_EQ(counts.Own(), 0);
    counts.ApplyOwnPoll(GroupsOf({2}));
    EXPECT_EQ(Stored(NotificationCounts::OwnKey), 2);
}

} // namespace
} // namespace Quorbel
