/*
 * Runs the real CameraPage inside a launched shell against a scripted camera, and checks the photo
 * it hands back, the preview, the face boxes and the release of the camera. Tests plug cameras
 * into the fake source, navigate to the page with Open, then pump the event loop until a state
 * such as Live or BackHome holds, because camera starts, captures and face searches finish later.
 * Results are read from the named pipe, the pictures folder and the counters of the fake sessions.
 * The camera source, the screen inhibitor and the cascade path are process-wide, so the fixture
 * puts them back after each test.
 */
#include "camera/CameraPage.h"

#include "core/files/StorageFolders.h"
#include "core/pipes/Pipe.h"
#include "camera/CameraFaceDetector.h"
#include "camera/CameraPreviewItem.h"
#include "camera/FaceFinder.h"
#include "import/chooser/PictureMetadata.h"
#include "platform/camera/ScreenAwake.h"
#include "platform/camera/testing/FakeCameraSource.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/window/AppModel.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGraphicsItemGroup>
#include <QGraphicsRectItem>
#include <QPen>
#include <QPushButton>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel::PhotoChooser {
namespace {

using Platform::CameraPanel;
using Platform::Testing::FakeCameraSource;
using Testing::PumpShellUntil;

// A file that cannot be opened gives an empty array, so a missing photo shows up as a failed
// comparison of bytes.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage Astronaut()
{
    return QImage(QStringLiteral(QUORBEL_CAMERAPAGE_TEST_DATA "/astronaut.jpg"));
}

QImage SamplePlain()
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(120, 140, 160));
    return image;
}

// QBuffer writes straight into bytes, so nothing has to be flushed before the return.
QByteArray Jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// The portrait twice, side by side: two faces.
QImage TwoAstronauts()
{
    const QImage one = Astronaut();
    QImage both(one.width() * 2, one.height(), QImage::Format_RGB32);
    QPainter painter(&both);
    painter.drawImage(0, 0, one);
    painter.drawImage(one.width(), 0, one);
    return both;
}

// The members are built before SetUp runs, so the app is already launched when the page is
// registered and the fake source installed; both only have to be in place before the first Open.
// The app is optional so that TearDown can end it while the source still exists.
class CameraPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        Platform::PageRegistry::Register<CameraPage>(QStringLiteral("CameraPage"));
        Platform::ICameraSource::Install(source);
        // This inhibitor grants every request with a fixed number and does nothing on release, so
        // IsHeld can be tested without a desktop service.
        Platform::ScreenAwake::SetInhibitor({[](const QString&) -> std::optional<quint32> { return 5u; },
                                             [](quint32) {}});
        pipe.Clear();
    }
    void TearDown() override
    {
        // The pages go with the app, and the sessions they let go are deleted
        // later: before the fake source that made them.
        app.reset();
        Testing::PumpShellUntil([this] { return source->OpenSessions() == 0; });
        // Deleting one object can post a deleteLater for another, so the pass is repeated.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(source->OpenSessions(), 0);
        // A failed ASSERT returns from the test body at once and skips the rest of it, so the
        // cascade path is put back here as well.
        CameraPage::FaceCascadePath = FaceFinder::DefaultCascadePath();
        Platform::ICameraSource::Install(nullptr);
        Platform::ScreenAwake::SetInhibitor(Platform::ScreenAwake::DesktopInhibitor());
    }

    Platform::Frame& Root() const { return *AppModel::CurrentModel().RootFrame(); }
    // The page is returned as soon as the navigation is done, when the camera may still be
    // starting, so callers pump until Live before they look at the preview. The result is null
    // when the frame shows something other than a CameraPage.
    CameraPage* Open(bool withPipe = true)
    {
        QVariantMap parameters;
        if (withPipe)
            parameters.insert(QStringLiteral("DestinationPipe"), pipe.Name());
        Root().Navigate(QStringLiteral("CameraPage"), parameters);
        return qobject_cast<CameraPage*>(Root().Content());
    }
    // Being initialised is not enough: the first frame can come later, and a test that looks at
    // the preview needs it.
    bool Live(const CameraPage* page) const
    {
        return page->IsInitialized() && !page->PreviewControl->Frame().isNull();
    }
    bool BackHome() { return PumpShellUntil([this] { return app->Home() == Root().Content(); }); }
    QString Pictures() const { return IO::StorageFolders::PicturesLibrary().Path(); }
    QStringList Copies() const
    {
        return QDir(Pictures()).entryList({QStringLiteral("SimplePhoto*.jpg")}, QDir::Files, QDir::Name);
    }

    std::shared_ptr<FakeCameraSource> source = std::make_shared<FakeCameraSource>();
    IO::Pipe<IO::WFile> pipe{QStringLiteral("camera-page-photo")};
    std::optional<Testing::LaunchedApp> app{std::in_place};
};

