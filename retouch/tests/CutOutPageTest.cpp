/*
 * Exercises the cut-out page from strokes around a dark block, through the refinement of the
 * painted mask, to a sticker in the editor's list. The fixture opens the page by the editor's tool
 * button and waits until its view has settled; Hand then paints in layer pixels, and
 * ApplySelection presses Cut out and waits until the page is idle. The static hooks RefineWith and
 * ReduceWith let a test replace the engine or the photo's reduction in order to record, delay or
 * fail them. They can run while the test goes on, so RecordingRefiner guards what it shares with a
 * lock and atomics.
 */
#include "retouch/cutout/CutOutPage.h"
#include "tests/support/NoIconTheme.h"
#include "tests/support/TextContrast.h"
#include "retouch/cutout/CutOutEngine.h"

#include "editor/toolpages/SideAdSections.h"

#include "resources/tests/PackagedFile.h"
#include "controls/panels/BrushSizeSettingsControl.h"
#include "controls/sliders/SliderControl.h"
#include "core/files/StorageFolders.h"
#include "texts/AppResources.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "cutout-engine/include/Maskwright/WrappCutOut.h"
#include "editor/tests/support/CropToolFixture.h"
#include "editor/tests/support/MouseInput.h"
#include "platform/drawing/BlendModes.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/MaskBrushInfo.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/ui/ToolCanvas.h"
#include "editor/tests/support/SideBanners.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Quorbel::Editor {
namespace {

// A dark block on a light, finely textured field: the subject to cut out.
const QRect Subject(140, 100, 121, 101);

QImage SubjectPicture()
{
    QImage image(400, 300, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // t runs from 0 to 10 and differs between neighbours, which gives both areas a texture
            // while their colours stay far apart: red is 40 to 50 in the block and 210 to 220 in
            // the field.
            const int t = (x * 7 + y * 3) % 11;
            image.setPixel(x, y, Subject.contains(x, y) ? qRgb(40 + t, 30 + t, 60 + t) : qRgb(220 - t, 210 + t, 190));
        }
    return image;
}

// The user's mouse on the page's canvas, in layer pixels.
struct Hand {
    // Works through the page's viewport, so the layer points it is given are mapped at the zoom
    // the page has at that moment.
    CutOutPage& page;

    // One stroke along the corners, a move every two layer pixels.
    void Stroke(const std::vector<QPointF>& corners) const
    {
        // The corners must not be empty, as the first one is taken unasked. All sides go into one
        // list of viewport points and are sent as a single gesture, so the page sees one stroke
        // with corners and not one stroke per side.
        std::vector<QPointF> points{page.ViewportPoint(corners.front())};
        for (std::size_t i = 1; i < corners.size(); ++i) {
            const QPointF from = corners[i - 1];
            const QPointF to = corners[i];
            // A side of 120 pixels makes 60 points. The max keeps two equal corners at one point
            // and the division below away from zero.
            const int steps = std::max(1, int(QLineF(from, to).length() / 2));
            for (int k = 1; k <= steps; ++k)
                points.push_back(page.ViewportPoint(from + (to - from) * k / double(steps)));
        }
        Quorbel::Testing::MouseGesture(page.SwpAreaGrid->viewport(), points);
        // One rendering step after the whole gesture, so the paint is drawn before a test reads
        // the mask.
        page.CompositionTarget_Rendering();
    }
    // Two strokes tracing the subject's outline, their ends a little apart.
    void AroundTheSubject() const
    {
        // The subject covers x 140 to 260 and y 100 to 200. The gaps are (260, 200) to (262, 203),
        // about 3.6 pixels, and (140, 103) to (140, 100), 3 pixels; the page has to join both
        // before the outline is closed.
        Stroke({{140, 100}, {260, 100}, {260, 200}});
        Stroke({{262, 203}, {140, 200}, {140, 103}});
    }
    void Wheel(int delta, Qt::KeyboardModifiers modifiers) const
    {
        QWidget* viewport = page.SwpAreaGrid->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }
};

// The body of the multipart field called name.
QByteArray FormPart(const Quorbel::Testing::FakeRequest& request, const char* name)
{
    // Both quotes are part of the text searched for, so a field whose name merely begins like this
    // one does not match. An absent field gives an empty body.
    const QByteArray field = QByteArray("name=\"") + name + '"';
    for (const Quorbel::Testing::FakeFormPart& part : request.MultipartParts()) {
        if (part.Disposition.contains(field))
            return part.Body;
    }
    return {};
}

int Kept(const std::vector<uint8_t>& bgra, std::size_t pixel, bool byRed)
{
    // The bytes are blue, green, red, alpha. By red it tests a painted mask, where 3 or more
    // counts as painted; otherwise it tests a cut, where any alpha but 0 counts as kept.
    return byRed ? bgra[pixel * 4 + 2] >= 3 : bgra[pixel * 4 + 3] != 0;
}

// Stands for the engine: keeps every mask and brush it is handed, holds the
// call while told to, and answers the mask itself, so that a cut shows which
// mask was refined. It must outlive the refinements it is given to.
struct RecordingRefiner {
    // Guards paints and brushes, which the hook fills while the test may be reading them.
    std::mutex lock;
    std::vector<std::vector<uint8_t>> paints;
    std::vector<int32_t> brushes;
    // While true, a refinement that has begun does not return, so a test can act during it. The
    // test must set it back to false, or the call never ends.
    std::atomic<bool> hold{false};
    // Raised after the hold, whereas the size of paints grows before it: the difference is the
    // number of calls still running.
    std::atomic<int> ended{0};

    CutOutPage::Refiner Hook()
    {
        return [this](std::span<const uint8_t>, std::span<const uint8_t> paint, int32_t, int32_t, int32_t brush) {
            {
                // Locked for the recording alone. Kept through the wait below, the lock would
                // block Begun(), by which the test learns that the call has started.
                const std::lock_guard guard(lock);
                paints.emplace_back(paint.begin(), paint.end());
                brushes.push_back(brush);
            }
            while (hold)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Raised before the result is returned, so a count reached here does not yet mean that
            // the page has taken the result. Tests that need this pump a little longer.
            ++ended;
            return std::vector<uint8_t>(paint.begin(), paint.end());
        };
    }
    std::size_t Begun()
    {
        const std::lock_guard guard(lock);
        return paints.size();
    }
    // Pixels where the cut (a layer-size mask) and the last mask refined differ.
    int CutDiffersFromTheLast(const std::vector<uint8_t>& cut)
    {
        const std::lock_guard guard(lock);
        // -1 stands for nothing refined or sizes that do not match, so a test expecting 0 fails
        // and nothing is read past the end. The refined mask has one byte per pixel, the cut four.
        if (paints.empty() || paints.back().size() * 4 != cut.size())
            return -1;
        int differ = 0;
        for (std::size_t i = 0; i < paints.back().size(); ++i)
            differ += (cut[i * 4 + 3] != 0) != (paints.back()[i] != 0);
        return differ;
    }
};

// Adds the cut-out page to the crop tool's fixture: registering it, fixing the engine's seed,
// opening it from the editor and waiting for its stages.
class CutOutPageTest : public Testing::CropToolTest {
protected:
    void SetUp() override
    {
        Testing::CropToolTest::SetUp();
        Platform::PageRegistry::Register<CutOutPage>("CutOutPage");
        // Makes the engine's result repeatable, which the test comparing fingerprints rests on.
        Maskwright_SetTestSeed(1, 7);
    }
    void TearDown() override
    {
        // A hook may refer to locals of the test that set it, and these are gone by now. Clearing
        // both keeps the next test from calling into them.
        CutOutPage::RefineWith = nullptr;
        CutOutPage::ReduceWith = nullptr;
        Maskwright_SetTestSeed(0, 0);
        Testing::CropToolTest::TearDown();
    }

