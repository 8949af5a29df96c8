/*
 * Runs DesktopNotices against a private D-Bus daemon whose fake service records each Notify call
 * and can send clicks back. Calls and signals travel asynchronously, so after Show or Click a test
 * pumps the event loop until the effect appears, or for a fixed time when it expects no effect.
 */
#include "platform/desktop/DesktopNotices.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "platform/tests/desktop/PrivateNotificationBus.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::PumpUntil;

TEST(DesktopNoticesTest, EachNoticeReplacesTheLastAndItsClickIsAnnounced)
{
    Testing::PrivateNotificationBus bus;
    Platform::DesktopNotices notices(bus.Client());
    int activated = 0;
    QObject::connect(&notices, &Platform::DesktopNotices::Activated, [&activated] { ++activated; });
    notices.Show(QStringLiteral("Quorbel"), QStringLiteral("bea liked your image"));
    ASSERT_TRUE(PumpUntil([&] { return notices.LastId() != 0; }));
    notices.Show(QStringLiteral("Quorbel"), QStringLiteral("cid commented on your image"));
    ASSERT_TRUE(PumpUntil([&] { return bus.Notifications().Notices.size() == 2; }));
    const auto& sent = bus.Notifications().Notices;
    // The first Show has no earlier id to replace and sends 0. The fake answers 1 + 40 = 41, and
    // the second Show must carry that 41. The fake keeps a replaced id, so LastId() is 41 before
    // and after the second reply.
    EXPECT_EQ(sent[0].ReplacesId, 0u);
    EXPECT_EQ(sent[1].ReplacesId, notices.LastId());
    EXPECT_EQ(sent[1].Body, QStringLiteral("cid commented on your image"));
    EXPECT_TRUE(sent[1].Actions.contains(Platform::DesktopNotices::OpenAction));

    // A click on another program's notice is not ours.
    Testing::FakeNotificationService::Click(bus.Service(), notices.LastId() + 7);
    Testing::FakeNotificationService::Click(bus.Service(), notices.LastId());
    ASSERT_TRUE(PumpUntil([&] { return activated == 1; }));
    // The condition is never true, so this pumps for the full 100 ms, long enough for a second
    // activation to show up in the count.
    Testing::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(activated, 1);
}

TEST(DesktopNoticesTest, WithoutANotificationServiceNothingIsShownAndNothingFails)
{
    Testing::PrivateNotificationBus bus(false);
    Platform::DesktopNotices notices(bus.Client());
    notices.Show(QStringLiteral("Quorbel"), QStringLiteral("bea liked your image"));
    Testing::PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(notices.LastId(), 0u);

    // No connection was opened under this name, so the object is disconnected from the start and
    // LastId() can be checked without pumping.
    Platform::DesktopNotices offline(QDBusConnection(QStringLiteral("no such bus")));
    offline.Show(QStringLiteral("Quorbel"), QStringLiteral("nothing"));
    EXPECT_EQ(offline.LastId(), 0u);
}

} // namespace
} // namespace Quorbel