TEST_F(CameraPageTest, ThePhotoGoesIntoThePipeAndATaggedCopyIntoPictures)
{
    source->Plug(FakeCameraSource::Camera(QStringLiteral("back"), CameraPanel::Back, {640, 480}));
    source->Plug(FakeCameraSource::Camera(QStringLiteral("front"), CameraPanel::Front, {640, 480}));
    const QByteArray jpeg = FakeCameraSource::JpegOf({640, 480});

    CameraPage* page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpShellUntil([&] { return Live(page); }));
    // The front camera is chosen although the back one was plugged in first, and its preview is
    // mirrored.
    EXPECT_EQ(page->MediaCapture()->Device().Id, QStringLiteral("front"));
    EXPECT_TRUE(page->Mounting().Mirrored);
    EXPECT_TRUE(Platform::ScreenAwake::IsHeld());
    ASSERT_TRUE(page->PhotoButton->isEnabled());

    // Two quick presses: one photo, one pipe value, one go-back.
    int captured = 0;
    QObject::connect(page->MediaCapture(), &Platform::ICameraSession::Captured, [&] { ++captured; });
    page->PhotoButton->click();
    page->HardwareButtons_CameraPressed();
    ASSERT_TRUE(BackHome());
    // The extra time lets a second capture arrive, in case the second press had started one.
    Testing::PumpShell(100);
    EXPECT_EQ(captured, 1);
    ASSERT_TRUE(pipe.Any());
    const IO::WFile photo = pipe.Read();
    // The pipe gets the camera's bytes unchanged, while the copy in Pictures is read for its
    // orientation tag, where 1 is upright in Exif.
    EXPECT_EQ(ReadAll(photo.FileFullPath()), jpeg);
    EXPECT_EQ(Copies(), QStringList{QStringLiteral("SimplePhoto.jpg")});
    const QByteArray copy = ReadAll(QDir(Pictures()).filePath(QStringLiteral("SimplePhoto.jpg")));
    EXPECT_EQ(Controls::PictureMetadata::ReadOrientation(copy), 1);
    EXPECT_FALSE(Platform::ScreenAwake::IsHeld());
    EXPECT_EQ(source->OpenSessions(), 0);

    // A second visit: a new name and a new temporary file, the first copy kept.
    const QByteArray first = copy;
    // If the first photo were still in the pipe, pipe.Any() below would prove nothing.
    pipe.Clear();
    page = Open();
    ASSERT_TRUE(PumpShellUntil([&] { return Live(page); }));
    QTest::keyClick(page, Qt::Key_Space);
    ASSERT_TRUE(BackHome());
    ASSERT_TRUE(pipe.Any());
    EXPECT_NE(pipe.Read().FileFullPath(), photo.FileFullPath());
    // A space sorts before a dot, so the numbered name comes first.
    EXPECT_EQ(Copies(), (QStringList{QStringLiteral("SimplePhoto (2).jpg"), QStringLiteral("SimplePhoto.jpg")}));
    EXPECT_EQ(ReadAll(QDir(Pictures()).filePath(QStringLiteral("SimplePhoto.jpg"))), first);
}

TEST_F(CameraPageTest, WithoutAPipeTheShutterIsOff)
{
    source->Plug(FakeCameraSource::Camera(QStringLiteral("cam")));
    CameraPage* page = Open(false);
    ASSERT_TRUE(PumpShellUntil([&] { return Live(page); }));
    EXPECT_FALSE(page->PhotoButton->isEnabled());
    // The hardware key goes past the disabled button, so it is checked on its own.
    page->HardwareButtons_CameraPressed();
    Testing::PumpShell(100);
    EXPECT_EQ(source->LastSession()->Captures, 0);
}

TEST_F(CameraPageTest, NoCameraOrAFailedStartLeavesAnEmptyPageThatBackLeaves)
{
    CameraPage* page = Open();
    Testing::PumpShell(100);
    EXPECT_EQ(page->MediaCapture(), nullptr);
    EXPECT_FALSE(page->PhotoButton->isEnabled());
    EXPECT_TRUE(Testing::SendBack());
    ASSERT_TRUE(BackHome());

    auto refused = FakeCameraSource::Camera(QStringLiteral("refused"));
    refused.FailStart = true;
    source->Plug(refused);
    page = Open();
    // MediaCapture() is null before a start as well as after a failed one, so the session count is
    // needed to show that a start was tried.
    ASSERT_TRUE(PumpShellUntil([&] { return source->Sessions.size() == 1 && page->MediaCapture() == nullptr; }));
    EXPECT_FALSE(page->IsInitialized());
    // The failed capture object is gone, so a restore tries again.
    page->window()->showMinimized();
    page->window()->showNormal();
    EXPECT_TRUE(PumpShellUntil([&] { return source->Sessions.size() == 2; }));
}