    // The editor on the picture, then its Cutout button.
    CutOutPage* OpenCutOut(const IO::WFile& picture)
    {
        editor = OpenEditor(picture);
        if (!editor)
            return nullptr;
        // The frame lets the editor go while a tool page is shown: what the
        // tests compare with later is read now.
        entriesAtOpen = editor->LastImageFile().size();
        QPushButton* button = ToolButton(*editor, "CutOutButton");
        EXPECT_TRUE(button && button->isVisibleTo(editor)) << "the editor shows Cutout";
        if (!button)
            return nullptr;
        button->click();
        CutOutPage* page = nullptr;
        // Being ready is not enough: without the reduced photo Cut out stays disabled, and before
        // the view has settled a stroke would be refined a second time at the click.
        EXPECT_TRUE(Quorbel::Testing::PumpShellUntil(
            [&] {
                page = Shown<CutOutPage>();
                return page && page->IsReady() && page->HasReducedPhoto() && Settled(*page);
            },
            5000));
        Quorbel::Testing::PumpShell();
        // The help may have opened by itself over the page; it is hidden so that strokes reach the
        // canvas.
        if (page)
            page->infoGrid->hide();
        return page;
    }
    // The page's entrance has run out and its view fits the canvas as laid
    // out since: the canvas changes its size while the page comes in, and a
    // stroke painted before the view refits is refined again at Cut out, for
    // the brush the new zoom gives (as it is after any zoom).
    static bool Settled(CutOutPage& page)
    {
        // An animation still among the page's children is taken as the entrance still running.
        if (!page.findChildren<QAbstractAnimation*>().isEmpty())
            return false;
        // Delivers what is already posted, such as pending layout work, so the viewport is
        // measured at its newest size.
        QCoreApplication::sendPostedEvents();
        const QSize area = page.SwpAreaGrid->viewport()->size();
        // The smaller ratio wins, so the whole layer fits: a 400 x 300 layer in an 800 x 900 area
        // gives min(2, 3) = 2. The cast below brings it to the precision of BrushZoom, without
        // which the exact comparison could fail for ever.
        const double fit = std::min(area.width() / double(page.LayerWidth()), area.height() / double(page.LayerHeight()));
        return page.BrushZoom() == static_cast<float>(fit);
    }
    bool ApplySelection(CutOutPage& page)
    {
        // Answers false without clicking when Cut out is disabled, and also when the page is still
        // busy after 10 s. True means that the page is idle, not that there is a cut: a refinement
        // that fails ends with true as well, and the stage has to be checked apart.
        if (!page.done1->isEnabled())
            return false;
        page.done1->click();
        return Quorbel::Testing::PumpShellUntil([&] { return !page.IsBusy(); }, 10000);
    }
    bool BackOnTheEditor()
    {
        return Quorbel::Testing::PumpShellUntil([] { return Quorbel::Testing::ShownEditor() != nullptr; }, 5000);
    }
    // Back from the result shows the mask as Cut out closed it; the last
    // refinement must have been of that mask. Then the page is left.
    void ExpectTheLastRefinedWasTheMaskAtTheClick(CutOutPage& page, RecordingRefiner& refiner)
    {
        // An ASSERT in here ends just this method and not the test that called it, which is why
        // the callers do it last in their pass.
        page.editor_close1->click();
        ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return !page.IsResultStage(); }, 2000));
        // Back among the strokes, the mask marks its paint in red. The loop carries this over into
        // alpha, the byte CutDiffersFromTheLast looks at.
        std::vector<uint8_t> closed = page.MaskPixels();
        for (std::size_t i = 0; i < closed.size() / 4; ++i)
            closed[i * 4 + 3] = Kept(closed, i, true) ? 255 : 0;
        EXPECT_EQ(refiner.CutDiffersFromTheLast(closed), 0) << "of the mask as it was at the click";
        page.editor_close->click();
        ASSERT_TRUE(BackOnTheEditor());
    }

    Editor* editor = nullptr;
    std::size_t entriesAtOpen = 0;
};

TEST_F(CutOutPageTest, StrokesAroundASubjectAreRefinedShownCutAndSavedAsASticker)
{
    // The whole way runs twice because a failed upload must not change what the editor receives.
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "the upload fails" : "the upload is accepted");
        uploadFails = failing;
        // The counter runs on over both passes, so the checks below are relative to this value.
        const int uploadsBefore = Uploads();
        IO::WFile input = Testing::WritePicture(SubjectPicture(), QStringLiteral("subject.png"));
        // Set on the input so that the test can see it carried over to the sticker.
        input.OriginSources = QStringLiteral("photo-17,");
        CutOutPage* page = OpenCutOut(input);
        ASSERT_NE(page, nullptr);
        Hand hand{*page};
        hand.AroundTheSubject();
        ASSERT_EQ(page->Strokes().pathsLenghts.size(), 2u);
        // Kept before the click, as the cut replaces the mask; the painted pixels are needed below
        // to tell what lies outside them.
        const std::vector<uint8_t> painted = page->MaskPixels();

        ASSERT_TRUE(ApplySelection(*page));
        ASSERT_TRUE(page->IsResultStage());
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        EXPECT_EQ(page->MaskLayer()->BlendMode(), LumetraC::BlendModes::CutImage);
        EXPECT_EQ(page->Strokes().pointTouch.size(), 0u) << "the two strokes were joined at both ends";

        // The refined mask lies within the paint and what it encloses, and
        // it is the subject.
        const std::vector<uint8_t> refined = page->MaskPixels();
        const int w = int(page->LayerWidth());
        // outside counts kept pixels that were neither painted nor in the subject's box. both /
        // either is the intersection over the union: of the subject's 121 * 101 = 12221 pixels,
        // missing 500 and adding none would give 11721 / 12221 = 0.96.
        int outside = 0, both = 0, either = 0;
        for (std::size_t i = 0; i < refined.size() / 4; ++i) {
            const int x = int(i) % w, y = int(i) / w;
            const bool kept = Kept(refined, i, false);
            const bool truth = Subject.contains(x, y);
            outside += kept && !Kept(painted, i, true) && !QRect(140, 100, 121, 101).contains(x, y);
            both += kept && truth;
            either += kept || truth;
        }
        EXPECT_EQ(outside, 0);
        EXPECT_GT(double(both) / either, 0.93) << "IoU against the subject";

        // Zoomed onto the painted box: the box lies within the surface and
        // fills it on one side but for the brush's margin.
        Quorbel::Testing::PumpShell();
        // The box is in layer pixels and the surface in scene coordinates, so the two corners are
        // mapped before they are compared. The zoom is the same in both directions, so one side
        // reaches the margin first and the larger share is the one to check.
        const QRectF box = page->PaintedBox();
        const QRectF surface = page->swpParentGrid->sceneBoundingRect();
        const QPointF topLeft = page->ViewportPoint(box.topLeft());
        const QPointF bottomRight = page->ViewportPoint(box.bottomRight());
        EXPECT_TRUE(surface.contains(topLeft) && surface.contains(bottomRight));
        EXPECT_GT(std::max((bottomRight.x() - topLeft.x()) / surface.width(),
                           (bottomRight.y() - topLeft.y()) / surface.height()),
                  0.85);
        EXPECT_GT(page->BrushZoom(), page->Scale() * 1.5) << "closer than the fit";

        // Taken from the mask while the page still exists; it foretells the sticker's size and
        // where its centre lies in the photo.
        const std::optional<QRect> keptBox = CutOutPage::SearchCorner(refined, w, int(page->LayerHeight()));
        ASSERT_TRUE(keptBox);
        const std::size_t entries = entriesAtOpen;
        page->done->click();
        ASSERT_TRUE(BackOnTheEditor());
        editor = Quorbel::Testing::ShownEditor();
        ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return editor->LastImageFile().size() == entries + 1; }));
        const IO::WFile sticker = editor->LastImageFile().back();
        EXPECT_TRUE(sticker.IsSticker);
        EXPECT_EQ(sticker.OriginSources, input.OriginSources);
        const QImage result(sticker.FileFullPath());
        EXPECT_EQ(result.size(), keptBox->size()) << "the crop to the kept box";
        // A QColor made from a QRgb ignores its alpha, so the comparison is of the colour alone.
        EXPECT_EQ(QColor(result.pixel(result.width() / 2, result.height() / 2)).rgb(),
                  SubjectPicture().pixel(keptBox->center()))
            << "the photo itself inside the cut";

        ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return Uploads() > uploadsBefore; }, 5000));
        // Leaves time for a second upload to show up before they are counted. The exact count is
        // asked for only when the service accepts.
        Quorbel::Testing::PumpShell(100);
        if (!failing) {
            EXPECT_EQ(Uploads(), uploadsBefore + 1) << "uploaded once";
        }
        EXPECT_EQ(FormPart(service.Requests().back(), "is_public"), "0") << "as a private sticker";
    }
}

