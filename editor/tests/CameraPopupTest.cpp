/*
 * Drives the camera popup inside a launched shell window, with a fake camera source in place of
 * real hardware. The fixture installs the fake, tests plug and unplug cameras on it, and Open
 * starts the photo task and finds the popup that the task puts in the window. Clicks and keys then
 * move the popup between its no-camera, live and review sections, and Result settles the task into
 * a file or nothing. The fake's record of sessions, flash modes, zooms and focus passes shows what
 * reached the camera, and the inhibitor counters show whether the screen was released. The last
 * tests check the orientation tables directly, without a running camera.
 */
#include "editor/popups/CameraPopup.h"
#include "editor/popups/CameraImageView.h"
#include "editor/popups/CameraPopupHook.h"

#include "api/records/editor/ToolItem.h"
#include "core/files/TempStream.h"
#include "core/pipes/Pipe.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "import/chooser/ChoosePicControlNew.h"
#include "import/chooser/ICameraPopup.h"
#include "import/recents/ChoosePicFileManager.h"
#include "platform/camera/ScreenAwake.h"
#include "platform/camera/testing/FakeCameraSource.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/info/QuorbelConst.h"
#include "shell/pages/CorePage.h"
#include "shell/popups/MessagePopup.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel::Editor {
namespace {

using Platform::CameraFlashMode;
using Platform::CameraPanel;
using Platform::Testing::FakeCameraSession;
using Platform::Testing::FakeCameraSource;
using Platform::Testing::FakeCameraSpec;
using Testing::PumpUntil;
using O = SimpleOrientation;

// Photo choices recorded with the origin gallery.
int GalleryChoices()
{
    // Adds the bool of each test, so an event counts once if it holds both texts. The log keeps
    // growing, so callers compare with a count taken earlier.
    int count = 0;
    for (const QString& event : CrashlyticsManager::Instance().eventsList())
        count += event.contains(QStringLiteral("photo_choose")) && event.contains(QStringLiteral("\"gallery\""));
    return count;
}

// A file that cannot be opened reads as empty, so a comparison with the expected bytes fails with
// a message.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds one popup at a time. Open must come before Result, since the task is created there, and
// the popup pointer clears itself when the popup is deleted.
class CameraPopupTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The source has to be in place before a popup opens, because the popup looks for cameras
        // as it starts.
        Platform::ICameraSource::Install(source);
        // Counts holds and releases instead of asking the desktop. Equal counters at the end of a
        // test mean that no hold was left behind.
        Platform::ScreenAwake::SetInhibitor({[this](const QString&) -> std::optional<quint32> {
                                                 ++inhibits;
                                                 return 5u;
                                             },
                                             [this](quint32) { ++uninhibits; }});
    }
    // These settings are static and outlive the test, so one left over would change the next. The
    // inhibitor's lambdas also capture this fixture and must be gone before it is destroyed.
    void TearDown() override
    {
        CameraPopup::IsPhone = nullptr;
        IO::TempStream::TempFileNameGenerator = nullptr;
        Platform::ICameraSource::Install(nullptr);
        Platform::ScreenAwake::SetInhibitor(Platform::ScreenAwake::DesktopInhibitor());
    }

    // Opens the popup as a caller does; the answer comes through Result.
    CameraPopup* Open(bool toCutout = false)
    {
        // The popup of an earlier round goes first (it deletes itself).
        EXPECT_TRUE(Testing::PumpShellUntil([this] { return !app.app->Window()->findChild<CameraPopup*>(); }));
        // A QCoro task starts running at the call, so the popup is already in the window when the
        // next line searches for it. Replacing the optional also drops the task of the round
        // before.
        taking.emplace(CameraPopup::TakePhoto(toCutout));
        popup = app.app->Window()->findChild<CameraPopup*>();
        return popup;
    }
    // Settles the task of the last Open. Cancelling and failing both end it normally with an empty
    // optional, so an exception from the task is a test failure.
    std::optional<IO::WFile> Result()
    {
        const auto outcome = Testing::Settle(*taking);
        EXPECT_TRUE(outcome.IsCompletedSuccessfully());
        return outcome.Value();
    }
    // isHidden looks at the widget's own flag and not at its parents, so a button in a hidden
    // section can still count as shown. That is why Live and Reviewing test the section itself.
    bool Shown(const QWidget* w) const { return !w->isHidden(); }
    // The visible section alone does not prove a preview: the loading cover must be gone, the
    // popup must hold its capture object and the fake session must be running.
    bool Live() const
    {
        return popup && Shown(popup->sectionCamera) && !Shown(popup->loading) && popup->MediaCapture()
               && Session() && Session()->IsRunning();
    }
    bool WaitLive() { return PumpUntil([this] { return Live(); }); }
    bool Reviewing() const { return popup && Shown(popup->sectionPreview) && !Shown(popup->loading); }
    FakeCameraSession* Session() const { return source->LastSession(); }
    QString CurrentId() const { return popup->CurrentDevice ? popup->CurrentDevice->Id : QString(); }
    // Works only from a live preview whose capture succeeds, as it waits for the review. A test of
    // a failing capture clicks the button itself.
    bool Capture()
    {
        popup->btnCapture->click();
        return PumpUntil([this] { return Reviewing(); });
    }
    // The key goes to the window and not to the popup, so it also tests that the popup gets Escape
    // from there.
    void Escape() { QTest::keyClick(app.app->Window(), Qt::Key_Escape); }
    // The pointer turns null when the popup object is deleted, which comes later than the result
    // of the task.
    bool Closed() { return Testing::PumpShellUntil([this] { return popup.isNull(); }); }
    // Builds the path of a file named x in the temporary folder and steps up from it to list the
    // folder. Subfolders are left out of the list.
    QStringList TempFiles() const
    {
        return QDir(IO::WFile(IO::TempStream::TempStreamFileDirectory + "/x").FileFullPath() + "/..")
            .entryList(QDir::Files);
    }

    // Declared first and so destroyed last: the task and the source go while the application still
    // exists.
    Testing::LaunchedApp app;
    const std::shared_ptr<FakeCameraSource> source = std::make_shared<FakeCameraSource>();
    std::optional<QCoro::Task<std::optional<IO::WFile>>> taking;
    QPointer<CameraPopup> popup;
    int inhibits = 0;
    int uninhibits = 0;
};

