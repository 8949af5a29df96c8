/*
 * Runs the perspective page inside a launched app, turning its dial and checking the tilt on
 * screen and in the saved file. Most tests open a picture, set RotateSlider, let the manipulation
 * end and press Done, after which the result arrives in a named pipe. Loading and saving finish
 * while the shell is pumped, so the tests wait on conditions instead of reading results straight
 * after a click. Static hooks replace dialogs, the online check and temporary file names, and have
 * to be cleared again because they outlive a test.
 */
#include "editor/core/Editor.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/ToolPageHarness.h"
#include "editor/toolpages/Perspective.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "texts/AppResources.h"

#include "controls/sliders/CicleSlider.h"
#include "core/files/TempStream.h"
#include "core/pipes/Pipe.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/window/RootGridPresenter.h"
#include "shell/window/RootGridPresenterExt.h"

#include <QGraphicsRectItem>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <vector>

namespace Quorbel::Editor {
namespace {

using Testing::PumpShellUntil;

const QString ResultPipe = QStringLiteral("perspective test pipe");
const QSize Layout(1032, 1017);

using Testing::ReadPicture;

// Every corner of the frame lies on the picture element.
bool FrameCovered(const Perspective& page)
{
    // The small margin absorbs rounding, since a corner that lies exactly on the picture's edge
    // may map a hair outside it.
    const QRectF picture = page.Image->rect().adjusted(-1e-3, -1e-3, 1e-3, 1e-3);
    const QRectF frame = page.Border->rect();
    // The corners are carried through the tilt into the picture's own coordinates, where the
    // picture is an upright rectangle again and a plain contains is enough.
    for (const QPointF corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()})
        if (!picture.contains(page.Border->mapToItem(page.Image, corner)))
            return false;
    return true;
}

class PerspectiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::PageRegistry::Register<Editor>("Editor");
        Platform::PageRegistry::Register<Perspective>("Perspective");
        Editor::ShowError = [](QString) {};
        // Offline, as the other tool page tests: the banner row would come and
        // go in the middle of a test and re-fit the canvas.
        EditorComponent::IsOnline = [] { return false; };
        // Agrees to discard and counts the question, so a test can prove that none was asked. It
        // captures the fixture, so the hook must not outlive it.
        EditorComponent::AskToDiscard = [this]() -> QCoro::Task<bool> {
            ++questions;
            co_return true;
        };
        // The pipe is found by name and shared by the tests. A leftover result would end the wait
        // in SaveThroughDone at once and pass off an older picture as the new one.
        IO::Pipe<IO::WFile>(ResultPipe).Clear();
    }
    void TearDown() override
    {
        Editor::ShowError = nullptr;
        EditorComponent::IsOnline = nullptr;
        EditorComponent::AskToDiscard = nullptr;
        // Cleared here as well as in the test that sets it, because a failed ASSERT leaves that
        // test early.
        IO::TempStream::TempFileNameGenerator = nullptr;
    }

    // Returns once the picture is loaded, or null if the page did not open. It uses EXPECT because
    // a gtest ASSERT cannot be used in a function that returns a value, so callers check the
    // pointer themselves.
    Perspective* Open(const QImage& picture)
    {
        const IO::WFile file = Testing::WriteTestPicture(picture, QStringLiteral("tilt.png"));
        auto* page = Testing::OpenToolPage<Perspective>(QStringLiteral("Perspective"), file, ResultPipe, Layout);
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(PumpShellUntil([&] { return page->IsPictureLoaded(); }, 5000));
        }
        return page;
    }

    // Gives a null image when no result arrives in time, so the caller's comparison of size or
    // pixels fails too.
    QImage SaveThroughDone(Perspective& page)
    {
        page.Done->click();
        IO::Pipe<IO::WFile> pipe(ResultPipe);
        EXPECT_TRUE(PumpShellUntil([&] { return !pipe.IsEmpty(); }, 5000));
        return pipe.IsEmpty() ? QImage() : ReadPicture(pipe.Read());
    }

    Testing::LaunchedApp app;
    int questions = 0;
};

TEST_F(PerspectiveTest, TheWindowShowsItIsLoadingUntilThePictureIsShown)
{
    // Noise decodes slowly enough that the decode is still running when the
    // navigation returns, even on a busy machine.
    QImage noise(2000, 1500, QImage::Format_RGB32);
    // The fixed seed gives the same noise on every run. Unsigned overflow wraps, and the shift by
    // 8 leaves the top byte free for full alpha: the first step gives 1015568748, and so the pixel
    // 0xff3c8859.
    quint32 seed = 1;
    for (int y = 0; y < noise.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            row[x] = 0xff000000u | ((seed = seed * 1664525u + 1013904223u) >> 8);
    }
    const IO::WFile file = Testing::WriteTestPicture(noise, QStringLiteral("tilt.png"));
    const RootGridPresenter& presenter = RootGridPresenterExt::CurrentPresenter();
    // Whatever the start-up showed has ended, so the count is the page's.
    ASSERT_TRUE(PumpShellUntil([&] { return presenter.LoadingCount() == 0; }, 6000));
    const int before = presenter.LoadingCount();
    // Navigates directly because Open waits for the loaded picture, and the loading state would be
    // over by then.
    Testing::RootFrame().Navigate(QStringLiteral("Perspective"),
                                  QVariantMap{{"SourceImageFile", EditorComponent::FileToParameter(file)},
                                              {"DestinationPipe", ResultPipe}});
    auto* page = qobject_cast<Perspective*>(Testing::RootFrame().Content());
    ASSERT_NE(page, nullptr);
    // Nothing is pumped between the navigation and this check, so the page has to raise the count
    // during the navigation itself.
    EXPECT_EQ(presenter.LoadingCount(), before + 1);
    ASSERT_TRUE(PumpShellUntil([&] { return page->IsPictureLoaded(); }, 5000));
    EXPECT_TRUE(PumpShellUntil([&] { return presenter.LoadingCount() == before; }, 1000));
}