TEST_F(CutOutPageTest, TheHeadersButtonsDrawTheirIconsWithoutAnIconThemeAndEveryTextReads)
{
    // In force until the end of the test, so the icons have to draw from what the application
    // itself brings.
    const Quorbel::Testing::NoIconTheme noTheme;
    CutOutPage* page = OpenCutOut(Testing::WritePicture(SubjectPicture(), QStringLiteral("icons.png")));
    ASSERT_NE(page, nullptr);
    for (const QAbstractButton* button : std::initializer_list<const QAbstractButton*>{
             page->editor_close, page->DrawBtn, page->EraseBtn, page->DeleteBtn, page->InfoBtn, page->done1,
             page->editor_close1, page->done}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_TRUE(Quorbel::Testing::IconDraws(button->icon()));
    }
    // The contrast is measured once the page no longer has a graphics effect, which would change
    // the colours on screen.
    ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([page] { return !page->graphicsEffect(); }));
    EXPECT_EQ(Quorbel::Testing::UnreadableTexts(*page), std::vector<std::string>());
}

// Replaces a real cut by a filled block of known size and presses done, which gives the smallest
// boxes on both sides of the limit exactly.
TEST_F(CutOutPageTest, TheKeptBoxMustHoldFifteenPixels)
{
    struct Case {
        const char* name;
        QSize block;
        bool saved;
    };
    // The area decides: 3 * 5 = 15 is enough and 2 * 7 = 14 is not, though the latter is longer.
    for (const Case& c : {Case{"3 x 5 is saved", {3, 5}, true}, Case{"2 x 7 is refused", {2, 7}, false},
                          Case{"one pixel is refused", {1, 1}, false}}) {
        SCOPED_TRACE(c.name);
        messages.clear();
        questions = 0;
        CutOutPage* page = OpenCutOut(Testing::WritePicture(SubjectPicture(), QStringLiteral("small.png")));
        ASSERT_NE(page, nullptr);
        Hand{*page}.AroundTheSubject();
        ASSERT_TRUE(ApplySelection(*page));
        // The cut is replaced by a small block of kept pixels.
        const int w = int(page->LayerWidth());
        // Starts as zeros, four bytes per pixel. The block's top left corner is at (170, 150), and
        // red and alpha are both set, since paint is read from red and a cut from alpha.
        std::vector<uint8_t> mask(std::size_t(w) * int(page->LayerHeight()) * 4, 0);
        for (int y = 0; y < c.block.height(); ++y)
            for (int x = 0; x < c.block.width(); ++x) {
                const std::size_t i = std::size_t(150 + y) * w + 170 + x;
                mask[i * 4 + 2] = 255;
                mask[i * 4 + 3] = 255;
            }
        page->LoadMaskPixels(mask);
        page->done->click();
        if (c.saved) {
            ASSERT_TRUE(BackOnTheEditor());
            editor = Quorbel::Testing::ShownEditor();
            ASSERT_TRUE(Quorbel::Testing::PumpShellUntil(
                [&] { return editor->LastImageFile().back().IsSticker; }, 5000));
            EXPECT_EQ(QImage(editor->LastImageFile().back().FileFullPath()).size(), c.block);
            // After a save the page has been left; what follows is for the refused rows, where it
            // must stay.
            continue;
        }
        ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return !messages.isEmpty(); }, 5000));
        EXPECT_EQ(messages, QStringList{AppResources::msg_brush_area_to_keep()});
        EXPECT_EQ(Shown<CutOutPage>(), page) << "the page stays";
        EXPECT_TRUE(page->IsResultStage());
        EXPECT_TRUE(page->editor_close1->isEnabled()) << "the page can still be left";
        EXPECT_TRUE(page->editor_close->isEnabled());
        EXPECT_FALSE(page->AwaitState);
        // Comes back a little later than the buttons for leaving, which the lines above find
        // enabled at once.
        ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return page->done->isEnabled(); }, 2000));
        // Back to the strokes, then out after the question.
        page->editor_close1->click();
        ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return !page->IsResultStage(); }, 2000));
        // Going from the result to the strokes loses nothing and asks nothing; leaving the page
        // with strokes on it, just below, does ask.
        EXPECT_EQ(questions, 0);
        page->editor_close->click();
        ASSERT_TRUE(BackOnTheEditor());
        EXPECT_EQ(questions, 1);
    }
}