TEST_F(CameraPopupTest, TheNumberOfCamerasDecidesTheSectionAndTheSwitchCyclesInArrivalOrder)
{
    Open();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(Shown(popup->sectionNoDevice));
    const auto* searched = popup->sectionNoDevice->findChild<QLabel*>(QStringLiteral("NoDeviceSearchedText"));
    ASSERT_NE(searched, nullptr);
    EXPECT_TRUE(Shown(searched));
    EXPECT_EQ(searched->text(), "Looked for V4L2 video devices and PipeWire cameras") << "it says where it looked";
    EXPECT_FALSE(Shown(popup->sectionCamera));
    EXPECT_FALSE(Shown(popup->loading));
    EXPECT_EQ(source->Sessions.size(), 0u);
    // What the user taps there is the close button, not the popup's backdrop.
    Testing::PumpShell();
    // childAt returns the topmost child at that point, so a backdrop lying over the button would
    // be found here instead of it.
    const QPoint onClose = popup->btnNoDeviceClose->mapTo(popup, popup->btnNoDeviceClose->rect().center());
    QWidget* const tapped = popup->childAt(onClose);
    ASSERT_EQ(tapped, popup->btnNoDeviceClose);
    QTest::mouseClick(tapped, Qt::LeftButton);
    EXPECT_FALSE(Result().has_value());
    // No preview ran, so nothing asked to keep the screen on.
    EXPECT_EQ(inhibits, 0);

    for (const int count : {1, 2, 3}) {
        SCOPED_TRACE(count);
        // The ids carry the number of the round, so a camera left from an earlier round would show
        // in the order below.
        for (int i = 0; i < count; ++i)
            source->Plug(FakeCameraSource::Camera(QStringLiteral("cam%1-%2").arg(count).arg(i)));
        Open();
        ASSERT_TRUE(WaitLive());
        EXPECT_EQ(Shown(popup->btnCameraMode), count > 1);
        QStringList order{CurrentId()};
        // With one camera the loop does not run, as there is nothing to switch to. Otherwise it
        // clicks once for each camera, which leads back to the first.
        for (int i = 0; i < count && count > 1; ++i) {
            popup->btnCameraMode->click();
            ASSERT_TRUE(WaitLive());
            order << CurrentId();
        }
        QStringList expected;
        // For three cameras i runs from 0 to 3 and i % 3 gives 0, 1, 2, 0. For one camera the list
        // holds just its own id.
        for (int i = 0; i <= (count > 1 ? count : 0); ++i)
            expected << QStringLiteral("cam%1-%2").arg(count).arg(i % count);
        EXPECT_EQ(order, expected);
        // The highest number of sessions open together stays 1, so a switch closes the old camera
        // before it opens the next.
        EXPECT_EQ(source->MostOpenSessions(), 1);
        popup->Close();
        EXPECT_FALSE(Result().has_value());
        EXPECT_EQ(source->OpenSessions(), 0);
        for (int i = 0; i < count; ++i)
            source->Unplug(QStringLiteral("cam%1-%2").arg(count).arg(i));
    }
}

// The machines the tests run on have no camera: through QtMultimedia
// itself the popup finds none and says so.
TEST_F(CameraPopupTest, WithTheMachinesOwnCamerasAndNonePluggedInTheNoCameraSectionShows)
{
    Platform::ICameraSource::Install(nullptr);
    Open();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->AllDevices.isEmpty());
    EXPECT_TRUE(Shown(popup->sectionNoDevice));
    EXPECT_FALSE(Shown(popup->sectionCamera));
    EXPECT_FALSE(popup->MediaCapture());
    // Escape also closes the popup from the no-camera section, and the task ends with no photo.
    Escape();
    EXPECT_FALSE(Result().has_value());
}

