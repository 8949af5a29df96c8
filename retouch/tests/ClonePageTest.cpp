/*
 * Drives the clone page with synthetic mouse, wheel and touch input and checks the pixels it
 * saves, its brush, its modes and what it hands back when closed. Some tests reach the page
 * through the editor's tool strip with OpenClonePage and come back with BackOnTheEditor; others
 * use a LonePage, which has its own pipe and needs no editor. Hand turns picture pixels into
 * viewport events, and the painted result is read back from the saved file. The ClonePageRules
 * tests call the page's static arithmetic directly. The error and question hooks are static, so
 * the fixture sets them before each test and clears them after it.
 */
#include "retouch/clone/ClonePage.h"

#include "controls/panels/BrushSizeSettingsControl.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "editor/core/Editor.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/TestPictures.h"
#include "platform/drawing/CloneBrushInfo.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace Quorbel::Editor {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShellUntil;

// The user's mouse on the page's canvas, at picture pixels.
struct Hand {
    ClonePage& page;

    // The picture point is mapped through ViewportPoint when the event is sent, so the same
    // picture pixel is hit whatever the fit or zoom is by then. The held buttons are passed apart
    // from the event's own button: LeftButton for press and move, NoButton for the release.
    void Send(QEvent::Type type, QPointF picture, Qt::MouseButtons buttons) const
    {
        QWidget* viewport = page.SwpAreaGrid->viewport();
        const QPointF at = page.ViewportPoint(picture);
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        // Delivered synchronously: the page's handlers have run when this returns, so a test can
        // check the page on its next line.
        QApplication::sendEvent(viewport, &event);
    }
    void Tap(QPointF picture) const
    {
        Send(QEvent::MouseButtonPress, picture, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, picture, Qt::NoButton);
    }
    // A straight stroke, one move every two picture pixels.
    void Stroke(QPointF from, QPointF to) const
    {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // A stroke from (250, 150) to (250, 250) is 100 pixels long and makes 50 moves. The max
        // gives a stroke of no length one move and keeps the division below away from zero.
        const int steps = std::max(1, int(QLineF(from, to).length() / 2));
        for (int i = 1; i <= steps; ++i) {
            // Each point is computed from the start, not added to the one before, so rounding does
            // not build up and the last move lands on the end point.
            Send(QEvent::MouseMove, from + (to - from) * i / double(steps), Qt::LeftButton);
            // Rendering is called by hand after each move and after the release, so a stroke does
            // not depend on the event loop running in between.
            page.CompositionTarget_Rendering();
        }
        Send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        page.CompositionTarget_Rendering();
    }
    void Wheel(int delta, Qt::KeyboardModifiers modifiers) const
    {
        QWidget* viewport = page.SwpAreaGrid->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        // Just the vertical angle is set, and the pixel delta stays empty. 120 is one notch of an
        // ordinary mouse wheel.
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }
};

// The pixels within `inner` picture pixels of the vertical segment x, y0..y1.
template <typename F>
void ForStrokeCore(int x, int y0, int y1, int inner, F&& visit)
{
    // Both ends of y and of dx are included, so the number of visits is (y1 - y0 + 1) * (2 * inner
    // + 1): y 0 to 2 with inner 1 gives 9. The tests compute their expected counts the same way.
    for (int y = y0; y <= y1; ++y)
        for (int dx = -inner; dx <= inner; ++dx)
            visit(x + dx, y);
}