// Follows one page from strokes to result, back, to the result again without painting, back once
// more and out. It checks that the mask, brush and view belong to the stage shown and that an
// unchanged mask is not refined twice.
TEST_F(CutOutPageTest, BackFromTheResultRestoresTheStrokesAndTheNextBackAsks)
{
    CutOutPage* page = OpenCutOut(Testing::WritePicture(SubjectPicture(), QStringLiteral("back.png")));
    ASSERT_NE(page, nullptr);
    // The brush starts 30 view pixels wide, hard, at full opacity.
    const double s = page->Scale();
    // The width is held in layer pixels: 30 on screen is 15 in the layer at a scale of 2.
    EXPECT_FLOAT_EQ(page->BrushInfo().BrushWidth, float(30 / s));
    EXPECT_FLOAT_EQ(page->BrushInfo().BrushHardness, 0);
    EXPECT_FLOAT_EQ(page->BrushInfo().BrushOpacity, 1);
    EXPECT_FLOAT_EQ(page->MaskLayer()->Alpha(), 0.6f);
    EXPECT_FALSE(page->BrushControl->HardnessSlider->isVisibleTo(page->BrushControl));

    // What the refinement starts from (the photo is within the budget, so at
    // layer size): the strokes and the lines joining them. The refinement
    // begins as a stroke ends; the cut takes the last one's.
    std::vector<uint8_t> beforeCut;
    // Copies the mask it is given and then calls the real engine, so the cut is a real one. Each
    // refinement overwrites the copy, which therefore ends as the mask of the last.
    CutOutPage::RefineWith = [&](std::span<const uint8_t> bgra, std::span<const uint8_t> paint, int32_t w,
                                 int32_t h, int32_t brush) {
        beforeCut.assign(paint.begin(), paint.end());
        return CutOutEngine().Refine(bgra, paint, w, h, brush);
    };
    Hand{*page}.AroundTheSubject();
    const std::vector<uint8_t> painted = page->MaskPixels();
    ASSERT_TRUE(ApplySelection(*page));
    ASSERT_TRUE(page->IsResultStage());
    // From the result on the edge is softer.
    EXPECT_DOUBLE_EQ(page->Hardness(), 90);
    // The result stage has its own zoom, so the width is checked against BrushZoom and no longer
    // against the first scale.
    EXPECT_FLOAT_EQ(page->BrushInfo().BrushWidth, float(30 / page->BrushZoom()));
    // Hardness 90 leaves a tenth of the radius soft: 0.1 * 15 / 2 = 0.75 for a width of 15.
    EXPECT_NEAR(page->BrushInfo().BrushHardness, 0.1 * page->BrushInfo().BrushWidth / 2, 1e-4);
    EXPECT_TRUE(page->BrushControl->HardnessSlider->isVisibleTo(page->BrushControl));

    // The mask toggle shows the mask over the photo, and the cut again.
    page->MuteBtn->click();
    EXPECT_EQ(page->MaskLayer()->BlendMode(), LumetraC::BlendModes::Normal);
    EXPECT_FLOAT_EQ(page->MaskLayer()->Alpha(), 0.6f);
    page->MuteBtn->click();
    EXPECT_EQ(page->MaskLayer()->BlendMode(), LumetraC::BlendModes::CutImage);
    EXPECT_FLOAT_EQ(page->MaskLayer()->Alpha(), 1);

    page->editor_close1->click();
    ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return !page->IsResultStage(); }, 2000));
    EXPECT_EQ(questions, 0);
    const std::vector<uint8_t> restored = page->MaskPixels();
    // The engine's mask has one byte per pixel and the page's four, so equal counts mean that both
    // are at layer size.
    ASSERT_EQ(beforeCut.size(), restored.size() / 4);
    int lost = 0, differ = 0;
    for (std::size_t i = 0; i < beforeCut.size(); ++i) {
        // lost are painted pixels missing after going back; differ are pixels where the mask shown
        // is not the one the engine was given. The painted mask lacks the joining lines, so it is
        // compared in one direction only.
        lost += Kept(painted, i, true) && !Kept(restored, i, true);
        differ += Kept(restored, i, true) != (beforeCut[i] != 0);
    }
    EXPECT_EQ(lost, 0) << "the strokes as painted, before the refinement";
    EXPECT_EQ(differ, 0) << "with the lines that closed them";
    EXPECT_EQ(page->MaskLayer()->BlendMode(), LumetraC::BlendModes::Normal);
    EXPECT_DOUBLE_EQ(page->Hardness(), 100);
    // Back at the fit of the area as it is now laid out.
    Quorbel::Testing::PumpShell();
    EXPECT_DOUBLE_EQ(page->swapChainTransform.ScaleX, page->Scale());
    EXPECT_FLOAT_EQ(page->BrushZoom(), float(page->Scale()));
    EXPECT_FLOAT_EQ(page->BrushInfo().BrushWidth, float(30 / page->BrushZoom()));

    // Again without painting: no new refinement, the previous cut comes back.
    int refinements = 0;
    // Replaces the recording hook by one that counts. The mask has not changed since the last cut,
    // so it must not be called at all.
    CutOutPage::RefineWith = [&](std::span<const uint8_t>, std::span<const uint8_t> paint, int32_t, int32_t,
                                 int32_t) {
        ++refinements;
        return std::vector<uint8_t>(paint.begin(), paint.end());
    };
    // Called on the spot, so clicking and reading yield one const value. ASSERT cannot be used in
    // a lambda that returns a value, hence EXPECT.
    const std::vector<uint8_t> cut = [&] {
        EXPECT_TRUE(ApplySelection(*page));
        return page->MaskPixels();
    }();
    EXPECT_EQ(refinements, 0);
    EXPECT_TRUE(page->IsResultStage());
    // The stored cut has come back and not the mask as it was painted.
    EXPECT_NE(cut, painted);

    page->editor_close1->click();
    ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return !page->IsResultStage(); }, 2000));
    page->editor_close->click();
    ASSERT_TRUE(BackOnTheEditor());
    EXPECT_EQ(questions, 1) << "the strokes are a change";
}

TEST_F(CutOutPageTest, TheEngineWorksOnTheReducedPhotoWithTheBrushInItsPixels)
{
    // 1600 x 1200 is more than the engine's budget of 1024 x 1024 pixels.
    QImage large = SubjectPicture().scaled(1600, 1200);
    CutOutPage* page = OpenCutOut(Testing::WritePicture(large, QStringLiteral("large.png")));
    ASSERT_NE(page, nullptr);
    // A size moved on the panel is the brush's width on screen.
    page->BrushControl->SetSlidersValue(100, 100, 43);
    EXPECT_DOUBLE_EQ(page->BrushControl->Size(), 50);
    EXPECT_FLOAT_EQ(page->BrushInfo().BrushWidth, float(50 / page->BrushZoom()));
    page->BrushControl->SetSlidersValue(100, 100, 23);
    ASSERT_FLOAT_EQ(page->BrushInfo().BrushWidth, float(30 / page->BrushZoom()));

    QSize seen;
    int brush = 0;
    // Records the photo's size and the brush in the engine's terms. Returning the paint unchanged
    // is enough for the page to reach its result.
    CutOutPage::RefineWith = [&](std::span<const uint8_t> bgra, std::span<const uint8_t> paint, int32_t w,
                                 int32_t h, int32_t brushSize) {
        seen = QSize(w, h);
        brush = brushSize;
        EXPECT_EQ(bgra.size(), paint.size() * 4);
        return std::vector<uint8_t>(paint.begin(), paint.end());
    };
    const Hand hand{*page};
    // The subject's outline at four times its coordinates, as (140, 100) becomes (560, 400), with
    // gaps of about 14 and 12 pixels at the corners.
    hand.Stroke({{560, 400}, {1040, 400}, {1040, 800}});
    hand.Stroke({{1048, 812}, {560, 800}, {560, 412}});
    // Read before the click, since the result stage zooms onto the painted box and the brush was
    // handed over at the earlier zoom.
    const double zoom = page->BrushZoom();
    ASSERT_TRUE(ApplySelection(*page));
    // 1600 * 1200 = 1920000 pixels against a budget of 1048576 gives a factor of sqrt(0.546) =
    // 0.739, hence 1182 x 886 with the fractions dropped.
    EXPECT_EQ(seen, QSize(1182, 886));
    // At a zoom of 0.5 the brush would be 60 layer pixels wide, and 60 * 1182 / 1600 = 44.3 in the
    // reduced photo. The tolerance of 1 covers the whole number that the engine is given.
    EXPECT_NEAR(brush, 30 / zoom * 1182 / 1600, 1) << "the on-screen brush in the reduced photo's pixels";
    EXPECT_TRUE(page->IsResultStage());
}

