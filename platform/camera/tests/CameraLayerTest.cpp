/*
 * Tests the camera layer without a camera: the comparison of device lists, the shared screen saver
 * hold, the QtMultimedia source on a machine with no inputs, and the scripted source itself.
 * Signal spies count what is reported, and waits on PumpUntil let the answers that come through
 * the event loop arrive. The screen saver test replaces an inhibitor shared by the whole process
 * and puts the desktop's back at its end.
 */
#include "platform/camera/CameraDeviceDiff.h"
#include "platform/camera/QtCameraSource.h"
#include "platform/camera/ScreenAwake.h"
#include "platform/camera/testing/FakeCameraSource.h"
#include "platform/tests/ui/UiTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace Quorbel::Platform {
namespace {

using Testing::PumpUntil;

// The order of the list is kept, so the comparisons below check the order of the reports as well
// as their content.
QStringList Ids(const QList<CameraDevice>& devices)
{
    QStringList ids;
    for (const CameraDevice& device : devices)
        ids << device.Id;
    return ids;
}

// Each id doubles as the device's description, and the panel is the same for all, so the devices
// differ by their text alone.
QList<CameraDevice> List(const QStringList& ids)
{
    QList<CameraDevice> devices;
    for (const QString& id : ids)
        devices.append({id, id, CameraPanel::Unknown});
    return devices;
}

TEST(CameraLayer, DeviceReportsComeFromComparingTheLists)
{
    struct Case {
        QStringList before, after, removed, added;
    };
    // Each row reads before, after, removed, added. From a, b to b, c, d the camera a is gone and
    // c, d are new, while b is in both and not reported. The last row changes the order alone,
    // which is no report.
    const Case cases[] = {
        {{}, {}, {}, {}},
        {{}, {"a", "b"}, {}, {"a", "b"}},
        {{"a", "b", "c"}, {"a", "c"}, {"b"}, {}},
        {{"a", "b"}, {"b", "c", "d"}, {"a"}, {"c", "d"}},
        // Identifiers are exact text: a change of case is another camera.
        {{"/dev/video0"}, {"/dev/VIDEO0"}, {"/dev/video0"}, {"/dev/VIDEO0"}},
        {{"a", "b"}, {"b", "a"}, {}, {}},
    };
    for (const Case& c : cases) {
        const CameraDeviceDiff diff = CameraDeviceDiff::Between(List(c.before), List(c.after));
        EXPECT_EQ(Ids(diff.Removed), c.removed) << c.before.join(',').toStdString() << " -> "
                                                 << c.after.join(',').toStdString();
        EXPECT_EQ(Ids(diff.Added), c.added) << c.before.join(',').toStdString() << " -> "
                                             << c.after.join(',').toStdString();
    }
}

TEST(CameraLayer, TheScreenStaysAwakeFromTheFirstHolderToTheLastRelease)
{
    std::vector<QString> calls;
    // The fixed cookie 7 shows up again in the text of the release, which proves that the cookie
    // given out is the one handed back.
    ScreenAwake::SetInhibitor({[&](const QString&) -> std::optional<quint32> {
                                   calls.push_back("inhibit");
                                   return 7u;
                               },
                               [&](quint32 cookie) { calls.push_back(QStringLiteral("uninhibit %1").arg(cookie)); }});
    {
        auto popup = ScreenAwake::Hold();
        auto page = ScreenAwake::Hold();
        EXPECT_EQ(popup, page);
        EXPECT_TRUE(ScreenAwake::IsHeld());
        // The page still holds the object, so this release must not reach the inhibitor.
        popup.reset();
        EXPECT_TRUE(ScreenAwake::IsHeld());
        // Two holds have made a single request, and nothing has been given back so far.
        EXPECT_EQ(calls, std::vector<QString>{"inhibit"});
    }
    EXPECT_FALSE(ScreenAwake::IsHeld());
    EXPECT_EQ(calls, (std::vector<QString>{"inhibit", "uninhibit 7"}));

    // Without a screen saver nothing is given back.
    calls.clear();
    ScreenAwake::SetInhibitor({[&](const QString&) -> std::optional<quint32> { return std::nullopt; },
                               [&](quint32) { calls.push_back("uninhibit"); }});
    // The temporary holder is released in the same statement, so the hold both begins and ends
    // here.
    ScreenAwake::Hold().reset();
    EXPECT_TRUE(calls.empty());
    // The lambdas refer to the local calls, while the inhibitor outlives this test; left in place,
    // it would reach a list that no longer exists.
    ScreenAwake::SetInhibitor(ScreenAwake::DesktopInhibitor());
}

// The machines the tests run on have no camera.
TEST(CameraLayer, TheMachineWithoutACameraListsNoneAndAnAbsentOneFailsToStart)
{
    QtCameraSource source;
    EXPECT_TRUE(source.Devices().isEmpty());
    // The id matches no input, so this takes the path in Open that builds a session on a null
    // QCameraDevice.
    const std::unique_ptr<ICameraSession> session =
        source.Open({QStringLiteral("/dev/video9"), QStringLiteral("gone"), CameraPanel::Unknown});
    // The spies are connected before Start, so that a signal sent from inside the call would be
    // counted and the check for 0 would notice it.
    QSignalSpy failed(session.get(), &ICameraSession::Failed);
    QSignalSpy started(session.get(), &ICameraSession::Started);
    session->Start();
    EXPECT_EQ(failed.count(), 0); // never from inside the call
    ASSERT_TRUE(PumpUntil([&] { return failed.count() > 0; }));
    EXPECT_EQ(started.count(), 0);
    EXPECT_FALSE(session->IsFlashSupported());
    EXPECT_FALSE(session->IsZoomSupported());
    EXPECT_FALSE(session->IsFocusSupported());
}

TEST(CameraLayer, TheFakeSourceReportsPlugsAndCountsItsSessions)
{
    // Declared before the session below, so it is still there when the session's destructor
    // reports the closing.
    Testing::FakeCameraSource source;
    QSignalSpy added(&source, &ICameraSource::DeviceAdded);
    QSignalSpy removed(&source, &ICameraSource::DeviceRemoved);
    source.Plug(Testing::FakeCameraSource::Camera("front", CameraPanel::Front));
    source.Plug(Testing::FakeCameraSource::Camera("back", CameraPanel::Back));
    EXPECT_EQ(Ids(source.Devices()), (QStringList{"front", "back"}));
    // Ids are compared as exact text, so this matches no camera and reports nothing.
    source.Unplug("FRONT");
    EXPECT_EQ(removed.count(), 0);
    source.Unplug("front");
    EXPECT_EQ(added.count(), 2);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].value<CameraDevice>().Id, "front");
    {
        // With front unplugged, the first device left is back.
        auto session = source.Open(source.Devices()[0]);
        EXPECT_EQ(source.OpenSessions(), 1);
        QSignalSpy frames(session.get(), &ICameraSession::FrameArrived);
        QSignalSpy captured(session.get(), &ICameraSession::Captured);
        session->Start();
        ASSERT_TRUE(PumpUntil([&] { return frames.count() > 0; }));
        session->Capture();
        ASSERT_TRUE(PumpUntil([&] { return captured.count() > 0; }));
        // The camera opened is back, yet the expected bytes come from one called x: both photos
        // have the default size, and the id plays no part in the picture.
        EXPECT_EQ(captured[0][0].toByteArray(), Testing::FakeCameraSource::Camera("x").Jpeg);
    }
    // The session was closed by leaving the block, which brings the count from 1 back to 0.
    EXPECT_EQ(source.OpenSessions(), 0);
}

} // namespace
} // namespace Quorbel::Platform