// The page alone in a window, set up on the picture.
struct LonePage {
    ClonePage page;
    // Shows and lays out the page before its preparation starts, then waits up to 5 s for it. A
    // constructor cannot use ASSERT, so a page that never gets ready is an EXPECT failure here,
    // and a test that must stop there has to assert IsReady itself.
    explicit LonePage(const IO::WFile& picture, QSize size = {900, 700})
    {
        page.SourceImageFile = picture;
        page.DestinationPipe = IO::Pipe<IO::WFile>(QStringLiteral("clone test result"));
        page.resize(size);
        page.show();
        Testing::PumpShell();
        auto preparing = page.PrepearObjects();
        EXPECT_TRUE(PumpShellUntil([this] { return page.IsReady(); }, 5000));
        Testing::PumpShell();
    }
    // Saves and reads the result back; a null image when Save answered false.
    QImage Saved()
    {
        // Settle runs the save to its end. The pipe is read just when Save answered true, and
        // reading takes the file out again, so Saved can be called several times on one page.
        const auto saved = Testing::Settle(page.Save());
        if (!saved.IsCompletedSuccessfully() || !saved.Value())
            return {};
        return Testing::Read(page.DestinationPipe->Read());
    }
};

// The inner part of the brush, clear of its soft edge and of rounding.
int StrokeCore(const ClonePage& page)
{
    // Half the width less the soft edge, less 2 pixels for rounding, and at least 1: a width of 40
    // with a soft edge of 7.5 gives int(20 - 7.5) - 2 = 10.
    const auto& brush = page.BrushInfo();
    return std::max(1, int(brush.BrushWidth / 2 - brush.BrushHardness) - 2);
}

// Turns what the page tells and asks into fields: messages collects its errors, questions counts
// the calls for a decision, and discard is the answer a test chooses beforehand.
class ClonePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::PageRegistry::Register<Editor>("Editor");
        Platform::PageRegistry::Register<ClonePage>("ClonePage");
        // The editor's errors are dropped here, so a count of messages is a count of the clone
        // page's own.
        Editor::ShowError = [](QString) {};
        ClonePage::ShowError = [this](QString message) { messages << message; };
        EditorComponent::AskToDiscard = [this]() -> QCoro::Task<bool> {
            ++questions;
            // Looks at the pipe at the very moment of the question. With watched null, as it is
            // outside the close test, this is false.
            pipeWhileAsking = watched && !watched->IsEmpty();
            co_return discard;
        };
    }
    void TearDown() override
    {
        // Two of these hooks capture the fixture; left in place, a later call would reach a
        // destroyed object.
        Editor::ShowError = nullptr;
        ClonePage::ShowError = nullptr;
        EditorComponent::AskToDiscard = nullptr;
    }

    Platform::Frame& RootFrame() { return *AppModel::CurrentModel().RootFrame(); }

    // Takes the user's way through the editor's buttons to the page. It gives null when the editor
    // or the Clone button is missing. After a wait that ran out, which is a failed EXPECT, the
    // page returned may be null or not ready.
    ClonePage* OpenClonePage(const IO::WFile& picture)
    {
        editor = Testing::OpenEditorWith(picture);
        if (!editor)
            return nullptr;
        // The frame lets the editor go while a tool page is shown: what the
        // tests compare with later is read now.
        entriesAtOpen = editor->LastImageFile().size();
        // Clone is in the editor's tool strip, opened by its Tools button.
        editor->findChild<QPushButton*>(QStringLiteral("ToolsButton"))->click();
        auto* button = editor->findChild<QPushButton*>(QStringLiteral("CloneButton"));
        EXPECT_TRUE(button && button->isVisibleTo(editor->ToolStackPanel)) << "the editor shows Clone";
        if (!button)
            return nullptr;
        button->click();
        ClonePage* page = nullptr;
        EXPECT_TRUE(PumpShellUntil(
            [&] {
                // The cast gives null while the frame still shows another page, so the polling
                // goes on until the clone page is both shown and ready.
                page = qobject_cast<ClonePage*>(RootFrame().Content());
                return page && page->IsReady();
            },
            5000));
        Testing::PumpShell();
        return page;
    }

    // Does not refresh the editor field. The frame may have let the earlier editor go, so a test
    // takes ShownEditor() again before it uses the pointer.
    bool BackOnTheEditor()
    {
        return PumpShellUntil([&] { return Testing::ShownEditor() != nullptr; }, 5000);
    }

    // Declared before the other fields, so it is constructed first and destroyed last.
    LaunchedApp app;
    Editor* editor = nullptr;
    std::size_t entriesAtOpen = 0;
    QStringList messages;
    int questions = 0;
    bool discard = true;
    bool pipeWhileAsking = false;
    // The pipe the question looks at.
    const IO::Pipe<IO::WFile>* watched = nullptr;
};

