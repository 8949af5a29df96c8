/*
 * Runs the lens flare page over an open editor, with a fake flare source in place of real flares,
 * and checks placement, handle drags, zoom, drawing, saving and error reports. Chooser answers go
 * into one pipe before the page opens; the finished picture comes back through another. Open does
 * this setup and waits until the page has settled, after which tests send input to the viewport
 * and read the fake flare's fields. Positions occur in viewport pixels and in picture pixels, with
 * the page's scale between them, so most expected values divide by that scale.
 */
#include "editor/toolpages/LensFlarePage.h"
#include "editor/toolpages/ToolPageMessage.h"

#include "resources/Detail.h"
#include "resources/DetailArgs.h"
#include "core/pipes/PipeManager.h"
#include "editor/sprites/ILensFlare.h"
#include "editor/sprites/Sprite.h"
#include "editor/sprites/SpriteElement.h"
#include "editor/sprites/tests/support/FakeLensFlare.h"
#include "editor/tests/support/MouseInput.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/ToolPageTestSupport.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/Layer.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/tests/window/ShellTestApp.h"
#include "texts/AppResources.h"

#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Quorbel::Editor {
namespace {

using Testing::PumpShellUntil;
using Testing::SamplePicture;
using Testing::WriteTestPicture;

// Pipes are found by name and can keep entries beyond a test, which is why SetUp and TearDown both
// drain these two.
const QString FlarePipe = QStringLiteral("LensFlarePage chooser answers");
const QString ResultPipe = QStringLiteral("LensFlarePage result");

// Installs the fake source and the error hook around each test and holds the steps for opening,
// dragging and tapping.
class LensFlarePageTest : public Testing::ToolPageTest {
protected:
    // The base is set up first. The page has to be registered under its name before Navigate can
    // open it by that name.
    void SetUp() override
    {
        ToolPageTest::SetUp();
        Platform::PageRegistry::Register<LensFlarePage>("LensFlarePage");
        // The hook captures this fixture, so TearDown has to remove it before the fixture is gone.
        // The same holds for the pointer to source below.
        ToolPageMessage::ShowError = [this](QString m) { errors.push_back(m); };
        ILensFlareSource::SetCurrent(&source);
        Drain();
    }
    void TearDown() override
    {
        Drain();
        ILensFlareSource::SetCurrent(nullptr);
        ToolPageMessage::ShowError = nullptr;
        ToolPageTest::TearDown();
    }
    static void Drain()
    {
        for (const QString& pipe : {FlarePipe, ResultPipe})
            while (!IO::PipeManager::IsEmpty(pipe))
                IO::PipeManager::Read(pipe);
    }
    // Builds what the flare chooser would send. With nullopt the answer carries a resource but no
    // file, which the page takes as the end of its reading.
    static Resources::DetailArgsPtr Answer(std::optional<IO::WFile> file)
    {
        auto answer = std::make_shared<Resources::DetailArgs>();
        answer->Item = std::make_shared<Resources::Detail>();
        answer->Item->resource_url = QStringLiteral("http://127.0.0.1:9/lensflare/1");
        answer->Result = std::move(file);
        return answer;
    }
    Resources::DetailArgsPtr Answer() { return Answer(WriteTestPicture(SamplePicture(8, 8), "flare.pack")); }