TEST_F(CameraPopupTest, FlashStartsAtAutoAndCyclesWhileACameraWithoutFlashShowsNone)
{
    source->Plug(FakeCameraSource::Camera("flash"));
    Open();
    ASSERT_TRUE(WaitLive());
    // Joins the names of the flash buttons that show. Two at once would give a text such as
    // "on,off", and none gives an empty one, so both slips fail the comparison.
    const auto shownButton = [this]() -> QString {
        QStringList shown;
        for (QPushButton* b : {popup->flashOn, popup->flashOff, popup->flashAuto})
            if (Shown(b))
                shown << (b == popup->flashOn ? "on" : b == popup->flashOff ? "off" : "auto");
        return shown.join(',');
    };
    QStringList seen{shownButton()};
    for (int i = 0; i < 3; ++i) {
        // Whichever button shows is the one to press.
        for (QPushButton* b : {popup->flashOn, popup->flashOff, popup->flashAuto})
            if (Shown(b)) {
                // The click changes which button shows. Without the break, a click on flashOn
                // would bring up flashOff, and the same pass would go on to press that too.
                b->click();
                break;
            }
        seen << shownButton();
    }
    EXPECT_EQ(seen, (QStringList{"auto", "on", "off", "auto"}));
    // The first entry is sent when the camera starts, and the other three come from the clicks.
    EXPECT_EQ(Session()->FlashModes, (std::vector<CameraFlashMode>{CameraFlashMode::Auto, CameraFlashMode::On,
                                                                    CameraFlashMode::Off, CameraFlashMode::Auto}));
    // A switch keeps the mode in force.
    popup->flashAuto->click();
    // The mode is On after the click above. The second camera is plugged in only now, so the
    // switch has somewhere to go.
    source->Plug(FakeCameraSource::Camera("other"));
    popup->btnCameraMode->click();
    ASSERT_TRUE(WaitLive());
    // The new session has a list of its own. Its single entry shows that On was sent directly,
    // without a step through Auto.
    EXPECT_EQ(Session()->FlashModes, std::vector<CameraFlashMode>{CameraFlashMode::On});
    popup->Close();
    Result();

    FakeCameraSpec dark = FakeCameraSource::Camera("dark");
    dark.Flash = false;
    source->Unplug("flash");
    source->Unplug("other");
    source->Plug(dark);
    Open();
    ASSERT_TRUE(WaitLive());
    EXPECT_EQ(shownButton(), "");
    // A camera without flash is sent no mode at all, not even the Auto that others get at the
    // start.
    EXPECT_TRUE(Session()->FlashModes.empty());
}

TEST_F(CameraPopupTest, ZoomFollowsTheCamerasRangeAndATapStartsAFocusPass)
{
    FakeCameraSpec zoom = FakeCameraSource::Camera("zoom");
    zoom.MinZoom = 1.5f;
    zoom.MaxZoom = 6.0f;
    source->Plug(zoom);
    Open();
    ASSERT_TRUE(WaitLive());
    ASSERT_TRUE(Shown(popup->zoomSlider));
    // QSlider holds whole numbers, so the popup converts between slider positions and zoom
    // factors. Both ends and the start position are checked after conversion, against the camera's
    // 1.5 to 6.
    EXPECT_FLOAT_EQ(CameraPopup::ZoomOfSlider(popup->zoomSlider->minimum()), 1.5f);
    EXPECT_FLOAT_EQ(CameraPopup::ZoomOfSlider(popup->zoomSlider->maximum()), 6.0f);
    EXPECT_FLOAT_EQ(CameraPopup::ZoomOfSlider(popup->zoomSlider->value()), 1.5f);
    EXPECT_TRUE(Session()->Zooms.empty()); // placing the slider zooms nothing
    // Setting the value emits the same change signal as a drag, and one change must reach the
    // camera as one zoom.
    popup->zoomSlider->setValue(CameraPopup::SliderOfZoom(3.25f));
    ASSERT_EQ(Session()->Zooms.size(), 1u);
    EXPECT_FLOAT_EQ(Session()->Zooms[0].first, 3.25f);
    EXPECT_TRUE(Session()->Zooms[0].second);
    EXPECT_EQ(Session()->FocusPasses, 1); // the pass of the start
    QTest::mouseClick(popup->captureElement, Qt::LeftButton, {}, popup->captureElement->rect().center());
    // The tap adds one pass to the one made at the start.
    EXPECT_EQ(Session()->FocusPasses, 2);
    popup->Close();
    Result();

    FakeCameraSpec fixed = FakeCameraSource::Camera("fixed");
    // Equal limits leave nothing to choose, so the slider is hidden.
    fixed.MinZoom = fixed.MaxZoom = 1.0f;
    fixed.Focus = false;
    source->Unplug("zoom");
    source->Plug(fixed);
    Open();
    ASSERT_TRUE(WaitLive());
    EXPECT_FALSE(Shown(popup->zoomSlider));
    QTest::mouseClick(popup->captureElement, Qt::LeftButton, {}, popup->captureElement->rect().center());
    // With Focus off, neither the start nor the tap asks for a pass.
    EXPECT_EQ(Session()->FocusPasses, 0);
}