// The way through the editor from end to end: pick a source, paint, press done, then compare the
// file in the editor's list with the picture pixel by pixel.
TEST_F(ClonePageTest, AStrokeCopiesTheSourceAtTheOffsetIntoAFullSizeResult)
{
    const QImage picture = Testing::Sample(640, 480);
    ClonePage* page = OpenClonePage(Testing::WritePicture(picture, "clone.png"));
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->Scale(), 0);
    Hand hand{*page};

    // The first tap only picks the source.
    const QPointF source(200, 150);
    hand.Tap(source);
    EXPECT_TRUE(page->CloneImage()->Brushes().empty()) << "a source tap paints nothing";
    EXPECT_TRUE(page->DrawBtn->isChecked()) << "the release switches to painting";

    // The stroke starts 50 picture pixels right of the source.
    const QPointF from = source + QPointF(50, 0);
    const QPointF to = from + QPointF(0, 100);
    // The press at (250, 150) fixes the offset from the source at (200, 150): 50 across, 0 down.
    // The full stroke afterwards starts at the same point and so has the same offset.
    hand.Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    EXPECT_NEAR(page->BrushInfo().TranslateX, 50, 1e-3);
    EXPECT_NEAR(page->BrushInfo().TranslateY, 0, 1e-3);
    // The brush's offset is in picture pixels, the markers' in screen pixels: at a scale of 0.5
    // the markers are 25 apart.
    EXPECT_NEAR(page->MarkerOffset().x(), 50 * page->Scale(), 1e-3) << "the markers keep the offset on screen";
    EXPECT_TRUE(page->copyFromImage->isVisible());
    EXPECT_TRUE(page->copyToImage->isVisible());
    hand.Send(QEvent::MouseButtonRelease, from, Qt::NoButton);
    hand.Stroke(from, to);
    EXPECT_TRUE(page->done->isEnabled());

    page->done->click();
    ASSERT_TRUE(BackOnTheEditor());
    editor = Testing::ShownEditor();
    // Two entries are the opened picture and the result. The result may join the list after the
    // editor is already shown, hence a wait of its own.
    ASSERT_TRUE(PumpShellUntil([&] { return editor->LastImageFile().size() == 2; }, 5000));
    const QImage result = Testing::Read(editor->LastImageFile().back());
    ASSERT_EQ(result.size(), picture.size()) << "the full picture, whatever the fit";

    int copied = 0;
    int changed = 0;
    // Each core pixel is tested twice: equal to the picture 50 pixels to its left, and different
    // from the picture at its own place. Without the second count, a sample that repeats every 50
    // pixels would pass with nothing painted.
    ForStrokeCore(int(from.x()), int(from.y()), int(to.y()), 8, [&](int x, int y) {
        copied += result.pixel(x, y) == picture.pixel(x - 50, y);
        changed += result.pixel(x, y) != picture.pixel(x, y);
    });
    // y 150 to 250 makes 101 rows of 17 pixels each (dx -8 to 8), 1717 in all.
    const int core = (int(to.y()) - int(from.y()) + 1) * 17;
    EXPECT_EQ(copied, core) << "every pixel of the stroke comes from 50 px to its left";
    EXPECT_EQ(changed, core);
    EXPECT_EQ(result.pixel(40, 40), picture.pixel(40, 40)) << "away from the stroke nothing changes";
    EXPECT_EQ(result.pixel(600, 400), picture.pixel(600, 400));
}