    // The page opened over the editor on a w × h picture with these chooser
    // answers waiting, set up and every flare added.
    LensFlarePage* Open(int w, int h, const std::vector<Resources::DetailArgsPtr>& answers)
    {
        picture = WriteTestPicture(SamplePicture(w, h), QStringLiteral("flare-page-%1x%2.png").arg(w).arg(h));
        EXPECT_NE(Testing::OpenEditorWith(picture), nullptr);
        // The answers are queued before navigation, so the page finds them waiting when it starts
        // to read.
        for (const auto& answer : answers)
            IO::Pipe<Resources::DetailArgsPtr>(FlarePipe).Write(answer);
        Navigate(QStringLiteral("LensFlarePage"), picture, ResultPipe,
                 {{QStringLiteral("LensFlareCategoryMenuReturnPipe"), FlarePipe}});
        auto* page = qobject_cast<LensFlarePage*>(Frame().Content());
        EXPECT_NE(page, nullptr);
        // Reports a failure without ending the test, since this function returns a value. Callers
        // assert that the page is not null.
        if (page) {
            EXPECT_TRUE(Settled(page));
        }
        return page;
    }
    static bool Settled(LensFlarePage* page)
    {
        // Ready alone is not enough: the page must also have stopped being busy, so that the
        // queued flares are in. The short pump afterwards lets remaining events run, and the
        // result tells whether the first wait succeeded.
        const bool settled = PumpShellUntil([page] { return page->IsReady() && !page->IsBusy(); }, 5000);
        Testing::PumpShell(50);
        return settled;
    }
    // A mouse drag of a handle by drag viewport pixels, in steps.
    static void Drag(LensFlarePage& page, const QGraphicsItem& handle, QPointF drag)
    {
        const QPointF from = page.ManipulationGrid->mapFromScene(handle.scenePos());
        std::vector<QPointF> points;
        // Eleven points, from the handle itself to the full distance. A drag of (100, -50) moves
        // by (10, -5) a step.
        for (int k = 0; k <= 10; ++k)
            points.push_back(from + drag * (k / 10.0));
        Testing::MouseGesture(page.ManipulationGrid->viewport(), points);
    }
    static void Tap(LensFlarePage& page, QPointF picturePixel)
    {
        // A single point means press and release without a move, which the page reads as a tap.
        Testing::MouseGesture(page.ManipulationGrid->viewport(), {page.ViewportPoint(picturePixel)});
    }
    static QPointF PictureOf(const LensFlarePage& page, const QGraphicsItem& handle)
    {
        // Takes the handle's scene position into the picture's display coordinates, then divides
        // by the fit. At a scale of 0.5, a handle at display point (200, 150) sits on picture
        // pixel (400, 300).
        return page.SwapChainGrid->mapFromScene(handle.scenePos()) / page.Scale();
    }

    // Created anew with the fixture, so settings such as components or failLoad do not leak into
    // the next test. Its made list gives access to the flares the page asked for.
    Testing::FakeLensFlareSource source;
    IO::WFile picture;
};

TEST_F(LensFlarePageTest, FitsThePictureAndPutsANewFlareAtAThirdWithItsFarEndAFixedDistanceOnScreen)
{
    LensFlarePage* page = Open(1200, 900, {Answer()});
    ASSERT_NE(page, nullptr);
    const QSize area = page->ManipulationGrid->viewport()->size();
    const double scale = std::min(area.width() / 1200.0, area.height() / 900.0);
    EXPECT_DOUBLE_EQ(page->Scale(), scale);
    EXPECT_NEAR(page->SourceSprite()->Width(), 1200 * scale, 1e-9);
    EXPECT_NEAR(page->SourceSprite()->Height(), 900 * scale, 1e-9);
    // ScaleK is static and shared by the sprites, so opening the page must set it to this
    // picture's fit.
    EXPECT_DOUBLE_EQ(SpriteBase::ScaleK, scale);

    ASSERT_EQ(source.made.size(), 1u);
    const Testing::FakeLensFlare& flare = *source.made[0];
    EXPECT_EQ(flare.loads, 1);
    EXPECT_EQ(flare.blendMode, LumetraC::BlendModes::Screen);
    // A third of 1200 × 900 is (400, 300). The far end is 100 / scale picture pixels further right
    // and down: at a scale of 0.5 it would be at (600, 500).
    EXPECT_EQ(flare.source, QPointF(400, 300));
    EXPECT_NEAR(flare.destination.x(), 400 + 100 / scale, 1e-9);
    EXPECT_NEAR(flare.destination.y(), 300 + 100 / scale, 1e-9);
    // The far end lies 100 display units away on screen, whatever the fit.
    const QPointF onScreen = page->ViewportPoint(flare.destination) - page->ViewportPoint(flare.source);
    EXPECT_NEAR(onScreen.x(), 100, 1e-6);
    EXPECT_NEAR(onScreen.y(), 100, 1e-6);

    EXPECT_EQ(page->ActiveLensFlare().get(), &flare);
    EXPECT_EQ(page->DrawEngine()->Layers().size(), 1u + 3u) << "the picture, then the flare's layers";
    // The picture has to be the first layer, since the flare's layers are blended over it.
    EXPECT_EQ(page->DrawEngine()->Layers().front(), page->SourceSprite()->Layer());
    // The handles sit on the points; several components: a far-end handle.
    const auto near = [](QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()) < 1e-6; };
    EXPECT_TRUE(near(PictureOf(*page, *page->lensFlareSourceEllipse), flare.source));
    EXPECT_TRUE(near(PictureOf(*page, *page->lensFlareDestinationEllipse), flare.destination));
    EXPECT_TRUE(page->lensFlareDestinationEllipse->isVisible());
    EXPECT_FALSE(page->rotateEllipse->isVisible());
    EXPECT_TRUE(errors.empty());