TEST_F(CameraPageTest, AFailedPhotoLeavesNoFilesAndKeepsThePreview)
{
    auto failing = FakeCameraSource::Camera(QStringLiteral("cam"));
    failing.FailCapture = true;
    source->Plug(failing);
    CameraPage* page = Open();
    ASSERT_TRUE(PumpShellUntil([&] { return Live(page); }));
    page->PhotoButton->click();
    // The button being on again marks the end of the failed shot.
    ASSERT_TRUE(PumpShellUntil([&] { return page->PhotoButton->isEnabled(); }));
    EXPECT_TRUE(Copies().isEmpty());
    EXPECT_FALSE(pipe.Any());
    EXPECT_EQ(Root().Content(), page);
    EXPECT_TRUE(page->IsInitialized());
}

TEST_F(CameraPageTest, MinimiseReleasesTheCameraAndRestoreBringsItBack)
{
    source->Plug(FakeCameraSource::Camera(QStringLiteral("cam")));
    CameraPage* page = Open();
    ASSERT_TRUE(PumpShellUntil([&] { return Live(page); }));
    QWidget* window = page->window();
    window->showMinimized();
    ASSERT_TRUE(PumpShellUntil([&] { return source->OpenSessions() == 0; }));
    EXPECT_FALSE(Platform::ScreenAwake::IsHeld());
    window->showNormal();
    ASSERT_TRUE(PumpShellUntil([&] { return Live(page); }));
    EXPECT_EQ(source->OpenSessions(), 1);
    // A peak of one shows that the restore did not open a second session beside the old one.
    EXPECT_EQ(source->MostOpenSessions(), 1);
}

TEST_F(CameraPageTest, LeavingWhileTheCameraOpensWaitsForItThenClosesIt)
{
    auto slow = FakeCameraSource::Camera(QStringLiteral("cam"));
    slow.StartDelayMs = 200;
    source->Plug(slow);
    // There is no pumping after Open: the start takes 200 ms, so the session exists but does not
    // run yet when the page is left.
    Open();
    // Left before the camera answered its start.
    ASSERT_EQ(source->OpenSessions(), 1);
    ASSERT_FALSE(source->LastSession()->IsRunning());
    ASSERT_TRUE(Root().GoBack());
    ASSERT_TRUE(BackHome());
    ASSERT_TRUE(PumpShellUntil([&] { return source->OpenSessions() == 0; }));
    // Zero abandoned starts means that the pending start was allowed to finish before the session
    // was closed.
    EXPECT_EQ(source->AbandonedStarts, 0);
    EXPECT_FALSE(Platform::ScreenAwake::IsHeld());
}

TEST_F(CameraPageTest, FaceBoxesAreRedrawnFromEachResult)
{
    source->Plug(FakeCameraSource::Camera(QStringLiteral("back"), CameraPanel::Back, {640, 480}));
    CameraPage* page = Open();
    ASSERT_TRUE(PumpShellUntil([&] { return Live(page); }));
    // Collected anew on each call, as a new result replaces the items and older pointers must not
    // be kept. A child of another type would come out as null and still count.
    const auto boxes = [&] {
        QList<QGraphicsRectItem*> list;
        for (QGraphicsItem* child : page->FacesCanvas->childItems())
            list.append(qgraphicsitem_cast<QGraphicsRectItem*>(child));
        return list;
    };

    page->HighlightDetectedFaces({QRect(320, 120, 64, 48)});
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0]->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(boxes()[0]->pen().widthF(), 2);
    EXPECT_EQ(boxes()[0]->brush().style(), Qt::NoBrush);
    // The face is given in pixels of the 640 x 480 stream. FaceBoxOnCanvas turns it into a box for
    // this viewport, and adding the top left corner of the preview area gives the position in the
    // scene.
    const QRectF expected = CameraGeometry::FaceBoxOnCanvas({320, 120, 64, 48}, {640, 480},
                                                            page->Canvas->viewport()->size(),
                                                            DisplayOrientations::Landscape);
    EXPECT_EQ(boxes()[0]->mapRectToScene(boxes()[0]->rect()),
              expected.translated(CameraGeometry::PreviewStreamRect({640, 480}, page->Canvas->viewport()->size(),
                                                                    DisplayOrientations::Landscape)
                                      .topLeft()));
    // One face takes no photo: a webcam sees the user at once, so the shot waits for the shutter.
    Testing::PumpShell(100);
    EXPECT_EQ(source->LastSession()->Captures, 0);

    page->HighlightDetectedFaces({QRect(10, 10, 50, 50), QRect(200, 10, 50, 50)});
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes()[0]->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(boxes()[1]->pen().color(), QColor(0x00, 0xbf, 0xff));

    page->HighlightDetectedFaces({});
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(Root().Content(), page);
}

