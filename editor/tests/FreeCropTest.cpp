/*
 * Drives the free-crop tool page through synthetic mouse, wheel, slider and touch input and checks
 * the mask, the zoom, the messages, the result pipe and the uploads. Tests of the page open it
 * with OpenTool or through the editor, paint with Stroke and read the paint back with Painted, in
 * picture pixels. Sizes and waits matter: a test fixes the work area and pumps the event loop
 * before it computes positions from it. The cutting rule itself is tested on plain images, without
 * a page. Refusals, messages and upload counts come from state shared through the fixture and are
 * compared within a test.
 */
#include "editor/tests/support/CropToolFixture.h"
#include "editor/tests/support/SliderHandle.h"
#include "editor/toolpages/FreeCropCut.h"

#include "controls/panels/SlidingOptionsPanel.h"

#include "controls/sliders/SliderControl.h"
#include "core/files/TempStream.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/Slider.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QPointingDevice>
#include <QTest>

#include <memory>

namespace Quorbel::Editor {
namespace {

using Quorbel::Testing::PumpShellUntil;
using Testing::Mouse;
using Testing::Sample;
using Testing::WritePicture;

// A stroke through the given points of the work area, drawn at once.
void Stroke(FreeCrop& tool, const QList<QPointF>& points)
{
    // The list must hold at least one point, since first() and last() need one. With a single
    // point, press and release fall on the same spot and leave a dot as wide as the brush.
    Mouse(tool.SwpAreaGrid, QEvent::MouseButtonPress, points.first(), Qt::LeftButton);
    for (const QPointF& point : points.mid(1))
        Mouse(tool.SwpAreaGrid, QEvent::MouseMove, point, Qt::LeftButton);
    Mouse(tool.SwpAreaGrid, QEvent::MouseButtonRelease, points.last(), Qt::NoButton);
    // Calls the frame handler directly, so callers can read the mask right after Stroke returns,
    // without pumping the event loop for a frame.
    tool.CompositionTarget_Rendering();
}

// The box of the painted mask pixels.
QRect Painted(const FreeCrop& tool)
{
    const QImage& mask = tool.MaskLayer()->GetTexture()->Pixels();
    // A null rectangle united with another gives the other, so the first painted pixel starts the
    // box. Pixels (2,3) and (5,4) give x 2 to 5 and y 3 to 4, a 4 × 2 box. An unpainted mask
    // returns QRect(), which tests compare against directly. Faint edge pixels count too, since
    // anything above zero alpha is paint.
    QRect box;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (qAlpha(mask.pixel(x, y)) != 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

class FreeCropTest : public Testing::CropToolTest {
protected:
    // The tool opened on its own over the root frame, its work area fixed.
    FreeCrop* OpenTool(const IO::WFile& file, QSize area)
    {
        // The pipe name must match the one in Result(), because reader and writer find the pipe by
        // name.
        Frame().Navigate(QStringLiteral("FreeCrop"),
                         QVariantMap{{"SourceImageFile", EditorComponent::FileToParameter(file)},
                                     {"DestinationPipe", QStringLiteral("free crop result")}});
        auto* tool = Shown<FreeCrop>();
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and a null pointer returned. Each caller asserts on it before using the tool.
        EXPECT_NE(tool, nullptr);
        if (!tool)
            return nullptr;
        // The picture is waited for before the area is resized, so that later checks see the fit
        // of a prepared page.
        EXPECT_TRUE(PumpShellUntil([&] { return tool->IsPrepared(); }));
        tool->SwpAreaGrid->setFixedSize(area);
        // Centre and the expected scales depend on this size, so the tool is handed out after the
        // widget has really taken it.
        EXPECT_TRUE(PumpShellUntil([&] { return tool->SwpAreaGrid->size() == area; }));
        return tool;
    }
    // Goes through QRectF for the exact middle: a 1000 × 800 area gives (500, 400), where the
    // integer QRect::center() would give (499, 399).
    QPointF Centre(const FreeCrop& tool) const { return QRectF(tool.SwpAreaGrid->rect()).center(); }
    IO::Pipe<IO::WFile> Result() const { return IO::Pipe<IO::WFile>(QStringLiteral("free crop result")); }
};

TEST_F(FreeCropTest, TheBrushIsTheSlidersSizeOnScreenAtEveryFitAndZoom)
{
    FreeCrop* tool = OpenTool(WritePicture(Sample(2000, 1000), "wide.png"), QSize(1000, 800));
    ASSERT_NE(tool, nullptr);
    // The tighter side decides the fit: min(1000 / 2000, 800 / 1000) = 0.5, which shows the
    // picture at 1000 × 500.
    EXPECT_DOUBLE_EQ(tool->Scale(), 0.5);
    EXPECT_EQ(tool->swpParentGrid->size(), QSize(1000, 500));
    // Untouched, the slider shows 50 and the brush is 50 units wide.
    EXPECT_EQ(tool->sizeContol->PropsSlider->Value(), 50);
    // BrushWidth is in picture pixels: slider size divided by fit and zoom. Here 50 / 0.5 = 100,
    // and below 40 / 0.5 = 80.
    EXPECT_FLOAT_EQ(tool->BrushWidth(), 100.f);

    tool->sizeContol->PropsSlider->SetValue(40);
    EXPECT_FLOAT_EQ(tool->BrushWidth(), 80.f);
    Stroke(*tool, {Centre(*tool)});
    // The middle of the work area is the middle of the picture, pixel (1000, 500), so the dot must
    // lie there and be as wide as the brush. Two pixels of slack allow for soft edges and the
    // whole-pixel centre of a QRect.
    const QRect dot = Painted(*tool);
    EXPECT_NEAR(dot.width(), 80, 2);
    EXPECT_NEAR(dot.center().x(), 1000, 2);
    EXPECT_NEAR(dot.center().y(), 500, 2);

    // A wheel delta of 400 doubles the zoom. The brush keeps its size on screen, so it covers half
    // as many picture pixels: 40 / (0.5 × 2) = 40.
    tool->FreeCrop_PointerWheelChanged(Qt::ControlModifier, 400);
    EXPECT_DOUBLE_EQ(tool->ScrollScale(), 2);
    EXPECT_FLOAT_EQ(tool->BrushWidth(), 40.f);
    EXPECT_EQ(tool->swpParentGrid->size(), QSize(2000, 1000)) << "the view shows the zoom";
}

// The brush settings stay out of the picture's way: they open when Draw is
// tapped again, and close on a second tap, on painting and on Move.
TEST_F(FreeCropTest, TheBrushSettingsSlideInOnASecondDrawTapAndOutWhenTheUserGoesOn)
{
    FreeCrop* tool = OpenTool(WritePicture(Sample(200, 100), "panel.png"), QSize(400, 400));
    ASSERT_NE(tool, nullptr);
    auto shown = [&] { return tool->sizegr->isSettingsPanelVisible(); };
    // Hidden is judged by the panel's resting position and not by negating the other check, so
    // waiting for it lasts until the slide out has ended.
    auto hidden = [&] { return tool->sizegr->TranslateY() == Controls::SlidingOptionsPanel::HiddenY; };
    EXPECT_TRUE(hidden()) << "closed when the page opens";
    EXPECT_FALSE(tool->sizegr->geometry().intersects(tool->SwpAreaGrid->rect()));

    // Draw is already the mode when the page opens, so this first click counts as the second tap
    // and opens the panel.
    tool->DrawBtn->click();
    ASSERT_TRUE(PumpShellUntil(shown));
    EXPECT_EQ(tool->sizegr->geometry().bottom(), tool->SwpAreaGrid->rect().bottom()) << "along the area's bottom";
    tool->DrawBtn->click();
    EXPECT_TRUE(PumpShellUntil(hidden));

    tool->DrawBtn->click();
    ASSERT_TRUE(PumpShellUntil(shown));
    Stroke(*tool, {Centre(*tool), Centre(*tool) + QPointF(10, 0)});
    EXPECT_TRUE(PumpShellUntil(hidden)) << "painting closes it";

    tool->DrawBtn->click();
    ASSERT_TRUE(PumpShellUntil(shown));
    tool->DragBtn->click();
    EXPECT_TRUE(PumpShellUntil(hidden)) << "Move closes it";

    // Back from another mode, the first Draw tap only picks the mode.
    tool->DrawBtn->click();
    // The panel is hidden already, so waiting until it is hidden would return at once and prove
    // nothing. Pumping for a fixed time gives a wrongly started slide the chance to show.
    Quorbel::Testing::PumpShell(300);
    EXPECT_TRUE(hidden());
}

TEST_F(FreeCropTest, HoldingTheSizeSliderShowsTheBrushOnScreen)
{
    FreeCrop* tool = OpenTool(WritePicture(Sample(200, 100), "preview.png"), QSize(400, 400));
    ASSERT_NE(tool, nullptr);
    tool->DrawBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return tool->sizegr->isSettingsPanelVisible(); }));
    QSlider* slider = tool->sizeContol->PropsSlider->InnerSlider();
    // The press has to land on the slider's knob, because holding the knob is what brings up the
    // preview.
    const QPointF knob = Testing::SliderHandle(slider);
    EXPECT_FALSE(tool->pv->isVisible());
    Mouse(slider, QEvent::MouseButtonPress, knob, Qt::LeftButton);
    EXPECT_TRUE(tool->pv->isVisible());
    // The preview is in screen units. The 200 × 100 picture is shown at scale 2, so the brush is
    // 50 / 2 = 25 picture pixels wide while the preview is 50.
    EXPECT_EQ(tool->pv->width(), 50);
    tool->sizeContol->PropsSlider->SetValue(30);
    EXPECT_EQ(tool->pv->size(), QSize(30, 30));
    const QPointF offCentre = QRectF(tool->pv->geometry()).center() - QRectF(tool->SwpAreaGrid->rect()).center();
    // Placing an odd size on whole pixels can shift the centre by half a pixel on each axis, 0.5 +
    // 0.5 = 1, which is the slack given here.
    EXPECT_LE(offCentre.manhattanLength(), 1.0) << "over the middle of the work area";
    Mouse(slider, QEvent::MouseButtonRelease, knob, Qt::NoButton);
    EXPECT_FALSE(tool->pv->isVisible());
}

TEST_F(FreeCropTest, CtrlWheelZoomsBySteps)
{
    const IO::WFile picture = WritePicture(Sample(200, 100), "zoom.png");
    // The wheel deltas are sent one after another to a newly opened tool, and zoom is what they
    // must add up to from a start of 1.
    struct Case {
        Qt::KeyboardModifiers modifiers;
        std::vector<int> deltas;
        double zoom;
    };
    // One notch of 120 changes the zoom by 120 / 400 = 0.3. Ten notches must reach the upper limit
    // of 5: adding 0.3 each time would end at 4, so the steps have to compound. Five notches down
    // stop at the lower limit of 0.5. Ctrl must be the sole modifier, and a delta as small as 10
    // leaves the zoom alone.
    const Case cases[] = {
        {Qt::ControlModifier, {120}, 1.3},
        {Qt::ControlModifier, {-120}, 0.7},
        {Qt::NoModifier, {120}, 1.0},
        {Qt::ControlModifier | Qt::ShiftModifier, {120}, 1.0},
        {Qt::ControlModifier, std::vector<int>(10, 120), 5.0},
        {Qt::ControlModifier, std::vector<int>(5, -120), 0.5},
        {Qt::ControlModifier, {10}, 1.0},
    };
    for (const Case& c : cases) {
        FreeCrop* tool = OpenTool(picture, QSize(400, 400));
        ASSERT_NE(tool, nullptr);
        for (int delta : c.deltas)
            tool->FreeCrop_PointerWheelChanged(c.modifiers, delta);
        EXPECT_NEAR(tool->ScrollScale(), c.zoom, 1e-5) << c.deltas.size() << " x " << c.deltas.front();
        // The switch to drag depends on the modifier and not on the zoom: the delta of 10 changes
        // no zoom but still selects drag.
        EXPECT_EQ(tool->DragBtn->isChecked(), c.modifiers == Qt::ControlModifier) << "Ctrl alone switches to drag";
    }
}

TEST(FreeCropCutTest, KeepsTheBoxOfPaintedPixelsAtLeastFourWideAndHigh)
{
    // An empty kept means that KeptArea must refuse the image.
    struct Case {
        QRect painted;
        std::optional<QSize> kept;
    };
    // Each side needs four pixels, whatever the area: 10 × 3 holds 30 painted pixels and is
    // refused, while 4 × 4 holds 16 and is kept. The last case covers columns 14 to 19 and rows 13
    // to 19 of a 20 × 20 image.
    const Case cases[] = {
        {QRect(), std::nullopt},
        {QRect(5, 5, 3, 3), std::nullopt},
        {QRect(2, 6, 10, 3), std::nullopt},
        {QRect(6, 2, 3, 10), std::nullopt},
        {QRect(5, 5, 4, 4), QSize(4, 4)},
        // Touching the right and bottom edges: the last column and row stay.
        {QRect(14, 13, 6, 7), QSize(6, 7)},
    };
    for (const Case& c : cases) {
        QImage render(20, 20, QImage::Format_ARGB32_Premultiplied);
        render.fill(Qt::transparent);
        // For the null rectangle of the first case, bottom() and right() are -1, so the loops do
        // not run and the image stays clear.
        for (int y = c.painted.top(); y <= c.painted.bottom(); ++y)
            for (int x = c.painted.left(); x <= c.painted.right(); ++x)
                render.setPixel(x, y, qRgba(x * 10, y * 10, 7, 255));
        const std::optional<QImage> kept = FreeCropCut::KeptArea(render);
        ASSERT_EQ(kept.has_value(), c.kept.has_value()) << c.painted.width() << "x" << c.painted.height();
        if (!kept)
            continue;
        EXPECT_EQ(kept->size(), *c.kept);
        // The last kept pixel must come from the last painted column and row. In the edge case
        // that is (19, 19) with colour (190, 190); a cut one pixel short or shifted would show 180
        // instead.
        EXPECT_EQ(kept->pixel(kept->width() - 1, kept->height() - 1),
                  qRgba(c.painted.right() * 10, c.painted.bottom() * 10, 7, 255));
    }

    // An L of paint: its box holds clear pixels, which stay zero in all four bytes.
    QImage render(10, 10, QImage::Format_ARGB32_Premultiplied);
    render.fill(Qt::transparent);
    // The upright arm covers column 2, rows 2 to 7, and the foot covers row 7, columns 2 to 7.
    for (int i = 0; i < 6; ++i) {
        render.setPixel(2, 2 + i, qRgba(200, 100, 50, 255));
        render.setPixel(2 + i, 7, qRgba(200, 100, 50, 255));
    }
    // The faintest possible paint, alpha 1, still stretches the box, which now runs over columns 2
    // to 9 and rows 0 to 7. That is the 8 × 8 expected below, where the L alone would give 6 × 6.
    render.setPixel(9, 0, qRgba(0, 0, 0, 1));
    const std::optional<QImage> kept = FreeCropCut::KeptArea(render);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), QSize(8, 8));
    // The box starts at (2, 0), so kept (0, 5) is image (2, 5) on the upright arm. Kept (3, 2) is
    // the clear pixel (5, 2), and kept (6, 0) is (8, 0), right beside the faint one.
    EXPECT_EQ(kept->pixel(0, 5), qRgba(200, 100, 50, 255));
    EXPECT_EQ(kept->pixel(3, 2), 0u);
    EXPECT_EQ(kept->pixel(6, 0), 0u);
}

