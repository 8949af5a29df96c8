#include "social/notifications/NotificationBadge.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

TEST(NotificationBadgeTest, ShowsTheOwnCountOrElseTheFollowingMark)
{
    struct Case {
        int own;
        int following;
        bool ownShown;
        const char* text;
        int pixelSize;
        int topMargin;
        bool followingShown;
    } const cases[] = {
        {5, 0, true, "5", 7, 1, false},   {99, 4, true, "99", 7, 1, false}, {100, 0, true, "99+", 6, 2, false},
        {0, 3, false, nullptr, 0, 0, true}, {0, 0, false, nullptr, 0, 0, false}, {-2, 1, false, nullptr, 0, 0, true},
    };
    QPushButton bell;
    bell.resize(40, 40);
    const NotificationBadge badge = NotificationBadge::Attach(&bell);
    bell.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.own << "/" << c.following);
        badge.SetNotifications(c.own, c.following);
        EXPECT_EQ(badge.NewOwnNotificationsBoreder->isVisible(), c.ownShown);
        EXPECT_EQ(badge.NewFollowingNotificationsBoreder->isVisible(), c.followingShown);
        if (!c.ownShown)
            continue;
        EXPECT_EQ(badge.OwnNotificationsCountBlock->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(badge.OwnNotificationsCountBlock->font().pixelSize(), c.pixelSize);
        EXPECT_EQ(badge.OwnNotificationsCountBlock->contentsMargins(), QMargins(1, c.topMargin, 0, 0));
    }
}

} // namespace
} // namespace Quorbel