// FNV-1a over the bytes: a result's pixels in one number.
std::uint64_t Fingerprint(const uchar* bytes, std::size_t length)
{
    // The multiplication wraps modulo 2^64, which unsigned arithmetic defines and the hash needs.
    // As it follows each xor, the order of the bytes counts too.
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < length; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// The panel's frame when the page's busy overlay hides: what the user sees
// the moment it has gone.
class FrameWhenTheOverlayGoes : public QObject {
public:
    // Watches while it lives (an event filter leaves its object's list as it
    // is deleted); it must not outlive the page.
    explicit FrameWhenTheOverlayGoes(CutOutPage& page) : page(page) { page.loadinggrid->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The frame is copied while the Hide event is still being delivered, before the click's
        // wait can go on. Without such an event it stays null, which the test asserts against.
        if (event->type() == QEvent::Hide)
            frame = page.SwapChain->CurrentFrame();
        // Passes the event on, so that the overlay really hides.
        return false;
    }
    CutOutPage& page;
    QImage frame;
};

TEST_F(CutOutPageTest, TheCutOfAKnownSceneKeepsItsPixels)
{
    // The refined mask and the frame shown after "Cut out", at the engine's
    // test seed, as the page made them before the steps between the click
    // and the drawn result were made quicker: a change of those steps must
    // leave both as they were. On the photo the engine works on as it is,
    // and on one it reduces first.
    struct Case {
        const char* what;
        int scale;
        std::uint64_t mask;
        std::uint64_t frame;
    };
    // Scale 1 keeps the photo at 400 x 300, within the engine's budget; scale 4 makes it 1600 x
    // 1200, which is reduced first. The fingerprints hold for just these strokes and this seed.
    for (const Case& c : {Case{"as it is", 1, 0x3f0b09ebfd695c13, 0x60a16ffda7c3daa9},
                          Case{"reduced", 4, 0x8c14050998520b9d, 0xbc51b348b070e4f5}}) {
        SCOPED_TRACE(c.what);
        const QImage picture = SubjectPicture().scaled(400 * c.scale, 300 * c.scale);
        CutOutPage* page = OpenCutOut(Testing::WritePicture(picture, QStringLiteral("known.png")));
        ASSERT_NE(page, nullptr);
        const Hand hand{*page};
        // The strokes are written in the coordinates of the small picture and enlarged with it, so
        // both cases trace the same outline.
        const auto at = [&](double x, double y) { return QPointF(x * c.scale, y * c.scale); };
        hand.Stroke({at(140, 100), at(260, 100), at(260, 200)});
        hand.Stroke({at(262, 203), at(140, 200), at(140, 103)});
        QImage frame;
        {
            // Lives in this block alone, so the filter is gone before the page is left further
            // down; the frame is handed out first.
            const FrameWhenTheOverlayGoes seen(*page);
            ASSERT_TRUE(ApplySelection(*page));
            frame = seen.frame;
        }
        ASSERT_TRUE(page->IsResultStage());
        const std::vector<uint8_t> mask = page->MaskPixels();
        EXPECT_EQ(Fingerprint(mask.data(), mask.size()), c.mask);
        // The cut is drawn before the overlay goes, not at a later frame.
        ASSERT_FALSE(frame.isNull());
        EXPECT_EQ(Fingerprint(frame.constBits(), std::size_t(frame.sizeInBytes())), c.frame);
        page->done->click();
        ASSERT_TRUE(BackOnTheEditor());
    }
}

TEST_F(CutOutPageTest, CutOutTakesTheRefinementBegunWhenTheLastStrokeEnded)
{
    struct Case {
        const char* name;
        bool strokesWhileRefining;
        int refinements;
    };
    // The second row expects 2 for three strokes: the first is being refined when the others end,
    // the second is replaced while it waits, and the third is refined.
    for (const Case& c : {Case{"one stroke, then Cut out", false, 1},
                          Case{"two more strokes while the first is refined", true, 2}}) {
        SCOPED_TRACE(c.name);
        RecordingRefiner refiner;
        CutOutPage::RefineWith = refiner.Hook();
        CutOutPage* page = OpenCutOut(Testing::WritePicture(SubjectPicture(), QStringLiteral("ahead.png")));
        ASSERT_NE(page, nullptr);
        const Hand hand{*page};
        // Set before the stroke, so the refinement that it starts is caught and still running when
        // the next strokes are painted.
        refiner.hold = c.strokesWhileRefining;
        hand.Stroke({{140, 100}, {260, 100}, {260, 200}});
        if (c.strokesWhileRefining) {
            ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return refiner.Begun() == 1; }, 5000))
                << "begun when the stroke ended";
            // The engine's call cannot be stopped: the second stroke waits,
            // the third takes its place.
            hand.Stroke({{262, 203}, {140, 200}});
            hand.Stroke({{140, 198}, {140, 103}});
            refiner.hold = false;
        } else {
            ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return refiner.ended == 1; }, 5000))
                << "refined before the click";
        }
        // Returns once the page is idle, so a refinement that the click had to wait for has ended
        // before the counts are checked.
        ASSERT_TRUE(ApplySelection(*page));
        ASSERT_TRUE(page->IsResultStage());
        EXPECT_EQ(refiner.ended, c.refinements) << "none for the click, none for a stroke superseded";
        EXPECT_EQ(refiner.CutDiffersFromTheLast(page->MaskPixels()), 0) << "the cut is the newest refinement";
        ExpectTheLastRefinedWasTheMaskAtTheClick(*page, refiner);
    }
}