TEST_F(FreeCropTest, DoneRefusesWhatCannotBeCutEachWithItsOwnAnswer)
{
    FreeCrop* tool = OpenTool(WritePicture(Sample(100, 100), "small.png"), QSize(400, 400));
    ASSERT_NE(tool, nullptr);
    // Nothing painted: Done is dimmed, and a save refuses without a word.
    EXPECT_FALSE(tool->done->isEnabled());
    // Save is called directly because a click on a disabled button does nothing. Settle runs the
    // asynchronous save to its end.
    EXPECT_FALSE(Quorbel::Testing::Settle(tool->Save()).Value()) << "nothing painted";
    EXPECT_TRUE(messages.isEmpty());

    Stroke(*tool, {Centre(*tool)});
    EXPECT_TRUE(tool->done->isEnabled());
    tool->DeleteBtn->click();
    EXPECT_TRUE(Painted(*tool).isEmpty());
    EXPECT_FALSE(tool->done->isEnabled()) << "painted, then deleted";
    EXPECT_FALSE(Quorbel::Testing::Settle(tool->Save()).Value()) << "painted, then deleted";
    EXPECT_TRUE(messages.isEmpty());

    // Painted and erased again: an empty area, the paint shown again.
    Stroke(*tool, {Centre(*tool)});
    tool->EraseBtn->click();
    // The picture is shown at scale 4, so the dot is 50 / 4 = 12.5 picture pixels wide and the
    // eraser 100 / 4 = 25. The wider eraser also takes the dot's soft edge with it.
    tool->sizeContol->PropsSlider->SetValue(100);
    Stroke(*tool, {Centre(*tool)});
    EXPECT_FALSE(Quorbel::Testing::Settle(tool->Save()).Value());
    EXPECT_EQ(messages, QStringList{"Please select area to crop"});
    // The refused save must leave the mask as it is shown while painting, with normal blending and
    // 0.6 alpha.
    EXPECT_EQ(tool->MaskLayer()->BlendMode(), LumetraC::BlendModes::Normal);
    EXPECT_FLOAT_EQ(tool->MaskLayer()->Alpha(), 0.6f);
    // Erase was the mode before the save. The page is back in Draw, so the next stroke paints
    // again.
    EXPECT_TRUE(tool->DrawBtn->isChecked());
    EXPECT_TRUE(Result().IsEmpty());

    // A file that cannot be written is its own failure, not an empty area.
    messages.clear();
    // 20 / 4 gives a dot of 5 picture pixels, above the smallest side of four, so the save gets as
    // far as writing its file.
    tool->sizeContol->PropsSlider->SetValue(20);
    Stroke(*tool, {Centre(*tool)});
    const QString blocked = IO::WFile(IO::TempStream::GenerateTempFilePath(QStringLiteral("blocked"))).FileFullPath();
    // A folder at the path of the next temporary file makes the write fail. The generator then
    // returns this same name, so the save is sure to hit it.
    ASSERT_TRUE(QDir().mkpath(blocked));
    IO::TempStream::TempFileNameGenerator = [] { return QStringLiteral("blocked"); };
    EXPECT_FALSE(Quorbel::Testing::Settle(tool->Save()).Value());
    // The generator is static and outlives the page. It is reset before the next save, which would
    // otherwise meet the folder again.
    IO::TempStream::TempFileNameGenerator = nullptr;
    EXPECT_EQ(messages, QStringList{"Something went wrong, please try again."});
    EXPECT_EQ(tool->MaskLayer()->BlendMode(), LumetraC::BlendModes::Normal);
    EXPECT_TRUE(Result().IsEmpty());
    EXPECT_EQ(Uploads(), 0);

    // Succeeds without a new stroke, which shows that the failed write kept the paint.
    EXPECT_TRUE(Quorbel::Testing::Settle(tool->Save()).Value()) << "the same paint, now writable";
    EXPECT_FALSE(Result().IsEmpty());
    EXPECT_TRUE(PumpShellUntil([&] { return Uploads() == 1; }));
}