TEST_F(CameraPopupTest, BackOrEscapeInReviewGoesLiveOnTheSameCameraAndEscapeWhileLiveCloses)
{
    source->Plug(FakeCameraSource::Camera("a"));
    source->Plug(FakeCameraSource::Camera("b"));
    Open();
    ASSERT_TRUE(WaitLive());
    EXPECT_TRUE(Platform::ScreenAwake::IsHeld());
    ASSERT_TRUE(Capture());
    // The preview stopped at the shutter, and the screen may sleep again.
    EXPECT_FALSE(Session()->IsRunning());
    EXPECT_FALSE(Platform::ScreenAwake::IsHeld());
    EXPECT_EQ(inhibits, uninhibits);
    popup->btnBack->click();
    ASSERT_TRUE(WaitLive());
    // Going back starts the camera that took the photo. A step to the next camera would show "b"
    // here.
    EXPECT_EQ(CurrentId(), "a");
    ASSERT_TRUE(Capture());
    Escape();
    ASSERT_TRUE(WaitLive());
    EXPECT_EQ(CurrentId(), "a");
    EXPECT_EQ(source->MostOpenSessions(), 1);
    // While the popup is open the window is held in portrait. The end of the test checks that this
    // is undone.
    EXPECT_EQ(CorePage::AutoRotationPreferences(), CorePage::Portrait);
    // The same key now closes the popup, since the review was already left by the Escape before.
    Escape();
    EXPECT_FALSE(Result().has_value());
    // Checked as soon as the result is in and again after the popup is deleted, so the release
    // does not wait for the destructor.
    EXPECT_FALSE(Platform::ScreenAwake::IsHeld());
    EXPECT_TRUE(Closed());
    EXPECT_EQ(source->OpenSessions(), 0);
    EXPECT_FALSE(Platform::ScreenAwake::IsHeld());
    EXPECT_EQ(inhibits, uninhibits);
    // Closing gives all four orientations back.
    EXPECT_EQ(CorePage::AutoRotationPreferences(), 15);
}

TEST_F(CameraPopupTest, RemovalsMatchTheExactIdAndPickWhatIsLeft)
{
    source->Plug(FakeCameraSource::Camera("a"));
    source->Plug(FakeCameraSource::Camera("b"));
    Open();
    ASSERT_TRUE(WaitLive());
    FakeCameraSession* first = Session();

    // Another case of the letters is another camera.
    source->ReportRemoved({"A", "A", CameraPanel::Unknown});
    // The condition is never true, so this just runs the event loop for 50 ms. It gives the
    // removal time to be handled before the checks that nothing changed.
    PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(popup->AllDevices.size(), 2);
    // The same session object shows that the camera was not closed and opened again.
    EXPECT_EQ(Session(), first);
    EXPECT_TRUE(Live());

    // The camera in use goes during review: the photo stays on screen.
    ASSERT_TRUE(Capture());
    // Kept before the camera goes, so the review can be compared with the photo as it was taken.
    const QImage reviewed = popup->bitmap;
    source->Unplug("a");
    PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(Reviewing());
    EXPECT_FALSE(Shown(popup->sectionNoDevice));
    EXPECT_EQ(popup->pvImage->Image(), reviewed);
    // Back looks for a camera again.
    popup->btnBack->click();
    // Camera "a" is gone, so the popup cannot return to it and takes "b", the one left.
    ASSERT_TRUE(WaitLive());
    EXPECT_EQ(CurrentId(), "b");

    // The camera in use goes while live with another left: that one starts.
    source->Plug(FakeCameraSource::Camera("c"));
    // "c" was plugged in first, so the list does not become empty and the no-camera section is not
    // what is tested here.
    source->Unplug("b");
    ASSERT_TRUE(WaitLive());
    EXPECT_EQ(CurrentId(), "c");
    // One camera is left, so the switch button goes even though the popup opened with two.
    EXPECT_FALSE(Shown(popup->btnCameraMode));

    // The last one goes: the no-camera section; a new one starts again.
    source->Unplug("c");
    ASSERT_TRUE(PumpUntil([this] { return Shown(popup->sectionNoDevice); }));
    EXPECT_FALSE(Shown(popup->sectionCamera));
    EXPECT_EQ(source->OpenSessions(), 0);
    EXPECT_FALSE(Platform::ScreenAwake::IsHeld());
    // The popup is still open in its no-camera section, and an arriving camera is enough to start
    // the preview.
    source->Plug(FakeCameraSource::Camera("d"));
    ASSERT_TRUE(WaitLive());
    EXPECT_EQ(CurrentId(), "d");
    EXPECT_FALSE(Shown(popup->sectionNoDevice));
    EXPECT_EQ(source->MostOpenSessions(), 1);
}

TEST_F(CameraPopupTest, ASwitchDuringAnOpeningWaitsForItAndOneSessionIsOpen)
{
    for (const char* id : {"a", "b", "c"})
        source->Plug(FakeCameraSource::Camera(id));
    Open();
    // Still opening the first camera: both switches wait their turn.
    ASSERT_FALSE(Live());
    // Calls the handler directly, because click does nothing on a disabled button. What is tested
    // is that the popup itself makes the switches wait.
    popup->btnCameraMode_Click();
    popup->btnCameraMode_Click();
    // The id belongs in the condition, since the popup may be live for a moment on "a" or "b"
    // before the waiting switches are done.
    ASSERT_TRUE(PumpUntil([this] { return Live() && CurrentId() == "c"; }));
    // One session each for "a", "b" and "c": neither switch was dropped or run twice.
    EXPECT_EQ(source->Sessions.size(), 3u);
    EXPECT_EQ(source->MostOpenSessions(), 1);
    // Each camera finished opening before the next was asked for.
    EXPECT_EQ(source->AbandonedStarts, 0);
    popup->Close();
    Result();

    // The only camera goes while it opens: the no-camera section once the
    // opening is over, and a camera plugged in then starts.
    for (const char* id : {"a", "b", "c"})
        source->Unplug(id);
    source->Plug(FakeCameraSource::Camera("only"));
    Open();
    ASSERT_FALSE(Live());
    source->Unplug("only");
    // Waits for the capture object to go as well as for the section to show, so the interrupted
    // opening is over before the next camera is plugged in.
    ASSERT_TRUE(PumpUntil([this] { return Shown(popup->sectionNoDevice) && !popup->MediaCapture(); }));
    EXPECT_FALSE(Shown(popup->sectionCamera));
    source->Plug(FakeCameraSource::Camera("new"));
    ASSERT_TRUE(WaitLive());
    EXPECT_EQ(CurrentId(), "new");
    EXPECT_EQ(source->AbandonedStarts, 0);
}