TEST_F(CutOutPageTest, TheStrokesClosedAheadAreClosedAsCutOutClosesThemItself)
{
    // "Cut out" takes the mask the refinement begun ahead closed, without
    // closing the strokes again: that mask must be the one the page draws
    // when it closes them itself, after an early refinement that failed.
    // Two strokes whose ends do not meet, so that closing lines are drawn.
    std::vector<std::vector<uint8_t>> refined;
    // One entry per pass in both lists: index 0 for strokes closed ahead, index 1 for strokes
    // closed by the click.
    std::vector<std::vector<uint8_t>> shownAfterBack;
    for (const bool earlyFails : {false, true}) {
        SCOPED_TRACE(earlyFails ? "closed by the click" : "closed ahead");
        RecordingRefiner refiner;
        // Every refinement begun ahead fails while told to.
        std::atomic<bool> failing{earlyFails};
        // Counts the refused calls as well, which the recorder never sees.
        std::atomic<int> calls{0};
        const CutOutPage::Refiner record = refiner.Hook();
        CutOutPage::RefineWith = [&](std::span<const uint8_t> bgra, std::span<const uint8_t> paint, int32_t w,
                                     int32_t h, int32_t brush) {
            ++calls;
            // Refused after being counted but before being recorded, so the recorder's last mask
            // in the failing pass is the one from the click.
            if (failing)
                throw std::runtime_error("refused");
            return record(bgra, paint, w, h, brush);
        };
        CutOutPage* page =
            OpenCutOut(Testing::WritePicture(SubjectPicture().scaled(800, 600), QStringLiteral("closing.png")));
        ASSERT_NE(page, nullptr);
        const Hand hand{*page};
        hand.Stroke({{280, 200}, {520, 200}, {520, 400}});
        ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return calls == 1; }, 5000));
        hand.Stroke({{524, 406}, {280, 400}, {280, 220}});
        // In the failing pass nothing reaches the recorder, so the number of calls has to do; in
        // the other the second refinement must have ended.
        ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return calls == 2 && (failing || refiner.ended == 2); },
                                                     5000))
            << "both strokes refined ahead";
        // Lets the page take up the result or the failure. Cleared sooner, the flag could let an
        // early refinement through and leave the click nothing to refine.
        Quorbel::Testing::PumpShell(50);
        failing = false;
        ASSERT_TRUE(ApplySelection(*page));
        ASSERT_TRUE(page->IsResultStage());
        // Both strokes are refined ahead, which makes 2 calls. When these failed, the click adds
        // its own, and 3 - 0 = 3.
        EXPECT_EQ(calls, 3 - int(!earlyFails)) << (earlyFails ? "one for the click" : "none for the click");
        {
            const std::lock_guard guard(refiner.lock);
            ASSERT_FALSE(refiner.paints.empty());
            refined.push_back(refiner.paints.back());
        }
        page->editor_close1->click();
        ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return !page->IsResultStage(); }, 2000));
        shownAfterBack.push_back(page->MaskPixels());
        page->editor_close->click();
        ASSERT_TRUE(BackOnTheEditor());
        // The hook refers to the recorder and the counters of this pass, which are destroyed at
        // its end.
        CutOutPage::RefineWith = nullptr;
    }
    ASSERT_EQ(refined.size(), 2u);
    EXPECT_TRUE(refined[0] == refined[1]) << "the engine is given the same mask";
    EXPECT_TRUE(shownAfterBack[0] == shownAfterBack[1]) << "back shows the same closed strokes";
}

TEST_F(CutOutPageTest, CutOutRefinesAgainWhenWhatItRefinesChangedWithoutTheStrokes)
{
    struct Case {
        const char* name;
        // Alters what the engine would be given without adding a stroke; the refinement begun
        // ahead is then out of date.
        std::function<void(CutOutPage&)> change;
    };
    const Case cases[] = {
        {"zoomed: the brush is narrower in the photo's pixels",
         [](CutOutPage& page) {
             // Ten notches of 1.04 make about 1.48 times the fit, below the stop at 2.5. A brush
             // of 15 layer pixels shrinks to about 10, enough to change the whole number handed to
             // the engine.
             for (int i = 0; i < 10; ++i)
                 Hand{page}.Wheel(120, Qt::ControlModifier);
         }},
        {"the mask replaced",
         [](CutOutPage& page) {
             const int w = int(page.LayerWidth());
             // A filled block of 80 x 60 pixels in place of the painted line, while the page's
             // list of strokes is left alone.
             std::vector<uint8_t> mask(std::size_t(w) * int(page.LayerHeight()) * 4, 0);
             for (int y = 120; y < 180; ++y)
                 for (int x = 160; x < 240; ++x) {
                     mask[(std::size_t(y) * w + x) * 4 + 2] = 255;
                     mask[(std::size_t(y) * w + x) * 4 + 3] = 255;
                 }
             page.LoadMaskPixels(mask);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingRefiner refiner;
        CutOutPage::RefineWith = refiner.Hook();
        CutOutPage* page = OpenCutOut(Testing::WritePicture(SubjectPicture(), QStringLiteral("changed.png")));
        ASSERT_NE(page, nullptr);
        // One straight stroke: nothing to close, so a zoom changes only the
        // brush the engine is given.
        Hand{*page}.Stroke({{140, 150}, {260, 150}});
        // The early refinement has to be over and taken up before the change, so that the second
        // one can be put down to the change alone.
        ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return refiner.ended == 1; }, 5000));
        Quorbel::Testing::PumpShell(50);
        c.change(*page);
        // Truncated to a whole number: a zoom of 2.96 gives int(10.1) = 10. It is read after the
        // change and before the click, as the result stage zooms again.
        const int brush = int(30 / page->BrushZoom());
        ASSERT_TRUE(ApplySelection(*page));
        EXPECT_EQ(refiner.ended, 2) << "refined again for the click";
        EXPECT_EQ(refiner.brushes.back(), brush);
        EXPECT_EQ(refiner.CutDiffersFromTheLast(page->MaskPixels()), 0);
        ExpectTheLastRefinedWasTheMaskAtTheClick(*page, refiner);
    }
}

TEST_F(CutOutPageTest, LeavingWhileAStrokeIsRefinedLeavesTheRefinementToEndAlone)
{
    RecordingRefiner refiner;
    CutOutPage::RefineWith = refiner.Hook();
    // Holds the first stroke's refinement, so the second stroke's has to wait behind it while the
    // page is left.
    refiner.hold = true;
    CutOutPage* page = OpenCutOut(Testing::WritePicture(SubjectPicture(), QStringLiteral("leave.png")));
    ASSERT_NE(page, nullptr);
    Hand{*page}.AroundTheSubject();
    ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return refiner.Begun() == 1; }, 5000));
    // Turns null when the page is deleted, so the test can see it go without touching it.
    const QPointer<CutOutPage> left = page;
    page->editor_close->click();
    ASSERT_TRUE(BackOnTheEditor());
    ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return !left; }, 5000)) << "the page is gone";
    // Released once the page is gone, so the call ends with no page left to take its result.
    // Waiting for that end also keeps the recorder alive for as long as it is used.
    refiner.hold = false;
    ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return refiner.ended == 1; }, 5000));
    // Gives the waiting refinement a chance to begin after all, and a message a chance to appear.
    Quorbel::Testing::PumpShell(100);
    EXPECT_EQ(refiner.Begun(), 1u) << "the second stroke's refinement went with the page";
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CutOutPageTest, CloseAsksOnlyAfterAStroke)
{
    for (const bool stroke : {false, true}) {
        SCOPED_TRACE(stroke ? "after a stroke" : "untouched");
        questions = 0;
        CutOutPage* page = OpenCutOut(Testing::WritePicture(SubjectPicture(), QStringLiteral("close.png")));
        ASSERT_NE(page, nullptr);
        // Copied while the page is open, for comparison with the list of the editor that is shown
        // afterwards.
        const std::size_t entries = entriesAtOpen;
        if (stroke)
            Hand{*page}.Stroke({{50, 50}, {90, 70}});
        page->editor_close->click();
        ASSERT_TRUE(BackOnTheEditor());
        EXPECT_EQ(questions, stroke ? 1 : 0);
        EXPECT_EQ(Quorbel::Testing::ShownEditor()->LastImageFile().size(), entries) << "no new picture";
    }
}