// Undoes one stroke by erasing over it and another by Delete, reading the saved picture after each
// step. Delete is checked both before and after the engine draws, because the picture's pixels are
// loaded by the draw and not by the click.
TEST_F(ClonePageTest, EraseRestoresTheStrokeAndDeleteReloadsThePictureLazily)
{
    const QImage picture = Testing::Sample(400, 300);
    LonePage lone(Testing::WritePicture(picture, "erase.png"));
    ClonePage& page = lone.page;
    ASSERT_TRUE(page.IsReady());
    Hand hand{page};
    // The brush's width in picture pixels depends on the fit, so the core to compare is derived
    // from the live brush. The assertion below guards against an area too small to prove anything.
    const int core = StrokeCore(page);
    ASSERT_GE(core, 3);
    // Counts the core pixels around x that equal the input: 0 after a complete clone stroke, all
    // of them after a complete restore.
    const auto countOriginal = [&](const QImage& image, int x) {
        int same = 0;
        ForStrokeCore(x, 100, 200, core, [&](int px, int py) { same += image.pixel(px, py) == picture.pixel(px, py); });
        return same;
    };
    // y 100 to 200 is 101 rows; a core of 3 would make 101 * 7 = 707 pixels.
    const int all = 101 * (2 * core + 1);

    hand.Tap({100, 150});
    // Starting at (160, 100) with the source at (100, 150) sets the offset to (60, -50), so the
    // stroke's end at y 200 copies from y 250, still inside the 300 rows.
    hand.Stroke({160, 100}, {160, 200});
    const QImage cloned = lone.Saved();
    ASSERT_FALSE(cloned.isNull());
    ASSERT_EQ(countOriginal(cloned, 160), 0);

    // Erasing over the same path paints the picture back.
    ASSERT_TRUE(page.EraseBtn->isEnabled());
    page.EraseBtn->click();
    hand.Stroke({160, 100}, {160, 200});
    EXPECT_FALSE(page.copyFromImage->isVisible()) << "no source marker while erasing";
    EXPECT_EQ(countOriginal(lone.Saved(), 160), all);

    // Another stroke, then Delete: the picture comes back without a load until
    // the engine draws.
    page.DrawBtn->click();
    hand.Stroke({260, 100}, {260, 200});
    ASSERT_EQ(countOriginal(lone.Saved(), 260), 0);
    page.DeleteBtn->click();
    // Held so that the same texture can be asked again after the draw. No events are pumped
    // between the click and the check, so the check sees what Delete alone did.
    const auto texture = page.CloneImage()->GetTexture();
    EXPECT_FALSE(texture->IsLoaded()) << "Delete asks for no pixels itself";
    EXPECT_FALSE(page.DeleteBtn->isEnabled());
    EXPECT_FALSE(page.done->isEnabled());
    EXPECT_FALSE(page.EraseBtn->isEnabled());
    page.CompositionTarget_Rendering();
    ASSERT_TRUE(PumpShellUntil([&] { return texture->IsLoaded(); }, 5000)) << "the engine's draw loads it";
    const QImage restored = lone.Saved();
    ASSERT_EQ(restored.size(), picture.size());
    // Compares the whole picture, not just the core, so a trace left by a stroke's soft edge would
    // show too.
    EXPECT_EQ(restored, picture);
}