    // A resize fits again and keeps the handles on the flare.
    page->resize(page->QWidget::width() / 2, page->QWidget::height());
    // Waiting for a smaller scale makes sure that the new fit has been applied. The flare's own
    // points are in picture pixels and stay the same, so the handles have to move to match them.
    ASSERT_TRUE(PumpShellUntil([&] { return page->Scale() < scale; }));
    EXPECT_TRUE(near(PictureOf(*page, *page->lensFlareSourceEllipse), flare.source));
    EXPECT_TRUE(near(PictureOf(*page, *page->lensFlareDestinationEllipse), flare.destination));
}

TEST_F(LensFlarePageTest, AFlareOfOneComponentIsTurnedAndAnAnswerWithoutAFileEndsTheReading)
{
    // Must be set before Open, because the flare is made while the page opens.
    source.components = 1;
    const Resources::DetailArgsPtr behind = Answer();
    // The page takes the first answer, stops at the one without a file and must not touch the
    // third.
    LensFlarePage* page = Open(300, 200, {Answer(), Answer(std::nullopt), behind});
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Flares().size(), 1u);
    EXPECT_TRUE(page->rotateEllipse->isVisible());
    EXPECT_FALSE(page->lensFlareDestinationEllipse->isVisible());
    ASSERT_FALSE(IO::PipeManager::IsEmpty(FlarePipe)) << "what waits behind stays for the next visit";
    // Getting this very object back shows two things: the answer without a file was consumed, and
    // the one behind it was left in place.
    EXPECT_EQ(IO::Pipe<Resources::DetailArgsPtr>(FlarePipe).Read(), behind);
}

TEST_F(LensFlarePageTest, HandleDragsMoveScaleAndTurnTheActiveFlareInPicturePixels)
{
    LensFlarePage* page = Open(1600, 1200, {Answer()});
    ASSERT_NE(page, nullptr);
    Testing::FakeLensFlare& flare = *source.made[0];
    const double scale = page->Scale();

    const QPointF start = flare.source;
    // Drags are in viewport pixels and the flare's points in picture pixels. At a scale of 0.5,
    // dragging by (100, -50) would move the source by (200, -100).
    Drag(*page, *page->lensFlareSourceEllipse, {100, -50});
    EXPECT_NEAR(flare.source.x(), start.x() + 100 / scale, 1e-3);
    EXPECT_NEAR(flare.source.y(), start.y() - 50 / scale, 1e-3);
    EXPECT_NEAR(PictureOf(*page, *page->lensFlareSourceEllipse).x(), flare.source.x(), 1e-6);

    const QPointF end = flare.destination;
    Drag(*page, *page->lensFlareDestinationEllipse, {-40, 30});
    EXPECT_NEAR(flare.destination.x(), end.x() - 40 / scale, 1e-3);
    EXPECT_NEAR(flare.destination.y(), end.y() + 30 / scale, 1e-3);

    // The cursor: ten display units a unit of scale, between 0.3 and 5.
    struct Case {
        float from;
        double drag;
        float expected;
    };
    // The first case gives 1 + 20 / 10 = 3. The second would give 21 and stops at 5. The third, 1
    // - 0.7 = 0.3, lands right on the lower limit, and the last would give -18 and stops there
    // too.
    for (const Case c : {Case{1, 20, 3}, Case{1, 200, 5}, Case{1, -7, 0.3f}, Case{2, -200, 0.3f}}) {
        SCOPED_TRACE(c.drag);
        // Written straight to the flare, so the drag has to start from the flare's present scale
        // and not from one the page remembers.
        flare.scale = c.from;
        // The 15 pixels downwards must have no effect, as the cursor answers to horizontal
        // movement.
        Drag(*page, *page->cursor, {c.drag, 15});
        EXPECT_NEAR(flare.scale, c.expected, 1e-5);
    }
}