TEST_F(CutOutPageTest, AStraightDragPaintsAndCountsAsAChange)
{
    // A drag along one axis paints like any other: skipping its points left a straight stroke with nothing to cut by.
    CutOutPage* page = OpenCutOut(Testing::WritePicture(SubjectPicture(), QStringLiteral("straight.png")));
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->done1->isEnabled());
    Hand hand{*page};
    hand.Stroke({{40, 40}, {160, 40}});
    // One stroke keeps y fixed and the other x, so each axis is covered by itself.
    hand.Stroke({{300, 40}, {300, 200}});
    EXPECT_TRUE(page->done1->isEnabled());
    const std::vector<uint8_t> mask = page->MaskPixels();
    const int w = int(page->LayerWidth());
    // A point in the middle of each stroke. Offset 2 is red, where 3 or more counts as painted.
    for (const QPoint p : {QPoint(100, 40), QPoint(300, 120)})
        EXPECT_GE(mask[(std::size_t(p.y()) * w + p.x()) * 4 + 2], 3) << p.x() << "," << p.y();
    // The box spans the points of the strokes and does not add the brush's width: (40, 40) is
    // where the first begins and (300, 200) where the second ends.
    EXPECT_EQ(page->PaintedBox(), QRectF(QPointF(40, 40), QPointF(300, 200)));

    // Delete throws the strokes away.
    page->DeleteBtn->click();
    EXPECT_FALSE(page->done1->isEnabled());
    EXPECT_TRUE(page->Strokes().IsEmpty());
    const std::vector<uint8_t> cleared = page->MaskPixels();
    EXPECT_TRUE(std::all_of(cleared.begin(), cleared.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(CutOutPageTest, CtrlWheelZoomsTheOneViewAndTheBrushKeepsItsSizeOnScreen)
{
    CutOutPage* page = OpenCutOut(Testing::WritePicture(SubjectPicture(), QStringLiteral("wheel.png")));
    ASSERT_NE(page, nullptr);
    Hand hand{*page};
    const double s = page->Scale();
    // Width in layer pixels times the view's scale is the width the user sees. It must stay at 30
    // through each zoom.
    const auto onScreen = [&] { return page->BrushInfo().BrushWidth * page->swapChainTransform.ScaleX; };
    ASSERT_NEAR(onScreen(), 30, 1e-4);

    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier),
                                                  Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
        hand.Wheel(120, modifiers);
        EXPECT_DOUBLE_EQ(page->swapChainTransform.ScaleX, s) << "only Ctrl alone zooms";
    }
    hand.Wheel(120, Qt::ControlModifier);
    // One notch multiplies the scale by 1.04.
    EXPECT_NEAR(page->swapChainTransform.ScaleX, s * 1.04, 1e-9);
    EXPECT_NEAR(page->BrushZoom(), s * 1.04, 1e-6);
    EXPECT_NEAR(onScreen(), 30, 1e-3);
    for (int i = 0; i < 60; ++i)
        hand.Wheel(120, Qt::ControlModifier);
    // 61 notches would make about 10.9 times the fit; the zoom stops at exactly 2.5 times.
    EXPECT_NEAR(page->swapChainTransform.ScaleX, s * 2.5, 1e-9);
    EXPECT_NEAR(onScreen(), 30, 1e-3);

    // A stroke at the zoom lands where the pointer was.
    hand.Stroke({{200, 150}, {210, 160}});
    const std::vector<uint8_t> mask = page->MaskPixels();
    // (205, 155) is the middle of the stroke. It is painted only if the pointer is mapped back at
    // the new zoom.
    EXPECT_GE(mask[(std::size_t(155) * int(page->LayerWidth()) + 205) * 4 + 2], 3);
}

TEST_F(CutOutPageTest, APinchZoomsTheOneViewWithinItsStopsAndTheBrushFollows)
{
    CutOutPage* page = OpenCutOut(Testing::WritePicture(SubjectPicture(), QStringLiteral("pinch.png")));
    ASSERT_NE(page, nullptr);
    const double s = page->Scale();
    QWidget* viewport = page->SwpAreaGrid->viewport();
    const QPointF centre(viewport->width() / 2.0, viewport->height() / 2.0);
    std::uint32_t frame = 100;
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
    // This finger stays 50 to the left of the centre and the other starts 50 to its right, so the
    // distance begins at 100.
    const QPointF still = centre - QPointF(50, 0);
    auto first = finger(2, still);
    auto second = finger(3, centre + QPointF(50, 0));
    page->SwapChain_PointerPressed(first);
    page->SwapChain_PointerPressed(second);
    double distance = 100;
    // Takes the new distance from the resting finger, not an addition to the last: 200 after 100
    // is a doubling.
    const auto spreadTo = [&](double d) {
        ++frame;
        distance = d;
        auto moved = finger(3, still + QPointF(d, 0));
        moved.StillPoints.push_back(finger(2, still).Pointer);
        page->SwapChain_PointerMoved(moved);
    };
    const auto onScreen = [&] { return page->BrushInfo().BrushWidth * page->swapChainTransform.ScaleX; };

    spreadTo(200);
    EXPECT_NEAR(page->swapChainTransform.ScaleX, 2 * s, 1e-9) << "the fingers twice as far apart";
    EXPECT_NEAR(page->BrushInfo().BrushWidth, 30 / (2 * s), 1e-4) << "the brush halves";
    EXPECT_NEAR(onScreen(), 30, 1e-3);
    EXPECT_TRUE(page->MaskLayer()->Brushes().empty()) << "two fingers paint nothing";
    // Past 2.5 x the fit the step that crosses is still taken, then no more.
    spreadTo(300);
    // From 200 to 300 the scale grows by 1.5, from 2 to 3 times the fit. The step began below the
    // stop at 2.5 and is taken in full; the next begins above it and changes nothing.
    const double crossed = page->swapChainTransform.ScaleX;
    EXPECT_NEAR(crossed, 3 * s, 1e-9);
    spreadTo(400);
    EXPECT_NEAR(page->swapChainTransform.ScaleX, crossed, 1e-9);
    // Closing still works, down to the stop below 0.5 x the fit.
    for (const double d : {200.0, 100.0, 50.0, 25.0, 12.0, 6.0})
        spreadTo(d);
    EXPECT_LT(page->swapChainTransform.ScaleX, 0.5 * s);
    // A step that begins at 0.5 x the fit or more and halves the scale ends at 0.25 x or more. 0.5
    // / 2.01 = 0.249 leaves a little room below that for rounding.
    EXPECT_GT(page->swapChainTransform.ScaleX, 0.5 * s / 2.01) << "the step that crosses, no further";
    EXPECT_NEAR(onScreen(), 30, 1e-3);
    EXPECT_FLOAT_EQ(page->BrushZoom(), float(page->swapChainTransform.ScaleX));
}