TEST_F(CameraPopupTest, AcceptHandsOverAFreshJpegOfTheCapturesOwnBytes)
{
    // Events are recorded within a session.
    if (!AnalyticsManager::Instance().SessionStart) {
        AnalyticsManager::Instance().NewSession();
        ASSERT_TRUE(Testing::PumpShellUntil([] { return AnalyticsManager::Instance().SessionStart; }));
    }
    // Opened by name, this gives access to the same queue that the popup writes to.
    const IO::Pipe<ToolItem> tools(QStringLiteral("EditorComponentPipe"));
    for (const bool toCutout : {false, true}) {
        SCOPED_TRACE(toCutout);
        // The front camera's preview is mirrored; its photo is not.
        FakeCameraSpec front = FakeCameraSource::Camera("front", CameraPanel::Front, {80, 60});
        source->Plug(front);
        Open(toCutout);
        ASSERT_TRUE(WaitLive());
        EXPECT_TRUE(popup->captureElement->IsMirrored());
        EXPECT_TRUE(popup->IsFrontal);
        // A desktop screen (landscape) gives a front camera no turn.
        EXPECT_EQ(popup->captureElement->Rotation(), 0);
        ASSERT_TRUE(Capture());
        // Filled at the moment Completed is emitted. A tool item found here was in the pipe before
        // the caller got its photo, which is the order a caller that goes on to the cutout tool
        // relies on.
        std::vector<ToolItem> waitingAtResult;
        QObject::connect(popup, &CameraPopup::Completed, [&] {
            while (tools.Any())
                waitingAtResult.push_back(tools.Read());
        });
        const int choicesBefore = GalleryChoices();
        popup->btnAccept->click();
        const std::optional<IO::WFile> photo = Result();
        ASSERT_TRUE(photo.has_value());
        // The event may be recorded after the photo is handed over, so this waits for the count to
        // rise by one.
        EXPECT_TRUE(PumpUntil([&] { return GalleryChoices() == choicesBefore + 1; }));
        EXPECT_TRUE(photo->IsCameraCaptured);
        EXPECT_TRUE(photo->FilePath().startsWith("Temp"));
        // Equal bytes mean the photo was stored as the camera delivered it, without being decoded
        // and encoded again.
        EXPECT_EQ(ReadAll(photo->FileFullPath()), front.Jpeg);
        // The point lies near the left edge, halfway down the 80 x 60 photo. A mirrored file would
        // have the colour of the right side there.
        EXPECT_EQ(QImage::fromData(ReadAll(photo->FileFullPath())).pixelColor(2, 30),
                  QImage::fromData(front.Jpeg).pixelColor(2, 30));
        if (toCutout)
            EXPECT_EQ(waitingAtResult,
                      (std::vector<ToolItem>{{{}, {}, {}, "cutout", {}, "Tools", {}}}));
        else
            EXPECT_TRUE(waitingAtResult.empty());
        // The lambda emptied the pipe at the result, so an item here would have been written too
        // late.
        EXPECT_TRUE(tools.IsEmpty());
        EXPECT_TRUE(Closed());
        // The next round plugs in a camera with the same id.
        source->Unplug("front");
    }
}

TEST_F(CameraPopupTest, TheReviewIsThePhotosOwnSizeCappedAtTheProgramsMaximum)
{
    const QSize small(64, 48);
    const QSize cap = QuorbelConst::ImageMaxSize(4.0 / 3.0, false);
    // Keeps the 4:3 shape while exceeding the cap by 400 in width. With a cap 1600 wide the photo
    // would be 2000 x 1500.
    const QSize large(cap.width() + 400, (cap.width() + 400) * 3 / 4);
    for (const QSize& size : {small, large}) {
        SCOPED_TRACE(size.width());
        source->Plug(FakeCameraSource::Camera("c", CameraPanel::Back, size));
        Open();
        ASSERT_TRUE(WaitLive());
        ASSERT_TRUE(Capture());
        const QSize shown = popup->bitmap.size();
        if (size == small) {
            EXPECT_EQ(shown, small);
        } else {
            // One factor is widened to 64 bits first, so the product is not computed in int.
            EXPECT_LE(qint64(shown.width()) * shown.height(), qint64(QuorbelConst::ImageMaxPixelCount()));
            // Two pixels are allowed for rounding. The lower limit also fails a picture that was
            // scaled down more than needed.
            EXPECT_GE(shown.width(), cap.width() - 2);
        }
        // Not a phone: neither turned nor scaled.
        EXPECT_EQ(popup->pvImage->Rotation(), 0);
        EXPECT_EQ(popup->pvImage->Scale(), 1);
        popup->closeWithoutAnimation = true;
        popup->btnBack->click();
        ASSERT_TRUE(WaitLive());
        popup->Close();
        Result();
        source->Unplug("c");
    }
}