TEST_F(ClonePageTest, AFailedSaveTellsTheUserAnswersFalseAndTheViewKeepsDrawing)
{
    LonePage lone(Testing::WritePicture(Testing::Sample(300, 200), "failing.png"));
    ClonePage& page = lone.page;
    ASSERT_TRUE(page.IsReady());
    Hand hand{page};
    hand.Tap({80, 100});
    hand.Stroke({140, 60}, {140, 140});

    // The temporary folder becomes a file: the result cannot be written.
    const QString temp = IO::WFile(QStringLiteral("Temp/x")).FileFullPath().section(u'/', 0, -2);
    ASSERT_TRUE(QDir(temp).removeRecursively());
    {
        // The file is closed at the end of this block and stays on disk under the folder's name,
        // so nothing can be created below that path.
        QFile blocker(temp);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    // A failed save is an answer and not an exception: the task completes, its value is false, and
    // the user gets one message.
    const auto saved = Testing::Settle(page.Save());
    ASSERT_TRUE(saved.IsCompletedSuccessfully());
    EXPECT_FALSE(saved.Value());
    EXPECT_TRUE(page.DestinationPipe->IsEmpty());
    EXPECT_EQ(messages.size(), 1);
    // The drawing context must be bound to the screen's presenter again after the failure, or
    // later strokes would not show. The rest of the test proves it with a second stroke.
    EXPECT_EQ(page.Context()->BoundPresenter(), page.ScreenPresenter());

    // Rendered first, so that the frame kept already holds the first stroke and a difference comes
    // from the next one.
    page.CompositionTarget_Rendering();
    const QImage before = page.SwapChain->CurrentFrame();
    hand.Stroke({220, 60}, {220, 140});
    EXPECT_TRUE(PumpShellUntil([&] { return page.SwapChain->CurrentFrame() != before; })) << "the stroke reaches the screen";
}

// Each row opens its own page and closes it directly; the last part goes through the editor, where
// the same rule means that its list does not grow.
TEST_F(ClonePageTest, CloseHandsBackTheInputUnaskedAndAfterAChangeOnlyOnDiscard)
{
    struct Case {
        const char* name;
        bool stroke;
        bool discard;
        int questions;
        bool closed;
    };
    // The values are stroke, discard, questions and closed. A declined close asks once and leaves
    // the page open with an empty pipe; a discarded change asks once and hands back the input.
    for (const Case& c : {Case{"untouched", false, false, 0, true}, Case{"declined", true, false, 1, false},
                          Case{"discarded", true, true, 1, true}}) {
        SCOPED_TRACE(c.name);
        questions = 0;
        discard = c.discard;
        const IO::WFile input = Testing::WritePicture(Testing::Sample(320, 240), "close.png");
        LonePage lone(input);
        ClonePage& page = lone.page;
        ASSERT_TRUE(page.IsReady());
        if (c.stroke) {
            Hand hand{page};
            hand.Tap({60, 60});
            hand.Stroke({120, 60}, {120, 120});
        }
        // Points into this page's own pipe, so it is set back to null as soon as the close has
        // settled, before the page goes at the end of the pass.
        watched = &*page.DestinationPipe;
        const auto closing = Testing::Settle(page.Close());
        watched = nullptr;
        ASSERT_TRUE(closing.IsCompletedSuccessfully());
        EXPECT_EQ(closing.Value(), c.closed);
        EXPECT_EQ(questions, c.questions);
        EXPECT_FALSE(pipeWhileAsking) << "the question comes before anything is handed back";
        if (c.closed) {
            ASSERT_FALSE(page.DestinationPipe->IsEmpty());
            EXPECT_EQ(page.DestinationPipe->Read().FilePath(), input.FilePath()) << "the unchanged input";
        }
        // Holds for each row: a declined close wrote nothing, and the Read above took out the file
        // that a finished close had written.
        EXPECT_TRUE(page.DestinationPipe->IsEmpty());
    }

    // Through the editor: Close leaves at once, and the editor shows its picture.
    const IO::WFile input = Testing::WritePicture(Testing::Sample(320, 240), "editor-close.png");
    ClonePage* page = OpenClonePage(input);
    ASSERT_NE(page, nullptr);
    const std::size_t entries = entriesAtOpen;
    // The last row above left the counter at 1.
    questions = 0;
    page->editor_close->click();
    ASSERT_TRUE(BackOnTheEditor());
    EXPECT_EQ(questions, 0);
    editor = Testing::ShownEditor();
    EXPECT_EQ(editor->LastImageFile().size(), entries) << "the same picture is no new step";
    EXPECT_EQ(editor->ShownFile().FilePath(), input.FilePath());
}

// Carries one page through its modes in order, each step resting on the state the one before left:
// source picked, Draw chosen by the release, offset set by the first stroke.
TEST_F(ClonePageTest, TheSourceStepAndTheModeButtons)
{
    LonePage lone(Testing::WritePicture(Testing::Sample(400, 300), "modes.png"));
    ClonePage& page = lone.page;
    ASSERT_TRUE(page.IsReady());
    Hand hand{page};

    // Dragging the source tap moves the source; the release goes to Draw.
    hand.Send(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    // The source ends at (120, 110), so the stroke from (170, 110) has the offset (50, 0). Counted
    // from the press at (100, 100) it would be (70, 10).
    hand.Send(QEvent::MouseMove, {120, 110}, Qt::LeftButton);
    hand.Send(QEvent::MouseButtonRelease, {120, 110}, Qt::NoButton);
    EXPECT_TRUE(page.DrawBtn->isChecked());
    hand.Stroke({170, 110}, {170, 150});
    EXPECT_NEAR(page.BrushInfo().TranslateX, 50, 1e-3);
    EXPECT_NEAR(page.BrushInfo().TranslateY, 0, 1e-3);
    // A later stroke keeps the offset; a new source pick sets another.
    hand.Stroke({300, 200}, {300, 240});
    EXPECT_NEAR(page.BrushInfo().TranslateX, 50, 1e-3);
    // Focus returns to picking a source. From (100, 200) to the next stroke's start at (100, 230)
    // the offset is (0, 30).
    page.Focus->click();
    hand.Tap({100, 200});
    hand.Stroke({100, 230}, {120, 230});
    EXPECT_NEAR(page.BrushInfo().TranslateX, 0, 1e-3);
    EXPECT_NEAR(page.BrushInfo().TranslateY, 30, 1e-3);

    // Draw clicked again, once it is the mode, opens the brush panel; the
    // next click closes it. The release of the source tap chose Draw.
    const auto panelShown = [&] { return page.BrushControl->isSettingsPanelVisible(); };
    ASSERT_FALSE(panelShown());
    page.DrawBtn->click();
    EXPECT_TRUE(PumpShellUntil(panelShown, 2000));
    page.DrawBtn->click();
    // Closing takes time: TranslateY first rises above 0, and after some more pumping the panel no
    // longer counts as visible.
    EXPECT_TRUE(PumpShellUntil([&] { return page.BrushControl->TranslateY() > 0; }, 2000));
    Testing::PumpShell(300);
    EXPECT_FALSE(panelShown());
    // Another mode in between: its first click leaves the panel shut.
    page.EraseBtn->click();
    // Gives a panel that opened by mistake the time to appear before it is checked.
    Testing::PumpShell(300);
    EXPECT_FALSE(panelShown());

    // A press in move mode counts as a change, as a stroke does.
    LonePage fresh(Testing::WritePicture(Testing::Sample(200, 200), "move.png"));
    fresh.page.DragBtn->click();
    ASSERT_FALSE(fresh.page.IsChange());
    // The tap marks the page as changed without adding a brush, so the change cannot be told from
    // the brushes alone.
    Hand{fresh.page}.Tap({100, 100});
    EXPECT_TRUE(fresh.page.IsChange());
    EXPECT_TRUE(fresh.page.CloneImage()->Brushes().empty());
}

TEST_F(ClonePageTest, TheBrushFollowsItsOwnPanelAtTheFitAndZoom)
{
    LonePage lone(Testing::WritePicture(Testing::Sample(1600, 400), "brush.png"));
    ClonePage& page = lone.page;
    ASSERT_TRUE(page.IsReady());
    const double s = page.Scale();
    ASSERT_GT(s, 0);
    // The panel's size becomes a width on screen by 2 / 1.5, then picture pixels by the scale: 30
    // is 40 on screen, and 80 in the picture at a scale of 0.5.
    EXPECT_FLOAT_EQ(page.BrushInfo().BrushWidth, float(page.BrushControl->Size() * 2 / 1.5 / s));

    // Another page's panel moving does not reach this page's brush.
    Controls::BrushSizeSettingsControl other(100, 75, 80);
    other.SetSlidersValue(100, 75, 60);
    page.BrushControl->SetSlidersValue(100, 50, 30);
    EXPECT_FLOAT_EQ(page.BrushInfo().BrushWidth, float(30 * 2 / 1.5 / s));
    // Hardness 50 leaves half of the radius soft: at a scale of 0.5 that is 30 / 0.5 * 0.5 * 0.5 =
    // 15 picture pixels.
    EXPECT_FLOAT_EQ(page.BrushInfo().BrushHardness, float(30 / float(s) * 0.5 * 0.5));
    // At the next press the markers show the brush at its size on screen.
    Hand{page}.Tap({50, 50});
    EXPECT_NEAR(page.copyToImage->rect().width(), 30 * 2 / 1.5, 1e-3);
    EXPECT_NEAR(page.copyFromImage->rect().width(), 30 * 2 / 1.5, 1e-3);
}

TEST_F(ClonePageTest, CtrlWheelZoomsEndsTheStrokeAndSwitchesToMove)
{
    LonePage lone(Testing::WritePicture(Testing::Sample(400, 300), "wheel.png"));
    ClonePage& page = lone.page;
    ASSERT_TRUE(page.IsReady());
    Hand hand{page};
    const float width = page.BrushInfo().BrushWidth;

    // A plain wheel and Ctrl with Shift must both leave the zoom and the mode alone.
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier),
                                            Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
        hand.Wheel(120, modifiers);
        EXPECT_EQ(page.ScrollScale(), 1.0);
        EXPECT_FALSE(page.DragBtn->isChecked());
    }

    hand.Tap({100, 100});
    // Left without a release, so a stroke is still open when the wheel turns.
    hand.Send(QEvent::MouseButtonPress, {200, 100}, Qt::LeftButton);
    hand.Wheel(120, Qt::ControlModifier);
    EXPECT_NEAR(page.ScrollScale(), 1.3, 1e-9);
    EXPECT_TRUE(page.DragBtn->isChecked());
    EXPECT_FLOAT_EQ(page.BrushInfo().BrushWidth, float(width / 1.3)) << "the same size on screen";
    // Counted after the wheel, as the press may already have added touches; what matters is that
    // the move after it adds none.
    const auto strokes = page.CloneImage()->Brushes().size();
    // The stroke ended: moving on now pans, it adds no touches.
    hand.Send(QEvent::MouseMove, {220, 120}, Qt::LeftButton);
    EXPECT_EQ(page.CloneImage()->Brushes().size(), strokes);
}