TEST_F(FreeCropTest, DoneThroughTheEditorAddsTheCutAsAStickerAndUploadsItOnce)
{
    IO::WFile picture = WritePicture(Sample(200, 100), "editor.png");
    // Set on the source so that the cut can be checked for having inherited it.
    picture.OriginSources = QStringLiteral("photo-3");
    Editor* editor = OpenEditor(picture);
    ASSERT_NE(editor, nullptr);
    QPushButton* button = ToolButton(*editor, "FreeCropButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisibleTo(editor->ToolStackPanel));

    // Close with nothing painted writes nothing.
    editor->ToolButton_OnClick(QStringLiteral("FreeCropButton"));
    auto* tool = Shown<FreeCrop>();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return tool->IsPrepared(); }));
    tool->editor_close->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Quorbel::Testing::ShownEditor() != nullptr; }));
    // Fetched again because the editor page may have been rebuilt while the tool was shown; the
    // old pointer must not be used.
    editor = Quorbel::Testing::ShownEditor();
    EXPECT_EQ(editor->LastImageFile().size(), 1u);
    EXPECT_EQ(questions, 0);

    for (const bool fails : {false, true}) {
        uploadFails = fails;
        // The rounds share one editor history and one upload counter, so each round is measured
        // against the values at its start.
        const int uploadsBefore = Uploads();
        const std::size_t historyBefore = editor->LastImageFile().size();
        // The second round cuts the first round's cut, the editor's picture
        // now; read before the tool opens, since the frame may drop the editor
        // page while a tool page shows.
        const QImage source = QImage(editor->ShownFile().FileFullPath()).convertToFormat(QImage::Format_ARGB32);
        editor->ToolButton_OnClick(QStringLiteral("FreeCropButton"));
        editor = nullptr;
        tool = Shown<FreeCrop>();
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(PumpShellUntil([&] { return tool->IsPrepared(); }));
        // Computed from the current source, since the second round's picture is the smaller cut.
        // The first round gives min(400 / 200, 400 / 100) = 2.
        const double fit = std::min(400.0 / source.width(), 400.0 / source.height());
        tool->SwpAreaGrid->setFixedSize(400, 400);
        ASSERT_TRUE(PumpShellUntil([&] { return tool->Scale() == fit; }));
        tool->sizeContol->PropsSlider->SetValue(20);
        const QPointF c = Centre(*tool);
        Stroke(*tool, {c, c + QPointF(40, 10), c + QPointF(60, 30)});
        // Box and mask are taken before Done, because the tool page closes afterwards and the
        // result is compared against them.
        const QRect painted = Painted(*tool);
        const QImage mask = tool->MaskLayer()->GetTexture()->Pixels();
        tool->done->click();
        // Both conditions are needed: the history must have grown by one, and the editor must
        // already show the new entry. No editor may be shown for a while during the change of
        // pages, hence the null check.
        ASSERT_TRUE(PumpShellUntil([&] {
            Editor* shown = Quorbel::Testing::ShownEditor();
            return shown && shown->LastImageFile().size() == historyBefore + 1
                   && shown->ShownFile() == shown->LastImageFile().back();
        })) << "upload fails: " << fails;
        editor = Quorbel::Testing::ShownEditor();
        const IO::WFile cut = editor->LastImageFile().back();
        EXPECT_TRUE(cut.IsSticker);
        EXPECT_EQ(cut.OriginSources, "photo-3");
        const QImage result = QImage(cut.FileFullPath()).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(result.size(), painted.size());
        // The picture where it was painted, all four bytes zero elsewhere.
        for (int y = 0; y < result.height(); ++y)
            for (int x = 0; x < result.width(); ++x) {
                const QPoint at = painted.topLeft() + QPoint(x, y);
                // Fully clear and fully painted pixels are compared. Those in between, on the soft
                // edge of the stroke, blend the picture with transparency and are left out.
                if (qAlpha(mask.pixel(at)) == 0) {
                    ASSERT_EQ(result.pixel(x, y), 0u) << x << "," << y;
                } else if (qAlpha(mask.pixel(at)) == 255) {
                    ASSERT_EQ(result.pixel(x, y), source.pixel(at)) << x << "," << y;
                }
            }
        ASSERT_TRUE(PumpShellUntil([&] { return Uploads() > uploadsBefore; }));
        if (!fails) {
            // The condition is never true, so this pumps for the whole time and gives a second
            // upload the chance to appear before the count is checked.
            PumpShellUntil([] { return false; }, 100);
            EXPECT_EQ(Uploads(), uploadsBefore + 1) << "handed over once";
        }
    }
}