TEST_F(CameraPopupTest, OnAPhoneTheReviewAndTheFileTurnAsTheTablesSay)
{
    // Set before the popup opens. The desktop tests leave it null, and there the photo is not
    // turned.
    CameraPopup::IsPhone = [] { return true; };
    const FakeCameraSpec back = FakeCameraSource::Camera("back", CameraPanel::Back, {80, 60});
    source->Plug(back);
    Open();
    ASSERT_TRUE(WaitLive());
    // Held upright: a portrait display on a portrait-first phone, sensor level.
    popup->_displayInformation = CameraPopup::DisplayInformation{CorePage::Portrait, CorePage::Portrait};
    // The display and the sensor are replaced before the shutter, because the capture reads them
    // and keeps the result in currentOrient.
    popup->_orientationSensor = [] { return O::NotRotated; };
    ASSERT_TRUE(Capture());
    EXPECT_EQ(popup->currentOrient, O::NotRotated);
    EXPECT_EQ(popup->pvImage->Rotation(), 90);
    // After a quarter turn the 80 x 60 photo stands 60 x 80, and the scale of 80 / 60, about 1.33,
    // makes up for the swapped sides.
    EXPECT_DOUBLE_EQ(popup->pvImage->Scale(), 80.0 / 60.0);
    popup->btnAccept->click();
    const std::optional<IO::WFile> photo = Result();
    ASSERT_TRUE(photo);
    const QImage file = QImage::fromData(ReadAll(photo->FileFullPath()));
    // Width and height are swapped, so the turn is in the saved file and not just in the review.
    ASSERT_EQ(file.size(), QSize(60, 80));
    // Turned clockwise: the photo's left (red) half is now on top.
    EXPECT_GT(file.pixelColor(30, 5).red(), 150);
    // Row 75 is near the bottom of the 80 rows, where the photo's right half must be. The limits
    // of 150 and 100 leave room for the losses of JPEG.
    EXPECT_LT(file.pixelColor(30, 75).red(), 100);
}

TEST_F(CameraPopupTest, APlatformFailureShowsTheErrorClosesAndLeavesNothingOpen)
{
    // One step fails in each case: the start, the capture or the writing of the file. The text the
    // user sees depends on that step and not on what the driver said.
    struct Case {
        const char* name;
        bool failStart, failCapture, failWrite;
        QString said; // by the camera, in its driver's words
        QString told; // to the user, in the program's language
    } const cases[] = {
        {"the camera is busy", true, false, false, "Device busy", AppResources::camera_not_available()},
        {"the camera fails without a word", true, false, false, "", AppResources::camera_not_available()},
        {"the photo fails", false, true, false, "Capture failed", AppResources::camera_photo_not_taken()},
        {"the file cannot be written", false, false, true, "", AppResources::msg_photo_not_saved()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCameraSpec camera = FakeCameraSource::Camera("c");
        camera.FailStart = c.failStart;
        camera.FailCapture = c.failCapture;
        camera.FailMessage = c.said;
        source->Plug(camera);
        // Taken before the failure is set up and compared at the end, so a half-written file would
        // be noticed.
        const QStringList tempBefore = TempFiles();
        // The same words are not shown twice at once: each round starts with none.
        for (MessagePopup* m : app.app->Window()->findChildren<MessagePopup*>())
            m->Close();
        ASSERT_TRUE(PumpUntil([this] { return app.app->Window()->findChildren<MessagePopup*>().isEmpty(); }));
        QList<QPointer<MessagePopup>> messagesBefore; // earlier ones may still close
        for (MessagePopup* m : app.app->Window()->findChildren<MessagePopup*>())
            messagesBefore.append(m);
        IO::TempStream::TempFileNameGenerator = nullptr;
        if (c.failWrite) { // the name of a folder: no file can be made there
            // The path is made with the default names, reset just above, and a folder is created
            // there. The generator set below then returns the same name, so the photo's path is
            // taken by that folder.
            const IO::WFile blocker(IO::TempStream::GenerateTempFilePath(QStringLiteral("blocker")));
            QDir().mkpath(blocker.FileFullPath());
            IO::TempStream::TempFileNameGenerator = [] { return QStringLiteral("blocker"); };
        }
        Open();
        // A camera that fails to start never gets live, so that case goes straight to the result.
        // The others need a running preview first.
        if (!c.failStart) {
            ASSERT_TRUE(WaitLive());
            // Clicked directly, because Capture waits for a review that does not come when the
            // photo fails.
            popup->btnCapture->click();
            if (c.failWrite) {
                ASSERT_TRUE(PumpUntil([this] { return Reviewing(); }));
                popup->btnAccept->click();
            }
        }
        EXPECT_FALSE(Result().has_value());
        // Released by the failure itself, not only with the popup.
        EXPECT_FALSE(Platform::ScreenAwake::IsHeld());
        EXPECT_TRUE(Closed());
        QList<MessagePopup*> messages = app.app->Window()->findChildren<MessagePopup*>();
        // Leaves the messages of this round. Exactly one must remain, so a failure is not reported
        // twice.
        messages.removeIf([&](MessagePopup* m) { return messagesBefore.contains(m); });
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0]->Text(), c.told);

        EXPECT_EQ(source->OpenSessions(), 0);
        EXPECT_FALSE(Platform::ScreenAwake::IsHeld());
        EXPECT_EQ(inhibits, uninhibits);
        EXPECT_EQ(TempFiles(), tempBefore);
        EXPECT_EQ(CorePage::AutoRotationPreferences(), 15);
        source->Unplug("c");
    }
}