TEST_F(ClonePageTest, APinchStepFromFingersAtOnePointKeepsTheScaleAndTheNextStepZooms)
{
    LonePage lone(Testing::WritePicture(Testing::Sample(400, 300), "pinch.png"));
    ClonePage& page = lone.page;
    ASSERT_TRUE(page.IsReady());
    page.DragBtn->setChecked(true);
    QWidget* viewport = page.SwpAreaGrid->viewport();
    const QPointF centre(viewport->width() / 2.0, viewport->height() / 2.0);
    std::uint32_t frame = 100;
    // Reads frame by reference, so each point carries the number current at the call.
    const auto finger = [&](std::uint32_t id, QPointF at) {
        Platform::PointerRoutedEventArgs e;
        e.Pointer.PointerId = id;
        e.Pointer.FrameId = frame;
        e.Pointer.Position = at;
        e.Pointer.IsInContact = true;
        e.Pointer.DeviceType = Platform::PointerDeviceType::Touch;
        e.OriginalSource = viewport;
        return e;
    };
    auto first = finger(2, centre);
    auto second = finger(3, centre);
    page.SwapChain_PointerPressed(first);
    page.SwapChain_PointerPressed(second);

    // Both fingers started on one point: the distance before is 0.
    const auto spread = [&](double distance) {
        // Both fingers are built after the increment and so belong to the same new frame; the one
        // at rest travels in StillPoints.
        ++frame;
        auto moved = finger(3, centre + QPointF(distance, 0));
        moved.StillPoints.push_back(finger(2, centre).Pointer);
        page.SwapChain_PointerMoved(moved);
    };
    // From 0 to 40 the ratio of the distances has no finite value, so this step must leave the
    // scale at 1. The next one, 40 to 80, doubles it, which shows that 40 was remembered.
    spread(40);
    EXPECT_EQ(page.SwapChainParentGridTransform.ScaleX, 1.0);
    EXPECT_TRUE(std::isfinite(page.SwapChainParentGridTransform.TranslateX));
    EXPECT_TRUE(std::isfinite(page.SwapChainParentGridTransform.TranslateY));
    spread(80);
    EXPECT_NEAR(page.SwapChainParentGridTransform.ScaleX, 2.0, 1e-9) << "the page stays usable";
    EXPECT_NEAR(page.ScrollScale(), 2.0, 1e-9);
}