TEST_F(LensFlarePageTest, TheRotationFollowsTheFingerFromTheGesturesStart)
{
    source.components = 1;
    LensFlarePage* page = Open(800, 600, {Answer()});
    ASSERT_NE(page, nullptr);
    Testing::FakeLensFlare& flare = *source.made[0];
    // A start angle other than zero shows whether the turn is added to the flare's angle or
    // replaces it.
    flare.rotation = 12;
    QWidget* viewport = page->ManipulationGrid->viewport();
    const QPointF handle = page->ManipulationGrid->mapFromScene(page->rotateEllipse->scenePos());
    // Unrounded: the page turns about the flare's exact centre.
    const QPointF centre = page->ManipulationGrid->viewportTransform().map(
        page->SwapChainGrid->mapToScene(flare.SingleLensFlareCenter() * page->Scale()));
    const QPointF arm = handle - centre;
    // Turns the arm by 90 degrees: (x, y) becomes (-y, x). With y pointing down, an arm of (30, 0)
    // becomes (0, 30), and its angle goes from 0 to 90.
    const QPointF quarter = centre + QPointF(-arm.y(), arm.x());
    // Away a quarter turn and back within one gesture: the start angle again.
    Testing::MouseGesture(viewport, {handle, quarter, handle});
    EXPECT_NEAR(flare.rotation, 12, 1e-4);
    // Each gesture counts from the flare's angle when it starts. The mouse
    // moves by whole pixels: the turn expected is the one between the
    // positions the pointer really took.
    Testing::MouseGesture(viewport, {handle, quarter});
    const auto angle = [&](QPointF p) {
        // The pointer is rounded as the mouse rounds it, but the centre is kept exact, as the page
        // does. With a short arm, rounding the centre too would shift the angle noticeably.
        const QPointF v = QPointF(p.toPoint()) - centre;
        return std::atan2(v.y(), v.x()) * 180 / M_PI;
    };
    const double turned = angle(quarter) - angle(handle);
    // Also guards the expected value itself. Angles from atan2 jump at 180 degrees, so a quarter
    // turn from 135 to -135 would read as -270 and fail here.
    EXPECT_NEAR(turned, 90, 2);
    EXPECT_NEAR(flare.rotation, 12 + turned, 0.05);
}

TEST_F(LensFlarePageTest, ATapPicksTheEarliestFlareUnderItAndElsewhereNone)
{
    // Both flares get the same default place, a third into the picture at (300, 200), so one tap
    // hits both and the order decides.
    LensFlarePage* page = Open(900, 600, {Answer(), Answer()});
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Flares().size(), 2u);
    const auto& first = page->Flares()[0];
    const auto& second = page->Flares()[1];
    EXPECT_EQ(page->ActiveLensFlare(), second) << "the last one added is active";
    // Apart from the source, so that the tap lands on the flare, not a handle.
    Tap(*page, QPointF(300, 200) + QPointF(14, -14) / page->Scale());
    ASSERT_EQ(page->ActiveLensFlare(), first);
    // Later layers are drawn over earlier ones, so picking a flare must move its layers to the
    // end.
    EXPECT_EQ(page->DrawEngine()->Layers().back(), first->Lenses().back()) << "the picked flare is on top";

    // Far from both flares and their handles, so the tap clears the choice and the handles go with
    // it.
    Tap(*page, {850, 550});
    EXPECT_EQ(page->ActiveLensFlare(), nullptr);
    EXPECT_FALSE(page->SourcePointElements->isVisible());
    EXPECT_FALSE(page->lensFlareDestinationEllipse->isVisible());
}