QList<QGraphicsRectItem*> Boxes(const CameraPage* page)
{
    QList<QGraphicsRectItem*> list;
    for (QGraphicsItem* child : page->FacesCanvas->childItems())
        list.append(qgraphicsitem_cast<QGraphicsRectItem*>(child));
    return list;
}

TEST_F(CameraPageTest, TheCamerasFacesGetBoxesAndNoPhoto)
{
    const struct {
        const char* Name;
        QImage Photo;
        QList<QColor> Colours;
    } cases[] = {
        {"one face", Astronaut(), {QColor(Qt::blue)}},
        {"two faces", TwoAstronauts(), {QColor(Qt::blue), QColor(0x00, 0xbf, 0xff)}},
        {"no face", SamplePlain(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The case name is also the camera's id, which Unplug needs at the end so that the next
        // case finds only its own camera.
        auto camera = FakeCameraSource::Camera(QString::fromLatin1(c.Name), CameraPanel::Back);
        camera.Jpeg = Jpeg(c.Photo);
        camera.FrameIntervalMs = 40;
        source->Plug(camera);
        CameraPage* page = Open();
        ASSERT_TRUE(PumpShellUntil([&] { return Live(page) && page->FaceDetectionEffect(); }));
        // A box left from an earlier result must go with the next one.
        page->HighlightDetectedFaces({QRect(1, 1, 5, 5), QRect(9, 9, 5, 5), QRect(20, 20, 5, 5)});
        // Three boxes were drawn by hand because no case expects three: with 1, 2 or 0 expected,
        // this wait can end only after a real search has replaced them.
        ASSERT_TRUE(PumpShellUntil([&] { return Boxes(page).size() == c.Colours.size(); }, 5000));
        // Later searches of the same picture must give the same count.
        Testing::PumpShell(200);
        const QList<QGraphicsRectItem*> boxes = Boxes(page);
        ASSERT_EQ(boxes.size(), c.Colours.size());
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i]->pen().color(), c.Colours[i]);
            // A face box, in the preview's area, not an empty rectangle.
            EXPECT_GT(boxes[i]->rect().width(), 20);
        }
        // No photo by itself on a face: a webcam sees the user at once, so the shot waits for the shutter.
        EXPECT_EQ(source->LastSession()->Captures, 0);
        EXPECT_EQ(Root().Content(), page);
        ASSERT_TRUE(Root().GoBack());
        ASSERT_TRUE(BackHome());
        source->Unplug(QString::fromLatin1(c.Name));
    }
}

TEST_F(CameraPageTest, FaceDetectionComesWithTheActivationOnly)
{
    // No camera: no detection.
    CameraPage* page = Open();
    // Nothing signals that detection will not come, so a fixed wait has to do.
    Testing::PumpShell(100);
    EXPECT_EQ(page->FaceDetectionEffect(), nullptr);
    ASSERT_TRUE(Root().GoBack());

    // No cascade: a preview without boxes.
    source->Plug(FakeCameraSource::Camera(QStringLiteral("cam")));
    // The path has to be set before Open, as the detection is set up while the page activates.
    CameraPage::FaceCascadePath = QStringLiteral("/nonexistent/cascade.xml");
    page = Open();
    ASSERT_TRUE(PumpShellUntil([&] { return Live(page); }));
    Testing::PumpShell(50);
    EXPECT_EQ(page->FaceDetectionEffect(), nullptr);
    EXPECT_TRUE(page->PhotoButton->isEnabled());
    ASSERT_TRUE(Root().GoBack());
    CameraPage::FaceCascadePath = FaceFinder::DefaultCascadePath();

    // Left and shown again: one camera, one detection.
    page = Open();
    ASSERT_TRUE(PumpShellUntil([&] { return Live(page) && page->FaceDetectionEffect(); }));
    ASSERT_TRUE(Root().GoBack());
    // The second visit starts without a wait for the first session to close, so the count below
    // shows whether that one was let go.
    page = Open();
    ASSERT_TRUE(PumpShellUntil([&] { return Live(page) && page->FaceDetectionEffect(); }));
    EXPECT_EQ(source->OpenSessions(), 1);

    // A restore brings the preview back without the detection.
    page->window()->showMinimized();
    // The minimise has to reach the page first, or Live could still be true from the old preview
    // when the restore is checked.
    ASSERT_TRUE(PumpShellUntil([&] { return !page->IsInitialized(); }));
    EXPECT_EQ(page->FaceDetectionEffect(), nullptr);
    page->window()->showNormal();
    ASSERT_TRUE(PumpShellUntil([&] { return Live(page); }));
    Testing::PumpShell(50);
    EXPECT_EQ(page->FaceDetectionEffect(), nullptr);
}

} // namespace
} // namespace Quorbel::PhotoChooser