TEST(ClonePageRules, BrushFromThePanel)
{
    // The rows fit width = panel * 2 / 1.5 / (scale * zoom) and soft edge = panel / (scale * zoom)
    // * (1 - hardness / 100) / 2. The first row gives 30 * 2 / 1.5 / 1 = 40 and 30 * 0.5 / 2 =
    // 7.5.
    struct Case {
        double panel, hardness, scale, zoom;
        float width, softEdge;
    };
    for (const Case& c : {Case{30, 50, 0.5, 2, 40, 7.5F}, Case{30, 100, 0.5, 1, 80, 0}, Case{30, 0, 0.5, 1, 80, 30}}) {
        SCOPED_TRACE(c.zoom);
        EXPECT_FLOAT_EQ(ClonePage::BrushWidthFor(c.panel, c.scale, c.zoom), c.width);
        EXPECT_FLOAT_EQ(ClonePage::BrushHardnessFor(c.panel, c.hardness, c.scale, c.zoom), c.softEdge);
    }
}

TEST(ClonePageRules, WheelZoomStepsAndBounds)
{
    struct Case {
        double zoom;
        int delta;
        double expected;
    };
    // A turn multiplies the zoom, it does not add to it: 4.5 * 1.3 = 5.85 is cut to 5, where 4.5 +
    // 0.3 would stay at 4.8. 0.6 * 0.7 = 0.42 is raised to 0.5, and a delta of 19 is too small to
    // change anything.
    for (const Case& c : {Case{1, 120, 1.3}, Case{1, -120, 0.7}, Case{1, 19, 1}, Case{1, 40, 1.1}, Case{4.5, 120, 5},
                          Case{0.6, -120, 0.5}}) {
        SCOPED_TRACE(c.delta);
        EXPECT_NEAR(ClonePage::WheelZoom(c.zoom, c.delta), c.expected, 1e-12);
    }
}

TEST(ClonePageRules, PanStaysWithinTheLimit)
{
    const double limit = ClonePage::PanLimit(700, 1);
    EXPECT_DOUBLE_EQ(limit, 400);
    struct Case {
        double t, d, expected;
    };
    // A step that would pass the limit is dropped whole, not shortened: 390 + 20 stays at 390,
    // while 390 + 10 = 400 is still allowed.
    for (const Case& c : {Case{0, 30, 30}, Case{390, 20, 390}, Case{390, 10, 400}, Case{420, 5, 415},
                          Case{420, -5, 415}, Case{-390, -20, -390}, Case{-410, 5, -410}, Case{-395, -20, -395}}) {
        SCOPED_TRACE(c.t);
        EXPECT_DOUBLE_EQ(ClonePage::PanStep(c.t, c.d, limit), c.expected);
    }
    EXPECT_DOUBLE_EQ(ClonePage::PanLimit(700, 2), 800);
}

} // namespace
} // namespace Quorbel::Editor