TEST_F(PerspectiveTest, EachAxisHingesOnTheEdgeItsSignNamesAndKeepsItsOwnAngle)
{
    Perspective* page = Open(Testing::Quarters(400, 300));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->HorizontalRBTN->isChecked());
    EXPECT_EQ(page->Relativ_k(), "x");
    // For 400 by 300 the two ratios are 2.5 and about 2.67. The smaller one wins, so the whole
    // picture fits.
    EXPECT_DOUBLE_EQ(page->scale(), std::min(1000 / 400.0, 800 / 300.0));
    struct Case {
        QRadioButton* axis;
        double value;
        double rotationX, rotationY, centerX, centerY;
    };
    // The rows build on each other, since the axis not being turned keeps its state:
    // CenterOfRotationY stays 1 through the vertical rows. A horizontal value above zero hinges at
    // 0 and a vertical value below zero hinges at 0. Zero itself belongs to the other side, as the
    // last row shows by moving CenterOfRotationX from 0 to 1.
    const Case cases[] = {
        {page->HorizontalRBTN, 20, -20, 0, 0.5, 0},
        {page->HorizontalRBTN, -20, 20, 0, 0.5, 1},
        {page->HorizontalRBTN, 0, 0, 0, 0.5, 1},
        {page->VerticalRBTN, -15, 0, 15, 0, 1},
        {page->VerticalRBTN, 0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        c.axis->click();
        page->RotateSlider->Value(c.value);
        EXPECT_EQ(page->PPImage.RotationX, c.rotationX) << c.value;
        EXPECT_EQ(page->PPImage.RotationY, c.rotationY) << c.value;
        EXPECT_EQ(page->PPImage.CenterOfRotationX, c.centerX) << c.value;
        EXPECT_EQ(page->PPImage.CenterOfRotationY, c.centerY) << c.value;
    }

    // Switching the axis brings the dial to that axis' angle; both tilts stay.
    page->HorizontalRBTN->click();
    page->RotateSlider->Value(10);
    page->VerticalRBTN->click();
    page->RotateSlider->Value(-5);
    page->HorizontalRBTN->click();
    EXPECT_DOUBLE_EQ(page->RotateSlider->Value(), 10);
    page->VerticalRBTN->click();
    EXPECT_DOUBLE_EQ(page->RotateSlider->Value(), -5);
    EXPECT_EQ(page->Relativ_k(), "y");
    EXPECT_EQ(page->PPImage.RotationX, -10);
    EXPECT_EQ(page->PPImage.RotationY, 5);
    // The remembered angles are the dial's own values, while the projection holds them with the
    // opposite sign: 10 on the dial is -10 in RotationX.
    EXPECT_DOUBLE_EQ(page->OldRotationX(), 10);
    EXPECT_DOUBLE_EQ(page->OldRotationY(), -5);
}

TEST_F(PerspectiveTest, AnUntiltedPictureComesBackPixelForPixel)
{
    const QImage source = Testing::Quarters(300, 200);
    Perspective* page = Open(source);
    ASSERT_NE(page, nullptr);
    const QSizeF before = page->ImageSize();
    // With no tilt there is nothing to correct. Growing the picture here would resample it, and
    // the exact comparison after saving would fail.
    page->CorectImage();
    EXPECT_EQ(page->ImageSize(), before) << "the frame already lies inside the picture";
    EXPECT_EQ(SaveThroughDone(*page), source);
}