TEST_F(CameraPopupTest, ThePhotoChoosersCameraTileTakesThePhotoThroughThePopup)
{
    // Lets the chooser reach the popup through ICameraPopup. TearDown does not undo this, so the
    // last line of the test does.
    CameraPopupHook::Install();
    const IO::Pipe<IO::WFile> chosen(QStringLiteral("camera chooser test pipe"));
    InAppManagers::ChoosePicFileManager manager;
    auto chooser = std::make_unique<Controls::ChoosePicControlNew>(manager);
    chooser->Configure(false, false, nullptr, {}, false);
    chooser->SetDesinationPipe(chosen);
    chooser->ChoosePicControl_Loaded();
    const FakeCameraSpec camera = FakeCameraSource::Camera("tile", CameraPanel::Unknown, {96, 72});
    source->Plug(camera);
    // The first tile is the camera. The task is kept, because it goes on while the popup is open
    // and is settled at the end.
    auto clicking = chooser->RecentGridView_ItemClick(0);
    // The chooser opens the popup here and not Open, so the fixture's pointer has to be set by
    // hand before Live can use it.
    ASSERT_TRUE(PumpUntil([this] {
        popup = app.app->Window()->findChild<CameraPopup*>();
        return Live();
    }));
    ASSERT_TRUE(Capture());
    popup->btnAccept->click();
    ASSERT_TRUE(PumpUntil([&] { return chosen.Any(); }));
    const IO::WFile handed = chosen.Read();
    EXPECT_EQ(ReadAll(handed.FileFullPath()), camera.Jpeg);
    EXPECT_TRUE(Testing::Settle(clicking).IsCompletedSuccessfully());
    Controls::ICameraPopup::Install(nullptr);
}

// The orientation arithmetic, from the conversions to the capture tables.
TEST(CameraOrientation, ConversionsAndTables)
{
    // The orientations count counterclockwise and the degrees clockwise, so 90 counterclockwise
    // becomes 360 - 90 = 270. A phone lying flat has no turn and gives 0.
    struct Degrees {
        O orientation;
        int degrees;
    } const toDegrees[] = {{O::NotRotated, 0},
                           {O::Rotated90DegreesCounterclockwise, 270},
                           {O::Rotated180DegreesCounterclockwise, 180},
                           {O::Rotated270DegreesCounterclockwise, 90},
                           {O::Faceup, 0},
                           {O::Facedown, 0}};
    for (const auto& [orientation, degrees] : toDegrees)
        EXPECT_EQ(CameraPopup::ConvertSimpleOrientationToClockwiseDegrees(orientation), degrees) << degrees;
    // Only the exact values 90, 180 and 270 are matched. Nothing is wrapped or rounded, so 360,
    // -90 and 45 all fall back to NotRotated.
    const std::pair<int, O> fromDegrees[] = {{90, O::Rotated270DegreesCounterclockwise},
                                             {180, O::Rotated180DegreesCounterclockwise},
                                             {270, O::Rotated90DegreesCounterclockwise},
                                             {0, O::NotRotated},
                                             {45, O::NotRotated},
                                             {-90, O::NotRotated},
                                             {360, O::NotRotated}};
    for (const auto& [degrees, orientation] : fromDegrees)
        EXPECT_EQ(CameraPopup::ConvertClockwiseDegreesToSimpleOrientation(degrees), orientation) << degrees;
    // One flag gives its angle. No flag, or two together, name no single orientation and give 0.
    const std::pair<int, int> display[] = {{CorePage::Portrait, 90}, {CorePage::LandscapeFlipped, 180},
                                           {CorePage::PortraitFlipped, 270}, {CorePage::Landscape, 0},
                                           {0, 0}, {CorePage::Portrait | CorePage::Landscape, 0}};
    for (const auto& [flags, degrees] : display)
        EXPECT_EQ(CameraPopup::ConvertDisplayOrientationToDegrees(flags), degrees) << flags;
    // The sum is taken in clockwise degrees and wrapped: 90 + 270 = 360 becomes 0. In the next
    // check 90 + 90 = 180.
    EXPECT_EQ(CameraPopup::AddOrientations(O::Rotated270DegreesCounterclockwise, O::Rotated90DegreesCounterclockwise),
              O::NotRotated);
    EXPECT_EQ(CameraPopup::AddOrientations(O::Rotated270DegreesCounterclockwise, O::Rotated270DegreesCounterclockwise),
              O::Rotated180DegreesCounterclockwise);

    struct Row {
        O orientation;
        bool frontal;
        // Empty for a phone lying flat, where the tables have no turn to give. That differs from
        // BitmapRotation::None, which is a definite answer of no turn.
        std::optional<double> review;
        std::optional<BitmapRotation> file;
    } const rows[] = {
        {O::NotRotated, false, 90, BitmapRotation::Clockwise90Degrees},
        {O::NotRotated, true, 270, BitmapRotation::Clockwise270Degrees},
        {O::Rotated90DegreesCounterclockwise, false, 90, BitmapRotation::Clockwise180Degrees},
        {O::Rotated90DegreesCounterclockwise, true, 90, BitmapRotation::Clockwise180Degrees},
        {O::Rotated180DegreesCounterclockwise, false, 270, BitmapRotation::Clockwise270Degrees},
        {O::Rotated180DegreesCounterclockwise, true, 90, BitmapRotation::Clockwise90Degrees},
        {O::Rotated270DegreesCounterclockwise, false, 90, BitmapRotation::None},
        {O::Rotated270DegreesCounterclockwise, true, 90, BitmapRotation::None},
        {O::Faceup, false, std::nullopt, std::nullopt},
        {O::Facedown, true, std::nullopt, std::nullopt},
    };
    // The review angle and the file rotation come from separate tables and may differ: held at 90
    // counterclockwise, the back camera's photo is reviewed at 90 but saved at 180.
    for (const Row& row : rows) {
        EXPECT_EQ(CameraPopup::ReviewRotation(row.orientation, row.frontal), row.review) << int(row.orientation);
        EXPECT_EQ(CameraPopup::FileRotation(row.orientation, row.frontal), row.file) << int(row.orientation);
    }
}