TEST_F(FreeCropTest, AnUndecodablePictureClosesThePageAndLeavesTheEditorAsItWas)
{
    Editor* editor = OpenEditor(WritePicture(Sample(20, 10), "good.png"));
    ASSERT_NE(editor, nullptr);
    // The name promises a PNG but the content is plain text. The inner block closes the file, so
    // the text is on disk before a page reads it.
    IO::WFile bad(QStringLiteral("Temp/bad.png"));
    {
        QDir().mkpath(QFileInfo(bad.FileFullPath()).absolutePath());
        QFile file(bad.FileFullPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    // The three crop pages must behave alike. They get the editor's own pipe, so a result written
    // by mistake would reach the editor and make its history longer than one entry.
    for (const char* type : {"FreeCrop", "ShapeCrop", "ShapeBorder"}) {
        Frame().Navigate(QString::fromLatin1(type),
                         QVariantMap{{"SourceImageFile", EditorComponent::FileToParameter(bad)},
                                     {"DestinationPipe", Editor::DestinationImagePipe.Name()}});
        ASSERT_TRUE(PumpShellUntil([&] { return Quorbel::Testing::ShownEditor() != nullptr; })) << type;
        editor = Quorbel::Testing::ShownEditor();
        EXPECT_EQ(editor->LastImageFile().size(), 1u) << type;
    }
    EXPECT_EQ(messages, QStringList({"Corrupted file", "Corrupted file", "Corrupted file"}));
}

TEST_F(FreeCropTest, TwoFingersInDragModePinchAboutTheirMiddleAndNeverPaint)
{
    FreeCrop* tool = OpenTool(WritePicture(Sample(2000, 1000), "pinch.png"), QSize(1000, 800));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tool->window()));
    tool->DragBtn->click();
    ASSERT_TRUE(tool->DragBtn->isChecked());
    const QPointF c = Centre(*tool);
    const QPoint a = (c + QPointF(-100, 0)).toPoint();
    const QPoint b = (c + QPointF(100, 0)).toPoint();
    // One device serves the whole gesture, so that the later steps move the same two fingers.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QWidget* area = tool->SwpAreaGrid;
    // Each statement builds one touch event and sends it when the temporary is destroyed, so both
    // fingers move together. Their distance goes from 200 over 300 to 400, a zoom of 400 / 200 =
    // 2, while their middle stays at the centre.
    QTest::touchEvent(area, device.get()).press(0, a).press(1, b);
    QTest::touchEvent(area, device.get()).move(0, a - QPoint(50, 0)).move(1, b + QPoint(50, 0));
    QTest::touchEvent(area, device.get()).move(0, a - QPoint(100, 0)).move(1, b + QPoint(100, 0));
    QTest::touchEvent(area, device.get()).release(0, a - QPoint(100, 0)).release(1, b + QPoint(100, 0));
    EXPECT_NEAR(tool->ScrollScale(), 2, 0.01) << "the fingers' distance doubled";
    // The picture point under the fingers' middle stays there: the centre.
    EXPECT_NEAR(tool->ZoomTranslateX(), 0, 1);
    EXPECT_NEAR(tool->ZoomTranslateY(), 0, 1);
    EXPECT_EQ(Painted(*tool), QRect()) << "a pinch paints nothing";
}

} // namespace
} // namespace Quorbel::Editor