TEST_F(PerspectiveTest, ATiltedResultKeepsThePictureSizeAndTheScreenShowsWhatIsSaved)
{
    const QImage source = Testing::Quarters(400, 300);
    Perspective* page = Open(source);
    ASSERT_NE(page, nullptr);
    page->RotateSlider->Value(25);
    page->VerticalRBTN->click();
    page->RotateSlider->Value(-15);
    // Shows that the tilt alone leaves a corner of the frame bare, so the check after the
    // manipulation ends proves that the handler enlarged the picture.
    EXPECT_FALSE(FrameCovered(*page));
    page->LayotRoot_OnManipulationCompleted();
    EXPECT_TRUE(FrameCovered(*page));
    EXPECT_GT(page->ImageSize().width(), 400);

    // Sample the middle of each quarter of the frame, on screen and in the file.
    const QImage screen = page->Canvas->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The middles of the four 200 by 150 quarters. The same numbers serve as frame coordinates on
    // screen and as pixels in the 400 by 300 result.
    const QPointF samples[] = {{100, 75}, {300, 75}, {100, 225}, {300, 225}};
    std::vector<QRgb> shownColours;
    for (const QPointF at : samples)
        shownColours.push_back(screen.pixel(page->Canvas->mapFromScene(page->Border->mapToScene(at))));
    // Done leaves the page.
    const QImage result = SaveThroughDone(*page);
    ASSERT_EQ(result.size(), source.size());
    for (std::size_t i = 0; i < std::size(samples); ++i) {
        const QPointF at = samples[i];
        const QRgb shown = shownColours[i];
        const QRgb saved = result.pixel(at.toPoint());
        EXPECT_EQ(qAlpha(saved), 255);
        // Screen and file are rendered at different scales, so small differences from
        // interpolation are allowed.
        EXPECT_NEAR(qRed(shown), qRed(saved), 3) << at.x() << "," << at.y();
        EXPECT_NEAR(qGreen(shown), qGreen(saved), 3) << at.x() << "," << at.y();
        EXPECT_NEAR(qBlue(shown), qBlue(saved), 3) << at.x() << "," << at.y();
    }
    // The tilt shows: the quarters no longer meet in the middle of the file.
    EXPECT_NE(result, source);
}

TEST_F(PerspectiveTest, AFailedSaveShowsTheFrameAgainWithoutTheClip)
{
    Perspective* page = Open(Testing::Quarters(200, 100));
    ASSERT_NE(page, nullptr);
    page->RotateSlider->Value(12);
    // Creates an ordinary file with the name that the generator below uses as a folder. Nothing
    // can be created beneath a file, so the save fails on disk.
    QFile blocker(IO::WFile(QStringLiteral("Temp/blocker")).FileFullPath());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    IO::TempStream::TempFileNameGenerator = [] { return QStringLiteral("blocker/result.png"); };
    std::vector<QString> told;
    ToolPageMessage::ShowError = [&told](QString message) { told.push_back(message); };
    page->Done->click();
    // Done is enabled again once the failed save has been handled, so this marks the end of the
    // attempt.
    ASSERT_TRUE(PumpShellUntil([&] { return page->Done->isEnabled(); }, 5000));
    ToolPageMessage::ShowError = nullptr;
    // Done would otherwise do nothing a user could see.
    EXPECT_EQ(told, std::vector<QString>{AppResources::msg_picture_not_saved()});
    EXPECT_EQ(Testing::RootFrame().Content(), page);
    EXPECT_TRUE(page->Border->isVisible());
    EXPECT_FALSE(page->gr->flags().testFlag(QGraphicsItem::ItemClipsChildrenToShape));
    EXPECT_TRUE(IO::Pipe<IO::WFile>(ResultPipe).IsEmpty());

    // With usable names back, the same page saves at full size, so the failure left nothing behind
    // that blocks a second try.
    IO::TempStream::TempFileNameGenerator = nullptr;
    EXPECT_EQ(SaveThroughDone(*page).size(), QSize(200, 100));
}

TEST_F(PerspectiveTest, ThroughTheEditorDoneAddsTheResultCloseNothingAndABadPictureGoesBack)
{
    const IO::WFile file = Testing::WriteTestPicture(Testing::Quarters(320, 240), QStringLiteral("road.png"));
    Editor* editor = Testing::OpenEditorWith(file);
    ASSERT_NE(editor, nullptr);
    const auto open = [] { return Testing::OpenFromToolStrip<Perspective>("PerspectiveButton"); };
    Perspective* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return page->IsPictureLoaded(); }, 5000));
    page->RotateSlider->Value(-18);
    page->LayotRoot_OnManipulationCompleted();
    page->Done->click();
    // Asks for the shown editor on each pass, because none is shown while the tool page is up, and
    // does not rely on the earlier pointer. Two files are expected, the opened picture and then
    // the result, with the result on display.
    ASSERT_TRUE(PumpShellUntil([] {
        const Editor* shown = Testing::ShownEditor();
        return shown && shown->LastImageFile().size() == 2 && shown->ShownFile() == shown->LastImageFile()[1];
    }, 5000));
    EXPECT_EQ(ReadPicture(Testing::ShownEditor()->LastImageFile()[1]).size(), QSize(320, 240));

    page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return page->IsPictureLoaded(); }, 5000));
    page->RotateSlider->Value(9);
    page->editor_close->click();
    ASSERT_TRUE(PumpShellUntil([] { return Testing::ShownEditor() != nullptr; }));
    // The extra pumping gives a result that was wrongly sent on closing time to arrive before the
    // files are counted.
    Testing::PumpShell(100);
    EXPECT_EQ(Testing::ShownEditor()->LastImageFile().size(), 2u);
    EXPECT_EQ(questions, 0) << "a tilt is left without the discard question";

    Testing::ExpectASpoiltPictureGoesBack(open, app.app->Window());
}

} // namespace
} // namespace Quorbel::Editor