TEST_F(LensFlarePageTest, TwoFingersZoomAboutTheirMidpointAndTheHandlesKeepTheirSize)
{
    LensFlarePage* page = Open(800, 600, {Answer()});
    ASSERT_NE(page, nullptr);
    QWidget* viewport = page->ManipulationGrid->viewport();
    // Over the picture's lower right, away from the flare's handles.
    const QPointF mid = page->ViewportPoint({600, 450});
    // Maps a viewport point back to the picture pixel under it, through the current zoom. The zoom
    // is right if the same pixel is under the midpoint before and after.
    const auto pictureUnder = [&](QPointF at) {
        return page->SwapChainGrid->mapFromScene(page->ManipulationGrid->mapToScene(at.toPoint())) / page->Scale();
    };
    const QPointF anchor = pictureUnder(mid);
    // The canvas's own pointer events, as its touch input raises them: both
    // fingers of one step in one input frame.
    auto* input = Platform::InputEvents::Of(viewport);
    std::uint32_t frame = 100;
    // Sends one event for each finger, half to either side of the midpoint. Both share a frame
    // number, which grows with every step so that the page can tell the steps apart.
    const auto step = [&](auto signal, double half) {
        ++frame;
        for (const auto& [id, side] : {std::pair{2u, -1.0}, std::pair{3u, 1.0}}) {
            Platform::PointerRoutedEventArgs e;
            e.Pointer.PointerId = id;
            e.Pointer.FrameId = frame;
            e.Pointer.Position = mid + QPointF(side * half, 0);
            e.Pointer.DeviceType = Platform::PointerDeviceType::Touch;
            e.Pointer.IsInContact = true;
            e.OriginalSource = viewport;
            emit(input->*signal)(e);
        }
    };
    // The fingers go from 100 pixels apart over 150 to 200, a zoom of 200 / 100 = 2.
    step(&Platform::InputEvents::PointerPressed, 50);
    step(&Platform::InputEvents::PointerMoved, 75);
    step(&Platform::InputEvents::PointerMoved, 100);
    step(&Platform::InputEvents::PointerReleased, 100);
    Testing::PumpShell(50);

    EXPECT_NEAR(page->ViewTransform().ScaleX, 2, 0.05);
    EXPECT_DOUBLE_EQ(page->ViewTransform().ScaleY, page->ViewTransform().ScaleX);
    const QPointF after = pictureUnder(mid);
    // The slack is two display pixels, turned into picture pixels by the scale, because the
    // positions are rounded on the way.
    EXPECT_NEAR(after.x(), anchor.x(), 2 / page->Scale());
    EXPECT_NEAR(after.y(), anchor.y(), 2 / page->Scale());
    // The handles are scaled against the zoom, by 1 / 2 here, so they look the same size on
    // screen.
    EXPECT_NEAR(page->SourcePointElements->scale(), 1 / page->ViewTransform().ScaleX, 1e-9);
    // The midpoint is off the flare, so lifting the fingers would clear the choice if it were
    // taken for a tap.
    EXPECT_EQ(page->ActiveLensFlare(), page->Flares().front()) << "a pinch is no tap";

    // A new fit undoes the zoom.
    page->resize(page->QWidget::width() - 40, page->QWidget::height());
    ASSERT_TRUE(PumpShellUntil([&] { return page->ViewTransform().ScaleX == 1; }));
    EXPECT_EQ(page->SourcePointElements->scale(), 1);
}

TEST_F(LensFlarePageTest, DrawsOnlyAfterAChangeAndAtMostOnceAFrame)
{
    LensFlarePage* page = Open(640, 480, {Answer()});
    ASSERT_NE(page, nullptr);
    Testing::PumpShell(100);
    // Counts are compared with this value, as opening the page has already drawn an unknown number
    // of times.
    const int settled = page->ScreenDraws();
    Testing::PumpShell(300);
    EXPECT_EQ(page->ScreenDraws(), settled) << "nothing changed";

    // A drag of many steps between two frames is drawn once.
    Drag(*page, *page->lensFlareSourceEllipse, {60, 20});
    ASSERT_TRUE(PumpShellUntil([&] { return page->ScreenDraws() > settled; }));
    // The wait for the first draw is over by now. Pumping on gives a needless second one time to
    // happen before the exact count is checked.
    Testing::PumpShell(200);
    EXPECT_EQ(page->ScreenDraws(), settled + 1);
}

TEST_F(LensFlarePageTest, DoneWritesThePictureWithItsFlaresAtThePicturesSize)
{
    LensFlarePage* page = Open(320, 240, {Answer()});
    ASSERT_NE(page, nullptr);
    page->DoneBtn->click();
    // Checked before any event runs: the click itself must disable the button, so a second click
    // cannot start another write.
    EXPECT_FALSE(page->DoneBtn->isEnabled());
    IO::Pipe<IO::WFile> result(ResultPipe);
    ASSERT_TRUE(PumpShellUntil([&] { return !result.IsEmpty(); }, 5000));
    const IO::WFile file = result.Read();
    // The result goes into a new file and leaves the source picture in place.
    EXPECT_NE(file.FileFullPath(), picture.FileFullPath());
    QFile raw(file.FileFullPath());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // P is no hex digit, so the escape ends after 89 and the literal is that byte followed by PNG,
    // the start of a PNG file.
    EXPECT_TRUE(raw.read(8).startsWith("\x89PNG")) << "a PNG";
    const QImage written(file.FileFullPath());
    ASSERT_EQ(written.size(), QSize(320, 240));
    // The fake flare's layers hold no pixels: the picture comes back as it was.
    const QImage expected = SamplePicture(320, 240);
    // Differences are counted and compared once, so a wrong picture gives one failure and not up
    // to 320 × 240 = 76,800 of them.
    int different = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            different += written.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(different, 0);
    EXPECT_TRUE(PumpShellUntil([&] { return qobject_cast<LensFlarePage*>(Frame().Content()) == nullptr; }));
}