TEST_F(CameraPopupTest, TheUiOrientationAndThePreviewTurnFollowTheCameraAndTheDisplay)
{
    // Built directly and not through TakePhoto, so the test can set the popup's state itself
    // without a camera.
    CameraPopup bare(false);
    // A portrait-first display: portrait is upright, landscape a quarter turn.
    bare._displayInformation = CameraPopup::DisplayInformation{CorePage::Portrait, CorePage::Portrait};
    EXPECT_EQ(bare.ConvertDisplayOrientationToSimpleOrientation(CorePage::Portrait), O::NotRotated);
    EXPECT_EQ(bare.ConvertDisplayOrientationToSimpleOrientation(CorePage::Landscape),
              O::Rotated90DegreesCounterclockwise);
    // The second value is the display's native orientation, from which turns are measured. On a
    // landscape-first display it is the flipped portrait that comes out as 90 counterclockwise.
    bare._displayInformation = CameraPopup::DisplayInformation{CorePage::Landscape, CorePage::Landscape};
    EXPECT_EQ(bare.ConvertDisplayOrientationToSimpleOrientation(CorePage::PortraitFlipped),
              O::Rotated90DegreesCounterclockwise);

    // The front camera's preview turns the other way from the back camera's: for a portrait
    // display it gets 360 - 90 = 270 instead of 90. An external camera or none gets 0. The
    // captured flag affects the UI orientation but not the preview.
    struct Case {
        const char* name;
        std::optional<CameraPanel> panel; // none: no camera chosen
        bool captured;
        bool sensor;
        int display;
        O ui;
        double preview;
    } const cases[] = {
        {"external camera", CameraPanel::Unknown, true, true, CorePage::Portrait, O::NotRotated, 0},
        {"no camera", std::nullopt, true, true, CorePage::Portrait, O::NotRotated, 0},
        {"not captured", CameraPanel::Back, false, true, CorePage::Portrait, O::NotRotated, 90},
        {"back, upright, sensor turned", CameraPanel::Back, true, true, CorePage::Portrait, O::NotRotated, 90},
        {"back, no sensor", CameraPanel::Back, true, false, CorePage::Portrait, O::Rotated270DegreesCounterclockwise,
         90},
        {"front, portrait", CameraPanel::Front, true, false, CorePage::Portrait,
         O::Rotated270DegreesCounterclockwise, 270},
        {"front, landscape", CameraPanel::Front, true, false, CorePage::Landscape, O::NotRotated, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bare._displayInformation = CameraPopup::DisplayInformation{c.display, CorePage::Landscape};
        // The sensor reports a turn that undoes a portrait display.
        bare._orientationSensor = nullptr;
        if (c.sensor)
            bare._orientationSensor = [] { return O::Rotated270DegreesCounterclockwise; };
        bare.CurrentDevice.reset();
        if (c.panel)
            bare.CurrentDevice = Platform::CameraDevice{"id", "cam", *c.panel};
        // Comparing an empty optional with a value gives false, so having no camera does not count
        // as frontal.
        bare.IsFrontal = c.panel == CameraPanel::Front;
        bare.isCaptured = c.captured;
        EXPECT_EQ(bare.GetUIOrientation(), c.ui);
        bare.SetPreviewRotationAsync();
        // Read right after the call, so the turn must be applied before SetPreviewRotationAsync
        // returns.
        EXPECT_EQ(bare.captureElement->Rotation(), c.preview);
    }
    bare.closeWithoutAnimation = true;
}

} // namespace
} // namespace Quorbel::Editor
