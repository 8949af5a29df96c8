#include "social/notifications/NotificationsBadgeManager.h"

#include "api/tests/functions/SignedInSession.h"
#include "api/tests/support/FakeRequestSession.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

class NotificationsBadgeManagerTest : public testing::Test {
protected:
    NotificationsBadgeManagerTest() { session->UserKey = QStringLiteral("k3y"); }

    NotificationsBadgeManager manager{[this] { return clock; }, [this] { return shown; }};
    QSignalSpy updates{&manager, &INotificationsBadgeManager::NeedToUpdateNotifications};
    qint64 clock = 1'000'000;
    QString shown = QStringLiteral("HomePage");
    std::shared_ptr<Testing::FakeRequestSession> session = std::make_shared<Testing::FakeRequestSession>();
    std::unique_ptr<Testing::FakeRequestSession::Installation> installed = Testing::FakeRequestSession::Install(session);
    std::optional<Testing::SignedInSession> user{
        std::in_place, Testing::MakeUser(QStringLiteral("u-ann"), QStringLiteral("ann"))};
};

TEST_F(NotificationsBadgeManagerTest, ARestartAfterTwoMinutesOfPauseAsksAtOnce)
{
    struct Case {
        const char* name;
        qint64 pause;
        bool isNewTimer;
        int updates;
    } const cases[] = {
        {"119 s", 119, false, 0},
        {"120 s", 120, false, 1},
        {"an hour", 3600, false, 1},
        {"an hour, after a sign-in", 3600, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        updates.clear();
        manager.StartTimer(true);
        ASSERT_TRUE(manager.IsRunning());
        manager.StopTimer();
        EXPECT_EQ(manager.SuspendTime(), QString::number(clock));
        EXPECT_FALSE(manager.IsRunning());
        clock += c.pause;
        manager.StartTimer(c.isNewTimer);
        EXPECT_EQ(updates.size(), c.updates);
        EXPECT_TRUE(manager.IsRunning());
        manager.StopTimer();
    }
}

TEST_F(NotificationsBadgeManagerTest, TheFirstStartOfARunNeverCatchesUp)
{
    manager.StartTimer(false);
    EXPECT_TRUE(manager.IsRunning());
    EXPECT_EQ(updates.size(), 0);
    // A stop while stopped records no pause.
    NotificationsBadgeManager other{[this] { return clock; }, [this] { return shown; }};
    other.StopTimer();
    EXPECT_EQ(other.SuspendTime(), QString());
}

TEST_F(NotificationsBadgeManagerTest, AStartWhileRunningChangesNothingEvenAfterALongPause)
{
    manager.StartTimer(true);
    manager.StopTimer();
    manager.StartTimer(true);
    const QString suspended = manager.SuspendTime();
    clock += 10'000;
    manager.StartTimer(false);
    EXPECT_EQ(updates.size(), 0);
    EXPECT_EQ(manager.SuspendTime(), suspended);
}

TEST_F(NotificationsBadgeManagerTest, OnlyASignedInUserOutsideTheEditorStartsThePoll)
{
    struct Case {
        const char* name;
        QString page;
        bool signedIn;
        QString key;
        bool runs;
    } const cases[] = {
        {"the home page", "HomePage", true, "k3y", true},
        {"the editor", "Editor", true, "k3y", false},
        {"a tool page of the editor", "Effect", true, "k3y", true},
        {"a page named like the editor but longer", "EditorComponent", true, "k3y", true},
        {"nobody signed in", "HomePage", false, "k3y", false},
        {"a blank key", "HomePage", true, "  ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.StopTimer();
        shown = c.page;
        session->UserKey = c.key;
        if (c.signedIn)
            user.emplace(Testing::MakeUser(QStringLiteral("u-ann"), QStringLiteral("ann")));
        else
            user.emplace(nullptr);
        manager.StartTimer(true);
        EXPECT_EQ(manager.IsRunning(), c.runs);
    }
}

} // namespace
} // namespace Quorbel