TEST_F(CutOutPageTest, AFailedRefinementTellsTheUserAndLeavesThePageUsable)
{
    CutOutPage* page = OpenCutOut(Testing::WritePicture(SubjectPicture(), QStringLiteral("refine.png")));
    ASSERT_NE(page, nullptr);
    // Atomic because the engine's call runs while the test is pumping and reading the count.
    std::atomic<int> refusals{0};
    CutOutPage::RefineWith = [&](std::span<const uint8_t>, std::span<const uint8_t>, int32_t, int32_t,
                                 int32_t) -> std::vector<uint8_t> {
        ++refusals;
        throw std::runtime_error("refused");
    };
    Hand{*page}.AroundTheSubject();
    ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return refusals > 0; }, 5000));
    // Leaves time for a message to appear, so that the check for none means something.
    Quorbel::Testing::PumpShell(50);
    EXPECT_TRUE(messages.isEmpty()) << "a refinement begun ahead fails silently";
    // True here means that the page is idle again; that no cut was made is checked by the stage
    // below.
    ASSERT_TRUE(ApplySelection(*page));
    EXPECT_FALSE(page->IsBusy()) << "the overlay is gone";
    EXPECT_FALSE(page->IsResultStage());
    EXPECT_EQ(messages.size(), 1) << "the click refines again and tells";
    // The page still answers: back asks about the strokes and leaves.
    page->editor_close->click();
    ASSERT_TRUE(BackOnTheEditor());
    EXPECT_EQ(questions, 1);
}

TEST_F(CutOutPageTest, CutOutWaitsForTheReducedPhotoAndStaysOffWhenItFails)
{
    struct Case {
        const char* name;
        bool fails;
    };
    for (const Case& c : {Case{"the reduction ends late", false}, Case{"the reduction fails", true}}) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Holds back the reduction until the strokes are painted and the button has been checked.
        std::atomic<bool> release{false};
        CutOutPage::ReduceWith = [&](std::shared_ptr<Effects::MyImage> photo, int64_t) {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (c.fails)
                throw std::runtime_error("no memory");
            // Handing the photo back as it is will do: at 400 x 300 it is within the engine's
            // budget.
            return photo;
        };
        // Opened step by step, since OpenCutOut waits for the reduced photo, which is held back
        // here until later.
        editor = OpenEditor(Testing::WritePicture(SubjectPicture(), QStringLiteral("reduce.png")));
        ASSERT_NE(editor, nullptr);
        ToolButton(*editor, "CutOutButton")->click();
        CutOutPage* page = nullptr;
        ASSERT_TRUE(Quorbel::Testing::PumpShellUntil(
            [&] {
                page = Shown<CutOutPage>();
                return page && page->IsReady();
            },
            5000));
        Quorbel::Testing::PumpShell();
        page->infoGrid->hide();
        Hand{*page}.AroundTheSubject();
        // Painting alone does not enable the button; the reduced photo has to be there as well.
        EXPECT_FALSE(page->done1->isEnabled()) << "nothing to cut on yet";
        release = true;
        if (c.fails) {
            ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return !messages.isEmpty(); }, 5000));
            EXPECT_FALSE(page->done1->isEnabled());
            Hand{*page}.Stroke({{20, 20}, {60, 60}});
            EXPECT_FALSE(page->done1->isEnabled()) << "a later stroke does not enable it either";
        } else {
            ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return page->done1->isEnabled(); }, 5000));
            EXPECT_TRUE(messages.isEmpty());
        }
        page->editor_close->click();
        ASSERT_TRUE(BackOnTheEditor());
    }
}

TEST_F(CutOutPageTest, AnUnreadablePictureIsToldAndTheEditorComesBack)
{
    // Gives the frame an editor to come back to when the page gives up.
    ASSERT_NE(OpenEditor(Testing::WritePicture(SubjectPicture(), QStringLiteral("good.png"))), nullptr);
    IO::WFile broken(QStringLiteral("Temp/broken.png"));
    {
        // Named as a picture but holding plain text, so that it exists and yet cannot be decoded.
        // It is closed at the end of the block, before the page opens it.
        QFile file(broken.FileFullPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    // Navigates by name with the file and a pipe, so that the page itself meets the broken file
    // and not the editor.
    Frame().Navigate(QStringLiteral("CutOutPage"),
                     QVariantMap{{"SourceImageFile", EditorComponent::FileToParameter(broken)},
                                 {"DestinationPipe", QStringLiteral("cut-out test pipe")}});
    ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return !messages.isEmpty(); }, 5000));
    EXPECT_TRUE(BackOnTheEditor());
}

TEST_F(CutOutPageTest, TheSideBannersShowOnlyInWindowsWiderThan1344)
{
    editor = OpenEditor(Testing::WritePicture(SubjectPicture(), QStringLiteral("ads.png")));
    ASSERT_NE(editor, nullptr);
    ToolButton(*editor, "CutOutButton")->click();
    CutOutPage* page = nullptr;
    // Waits until the page is shown and not until it is ready, and keeps the pointer from the last
    // poll.
    ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return (page = Shown<CutOutPage>()) != nullptr; }, 5000));
    Quorbel::Testing::ExpectSideBannersFollowTheWindow(*page);
}

TEST_F(CutOutPageTest, TheHelpOpensByItselfOnlyTheFirstTime)
{
    for (const char* picture : {"ms-appx:///Assets/cutout_img.jpg", "ms-appx:///Assets/cutout_help.png"})
        Quorbel::Testing::ExpectPackagedFile(QString::fromLatin1(picture));
    const QString flag = IO::StorageFolders::LocalFolder().Path() + QStringLiteral("/cutOutInfo.text");
    // The file marks the help as already seen. Removed here, it makes the first pass a true first
    // opening; the page writes it again, and so the second pass finds it.
    QFile::remove(flag);
    editor = OpenEditor(Testing::WritePicture(SubjectPicture(), QStringLiteral("help.png")));
    ASSERT_NE(editor, nullptr);
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first opening" : "second opening");
        // Fetched anew in each pass, as the editor shown after a tool page need not be the same
        // object.
        editor = Quorbel::Testing::ShownEditor();
        ASSERT_NE(editor, nullptr);
        ToolButton(*editor, "CutOutButton")->click();
        CutOutPage* page = nullptr;
        ASSERT_TRUE(Quorbel::Testing::PumpShellUntil(
            [&] {
                page = Shown<CutOutPage>();
                return page && page->IsReady();
            },
            5000));
        Quorbel::Testing::PumpShell();
        EXPECT_EQ(page->infoGrid->isVisible(), first);
        EXPECT_TRUE(QFile::exists(flag)) << "in the test's own local folder";
        // The help shows the packaged still and plays the packaged strip.
        EXPECT_FALSE(page->ImageInfo->pixmap().isNull());
        // Kept as the frame to compare with: the animation is proven by any later frame that
        // differs from it.
        const QImage shown = page->ImageGif->pixmap().toImage();
        ASSERT_FALSE(shown.isNull());
        EXPECT_TRUE(Quorbel::Testing::PumpShellUntil(
            [&] { return page->ImageGif->pixmap().toImage() != shown; }, 3000))
            << "the animation moves on";
        // A tap closes the help; the button opens it again.
        page->InfoBtn->click();
        EXPECT_TRUE(page->infoGrid->isVisible());
        // A gesture of a single point is a tap.
        Quorbel::Testing::MouseGesture(page->infoGrid, {QPointF(10, 10)});
        EXPECT_FALSE(page->infoGrid->isVisible());
        page->editor_close->click();
        ASSERT_TRUE(BackOnTheEditor());
    }
}

} // namespace
} // namespace Quorbel::Editor
