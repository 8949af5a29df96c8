#include "social/notifications/PushNotificationListener.h"
#include "texts/TextDirection.h"

#include "api/tests/support/FakeNotifications.h"
#include "platform/desktop/DesktopNotices.h"
#include "platform/tests/desktop/PrivateNotificationBus.h"
#include "home/tests/HomePageFixture.h"
#include "social/notifications/NotificationsController.h"
#include "social/notifications/NotificationsDataModel.h"
#include "social/notifications/NotificationsPage.h"

namespace Quorbel {
namespace {

using Testing::FakeNotifications;
using Testing::PumpUntil;

// The badge poll of the real home page through the push channel, with the
// notices going to a notification service on a bus of the test's own.
class DesktopPushChannelTest : public Testing::HomePageFixture {
protected:
    void SetUp() override
    {
        HomePageFixture::SetUp();
        NotificationsController::CleanUp();
        Platform::PageRegistry::Register<NotificationsPage>(QStringLiteral("NotificationsPage"));
        NotificationsPage::SetClient(client);
        NotificationsController::InstallForHome();
        INotificationsController::SetCurrent(std::make_shared<DesktopPushChannel>(
            INotificationsController::Current(), std::make_shared<Platform::DesktopNotices>(bus.Client()),
            [this] { return windowActive; }, &DesktopPushChannel::RaiseWindowAndOpenPane));
        feed.AddRoutes(service);
    }
    void TearDown() override
    {
        HomePageFixture::TearDown();
        NotificationsPage::SetClient({});
        NotificationsController::CleanUp();
    }
    // One poll of the home page, ended.
    void Poll()
    {
        const int before = service.RequestCount(FakeNotifications::Path);
        badges->Tick();
        PumpUntil([&] { return service.RequestCount(FakeNotifications::Path) >= before + 2; });
        Testing::PumpShortly();
    }
    const QList<Testing::ReceivedNotice>& Notices() { return bus.Notifications().Notices; }

    Testing::PrivateNotificationBus bus;
    FakeNotifications feed;
    bool windowActive = false;
};

TEST_F(DesktopPushChannelTest, OwnNewsWhileTheWindowIsInactiveShowOneNoticeThatTheNextReplaces)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    SignIn();
    feed.Own = {FakeNotifications::Item("o1", "like_added", "u-bea", "p1")};
    Poll();
    ASSERT_TRUE(PumpUntil([&] { return Notices().size() == 1; }));
    EXPECT_EQ(Notices()[0].ReplacesId, 0u);
    EXPECT_EQ(TextDirection::WithoutIsolates(Notices()[0].Body), QStringLiteral("@bea liked your image"));

    // Nothing new: no notice; then news again: the notice is replaced.
    Poll();
    feed.Own.prepend(FakeNotifications::Item("o2", "comment_added", "u-cid", "p1"));
    Poll();
    ASSERT_TRUE(PumpUntil([&] { return Notices().size() == 2; }));
    EXPECT_EQ(Notices()[1].ReplacesId, 41u) << "the id the service gave the first notice";
    EXPECT_EQ(TextDirection::WithoutIsolates(Notices()[1].Body), QStringLiteral("@cid commented on your image"));

    // Following news alone tell nothing on the desktop.
    feed.Following = {FakeNotifications::Item("f1", "photo_added", "u-dan", "p5")};
    Poll();
    EXPECT_EQ(Notices().size(), 2);
}

TEST_F(DesktopPushChannelTest, NoNoticeWhileTheWindowIsActive)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    SignIn();
    windowActive = true;
    feed.Own = {FakeNotifications::Item("o1", "like_added", "u-bea", "p1")};
    Poll();
    Testing::PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_TRUE(Notices().isEmpty());
    EXPECT_EQ(home->Counts().Own(), 1) << "the badge counts all the same";
}

TEST_F(DesktopPushChannelTest, ClickingTheNoticeOpensThePaneOnTheNews)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    SignIn();
    feed.Own = {FakeNotifications::Item("o1", "like_added", "u-bea", "p1")};
    Poll();
    ASSERT_TRUE(PumpUntil([&] { return bus.Notifications().LastId != 0; }));
    ASSERT_FALSE(home->IsNotificationsPanelOpen());
    Testing::FakeNotificationService::Click(bus.Service(), bus.Notifications().LastId);
    ASSERT_TRUE(PumpUntil([&] { return home->IsNotificationsPanelOpen(); }));
    auto* const frame = home->findChild<Platform::Frame*>(QStringLiteral("NotificationsFrame"));
    auto* const page = dynamic_cast<NotificationsPage*>(frame->Content());
    ASSERT_TRUE(page);
    EXPECT_TRUE(PumpUntil([&] { return page->OwnNotifications() && page->OwnNotifications()->rowCount() == 1; }));
    EXPECT_EQ(home->Counts().Own(), 0);
}

} // namespace
} // namespace Quorbel