TEST_F(LensFlarePageTest, AResultThatCannotBeWrittenIsSaidAndThePageStaysForAnotherDone)
{
    LensFlarePage* page = Open(320, 240, {Answer()});
    ASSERT_NE(page, nullptr);
    // The temporary folder becomes a file: the result cannot be written.
    const QString temp = IO::WFile(QStringLiteral("Temp/x")).FileFullPath().section(u'/', 0, -2);
    ASSERT_TRUE(QDir(temp).removeRecursively());
    {
        // The block closes the file before Done is clicked. What counts is that a file now has the
        // folder's name, so nothing can be created below it.
        QFile blocker(temp);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    page->DoneBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty(); }, 5000));
    // Removed before the remaining checks, so the path is free again even if one of them fails.
    ASSERT_TRUE(QFile::remove(temp));
    EXPECT_EQ(errors, std::vector<QString>{AppResources::msg_picture_not_saved()});
    // The page must still be the same object with Done enabled, so the user's flares are kept for
    // another try.
    EXPECT_EQ(Frame().Content(), page);
    EXPECT_TRUE(page->DoneBtn->isEnabled());
    EXPECT_TRUE(IO::PipeManager::IsEmpty(ResultPipe));
}

TEST_F(LensFlarePageTest, CloseLeavesWithoutAskingOrWriting)
{
    LensFlarePage* page = Open(320, 240, {Answer(), Answer()});
    ASSERT_NE(page, nullptr);
    // Makes a change first, so that closing has something to discard. No question may appear and
    // nothing may reach the result pipe.
    Drag(*page, *page->lensFlareSourceEllipse, {30, 30});
    page->CloseBtn->click();
    EXPECT_TRUE(PumpShellUntil([&] { return qobject_cast<LensFlarePage*>(Frame().Content()) == nullptr; }));
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(IO::PipeManager::IsEmpty(ResultPipe));
}

TEST_F(LensFlarePageTest, AFlareThatDoesNotReadOrLoadIsReportedAndAddsNothing)
{
    struct Case {
        const char* what;
        bool failRead;
        bool failLoad;
    };
    // A flare can fail at two stages: when its definition is read and when its components are
    // loaded. Both must end alike, with one message and no trace of the flare.
    for (const Case c : {Case{"definition", true, false}, Case{"components", false, true}}) {
        SCOPED_TRACE(c.what);
        // Both rounds run within one SetUp, so messages from the first must be cleared or the
        // count of one would fail in the second.
        errors.clear();
        source.failRead = c.failRead;
        source.failLoad = c.failLoad;
        LensFlarePage* page = Open(200, 150, {Answer()});
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_TRUE(page->Flares().empty());
        EXPECT_EQ(page->ActiveLensFlare(), nullptr);
        // The picture's own layer and nothing else: a flare that failed to load must leave no
        // layers behind.
        EXPECT_EQ(page->DrawEngine()->Layers().size(), 1u);
        EXPECT_TRUE(page->DoneBtn->isEnabled());
        page->CloseBtn->click();
        // The next round opens a new page, so this one has to be gone first.
        ASSERT_TRUE(PumpShellUntil([&] { return qobject_cast<LensFlarePage*>(Frame().Content()) == nullptr; }));
    }
}

TEST_F(LensFlarePageTest, APictureThatDoesNotDecodeIsReported)
{
    EXPECT_NE(Testing::OpenEditorWith(WriteTestPicture(SamplePicture(50, 40), "flare-editor.png")), nullptr);
    // Opened directly and not with Open, which expects the page to become ready. This page does
    // not, so the test waits for the message instead.
    Navigate(QStringLiteral("LensFlarePage"), Testing::WriteNotAPicture("flare-broken.png"), ResultPipe);
    auto* page = qobject_cast<LensFlarePage*>(Frame().Content());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty(); }, 5000));
    // The page is still shown, but without a picture there is nothing to save, so Done has to stay
    // disabled.
    EXPECT_FALSE(page->IsReady());
    EXPECT_FALSE(page->DoneBtn->isEnabled());
}

} // namespace
} // namespace Quorbel::Editor
