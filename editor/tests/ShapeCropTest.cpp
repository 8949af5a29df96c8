/*
 * Drives the shape crop page, the shape border page and the clip-art detour through the real
 * editor and frame, and checks geometry, pixels and hand-overs. A crop starts at an editor button,
 * goes on to the border page through a named pipe and navigation parameters, and ends as a new
 * picture in the editor's list. Pipes are found by name, so a test can write or read the same pipe
 * a page uses just by constructing one with that name. Pages load and navigate asynchronously, so
 * the tests pump the event loop until a condition holds before they look at the result. Sizes on
 * the canvas are screen units; dividing by the page's scale gives picture pixels.
 */
#include "editor/tests/support/CropToolFixture.h"
#include "editor/toolpages/ShapeOutline.h"
#include "editor/tests/support/SideBanners.h"
#include "editor/tests/support/TabRound.h"
#include "editor/tests/support/ToolPageTestSupport.h"

#include "composition/tools/CropShapes.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "platform/ui/PathMarkup.h"
#include "platform/ui/Slider.h"
#include "shell/widgets/LoadingControl.h"
#include "texts/AppResources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace Quorbel::Editor {
namespace {

using Quorbel::Testing::PumpShellUntil;
using Testing::Mouse;
using Testing::WritePicture;

// A picture of flat 20 × 20 blocks, each its own colour, so that a point of
// it can be told from another even after smooth scaling.
QImage Blocks(int w, int h)
{
    // The block in column 2, row 1 (x 40 to 59, y 20 to 39) gets qRgb(24, 12, 200). qRgb keeps the
    // low eight bits of a channel, so from column 22 on the values wrap, yet they stay distinct
    // for 64 blocks, that is up to 1280 pixels a side. The pictures in these tests are within
    // that.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x / 20) * 12, (y / 20) * 12, 200));
    return image;
}

// Sends one whole drag in the target's own coordinates. There is a single move, so the target sees
// the full distance as one step; a target that moves along with the drag cannot shift the
// coordinates of later moves.
void Drag(QWidget* target, QPointF from, QPointF to)
{
    Mouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
    Mouse(target, QEvent::MouseMove, to, Qt::LeftButton);
    // After a release Qt no longer counts the released button among those held, hence NoButton
    // here.
    Mouse(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// A page standing in for another developer's page: it only lets the test see
// how it was opened.
class StandInPage final : public EditorComponent {
public:
    // The page counts as unchanged from the start, whatever the base class begins with.
    StandInPage() { isChange = false; }
};

// Helpers that bring the two shape pages into a known layout. They return a value, and
// GoogleTest's ASSERT macros need a void function, so they use EXPECT and may return null; callers
// assert on the pointer before using it.
class ShapeCropTest : public Testing::CropToolTest {
protected:
    // The shape crop page from the editor's button, its drag surface fixed.
    ShapeCrop* OpenShapeCrop(Editor& editor, QSize panel)
    {
        editor.ToolButton_OnClick(QStringLiteral("ShapeCropButton"));
        auto* page = Shown<ShapeCrop>();
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        // The picture loads asynchronously; the window over it can only be laid out once its size
        // is known.
        EXPECT_TRUE(PumpShellUntil([&] { return page->IsPictureLoaded(); }));
        page->ContentPanel->setFixedSize(panel);
        // Both conditions are needed: the panel must have taken its new size, and the page must
        // have computed a window, which shows as a positive grWidth.
        EXPECT_TRUE(PumpShellUntil([&] { return page->ContentPanel->size() == panel && page->grWidth > 0; }));
        return page;
    }
    // The shape border page with a shape of the size received, as the shape
    // crop page hands it over.
    ShapeBorder* OpenShapeBorder(const IO::WFile& file, QSizeF size)
    {
        // Written before navigating, so that the shape is waiting when the page opens. It has the
        // first packaged outline, no brush offset and no mirroring; the "Path" parameter below
        // names this pipe.
        IO::Pipe<ShapeHandover>(QStringLiteral("test shape")).Write(
            ShapeHandover{ShapeOutline::PackagedShapes()[0], size, QPointF(0, 0), 1, 1});
        Frame().Navigate(QStringLiteral("ShapeBorder"),
                         QVariantMap{{"Path", QStringLiteral("test shape")},
                                     {"PData", ShapeOutline::PackagedShapes()[0]},
                                     {"SourceImageFile", EditorComponent::FileToParameter(file)},
                                     {"DestinationPipe", QStringLiteral("border result")}});
        auto* page = Shown<ShapeBorder>();
        // The null check comes first, so a page that did not open fails here without being
        // dereferenced.
        EXPECT_TRUE(page && PumpShellUntil([&] { return page->IsReady(); }));
        return page;
    }
    // The colour the canvas shows at a point, and the picture's colour there.
    static QRgb ShownAt(ShapeCrop& page, QPoint canvasPoint)
    {
        // QWidget::grab renders the widget with its children, so the pixel includes whatever is
        // drawn over the picture. The pixel index equals the widget coordinate at a device pixel
        // ratio of 1.
        return page.SapesGrid->grab().toImage().pixel(canvasPoint);
    }
    static QRgb Under(const ShapeCrop& page, const QImage& picture, QPoint canvasPoint)
    {
        // The sign of sct.X tells mirroring and its size tells the scale, so the absolute value is
        // taken. One scale serves both axes. At 1.5, canvas point (465, 165) is picture pixel
        // (310, 110).
        return picture.pixel((QPointF(canvasPoint) / std::abs(page.sct.X)).toPoint());
    }
};

TEST_F(ShapeCropTest, TheOutlinesAreTheGeneratorsListAndAllParse)
{
    const QStringList shapes = ShapeOutline::PackagedShapes();
    // An assertion that ends the test, since fixed indexes up to 31 are read from the list below.
    ASSERT_EQ(shapes.size(), 43);
    EXPECT_EQ(shapes, Resources::Tools::CropShapes()) << "the packaged list is what the generator writes";
    for (int i = 0; i < shapes.size(); ++i) {
        // An outline that parsed to nothing would have an empty rectangle, and a bare straight
        // line would have no width or no height.
        const QRectF bounds = Platform::PathMarkup::Parse(shapes[i]).boundingRect();
        EXPECT_GT(bounds.width(), 0) << i;
        EXPECT_GT(bounds.height(), 0) << i;
    }
    // Samples spread over the first dozen entries pin both the text and its position: pages refer
    // to a shape by its index, so a reordered list would fail here too.
    const std::pair<int, const char*> verbatim[] = {
        {1, "M11.073,17.484l9.799-16.739l20,34.166h-40L11.073,17.484"},
        {4, "M22.718,0H38L27.229,19H0L10.773,0H22.718"},
        {6, "M18.604,5.983L13,0L0,13.883L13,38l13-24.117L18.604,5.983"},
        {7, "M22.47,10.678l7.447,10.168l-14.648,20l-14.649-20l14.649-20L22.47,10.678"},
        {10, "M19.246,35h11.426L38,13.554L18.998,0L0,13.554L7.328,35H19.246"},
        {11, "M18.821,0H8.303L0,7.616v20.769L7.907,36h21.791L38,28.51V7.741L30.094,0H18.821"},
    };
    for (const auto& [index, data] : verbatim)
        EXPECT_EQ(shapes[index], QString::fromLatin1(data)) << index;
    // The stripes: five bars across the whole width, gaps between them.
    const QPainterPath stripes = Platform::PathMarkup::Parse(shapes[31]);
    // A painter path gives one polygon for each subpath, so five bars make five polygons.
    EXPECT_EQ(stripes.toSubpathPolygons().size(), 5);
    // At the middle of the width, y = 2 falls in the first bar and y = 6.5 in the gap below it.
    EXPECT_TRUE(stripes.contains(QPointF(20, 2)));
    EXPECT_FALSE(stripes.contains(QPointF(20, 6.5)));

    Editor* editor = OpenEditor(WritePicture(Blocks(40, 20), "outlines.png"));
    ASSERT_NE(editor, nullptr);
    // isVisibleTo asks whether the button would show if the panel did, so the answer does not
    // depend on the panel itself being on screen.
    EXPECT_TRUE(ToolButton(*editor, "ShapeCropButton")->isVisibleTo(editor->ToolStackPanel));
    ShapeCrop* page = OpenShapeCrop(*editor, QSize(300, 300));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->buttons->buttons().size(), 43);
    EXPECT_EQ(page->CheckedIndex(), 0);
    EXPECT_EQ(page->PData, shapes[0]);
    // QButtonGroup::button looks up by id, so this also requires that the ids equal the indexes in
    // the shape list.
    page->buttons->button(9)->click();
    EXPECT_EQ(page->PData, shapes[9]);
    EXPECT_TRUE(page->IsChange());
}

TEST_F(ShapeCropTest, TheShapesAreOneTabStopAndTheArrowKeysChooseAlongTheRow)
{
    Editor* editor = OpenEditor(WritePicture(Blocks(40, 20), "keys.png"));
    ASSERT_NE(editor, nullptr);
    ShapeCrop* page = OpenShapeCrop(*editor, QSize(300, 300));
    ASSERT_NE(page, nullptr);
    QWidget& window = *page->window();
    // Keyboard focus belongs to the active window; without activation the keys below would not
    // reach a focus widget.
    ASSERT_TRUE(Quorbel::Testing::Activate(window));
    // The key goes to the native window and from there to whichever widget has the focus, as a
    // real key press does.
    const auto press = [&](Qt::Key key) { QTest::keyClick(window.windowHandle(), key); };

    // The round over the tab stops starts from a fixed control.
    page->ExitBtn->setFocus(Qt::TabFocusReason);
    const std::vector<QWidget*> reached = Quorbel::Testing::TabRound(window);
    EXPECT_EQ(Quorbel::Testing::Unreached(*page, reached), std::vector<std::string>());
    const QList<QAbstractButton*> shapes = page->buttons->buttons();
    // The cast gives null for a stop that is not a button, and the list holds no null, so only
    // shape buttons are counted.
    const auto stops = std::count_if(reached.begin(), reached.end(), [&](QWidget* w) {
        return shapes.contains(qobject_cast<QAbstractButton*>(w));
    });
    EXPECT_EQ(stops, 1) << "the row is one stop, its chosen shape";
    // Buttons pass by their type; any other stop must carry an accessible name.
    EXPECT_TRUE(std::all_of(reached.begin(), reached.end(), [&](QWidget* w) {
        return qobject_cast<QAbstractButton*>(w) || !w->accessibleName().isEmpty();
    })) << "every stop is a control a reader can name";

    // The round has moved the focus, so it is put back on the chosen shape, index 0, before the
    // arrows are tried.
    page->buttons->checkedButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right);
    EXPECT_EQ(page->CheckedIndex(), 1);
    EXPECT_EQ(page->PData, page->Shapes[1]);
    EXPECT_EQ(QApplication::focusWidget(), page->buttons->button(1));
    // The choice stands at 1, and 29 more presses bring it to 30. That is far enough along the row
    // for it to have to scroll.
    for (int i = 1; i < 30; ++i)
        press(Qt::Key_Right);
    ASSERT_EQ(page->CheckedIndex(), 30);
    QAbstractButton* const far = page->buttons->button(30);
    // The visible region leaves out what parent widgets clip away, so it is empty for a button
    // scrolled out of sight.
    EXPECT_FALSE(far->visibleRegion().isEmpty()) << "the chosen shape came into view";
    press(Qt::Key_Left);
    EXPECT_EQ(page->CheckedIndex(), 29);

    // Space presses the shape that has the focus.
    page->buttons->button(3)->setFocus(Qt::TabFocusReason);
    // A Qt button clicks when Space is released; keyClick sends the press and the release.
    press(Qt::Key_Space);
    EXPECT_EQ(page->CheckedIndex(), 3);
    EXPECT_EQ(page->PData, page->Shapes[3]);
}

TEST_F(ShapeCropTest, TheFirstLayoutTakesFortyFivePercentAndLaterOnesKeepTheShare)
{
    // The longer side of the shown picture gives the window 45 percent, and the other side is
    // taken whole. For 400 × 200 shown at 600 × 300 that is 600 * 0.45 = 270 by 300. A square
    // counts as wide, giving 270 by 600; the tall picture gets 300 by 270.
    struct Case {
        QSize picture;
        QSizeF shown;
        QSizeF window;
    };
    // A 648-unit panel leaves 600 for the picture.
    const Case cases[] = {
        {{400, 200}, {600, 300}, {270, 300}},
        {{300, 300}, {600, 600}, {270, 600}},
        {{200, 400}, {300, 600}, {300, 270}},
    };
    for (const Case& c : cases) {
        Editor* editor = OpenEditor(WritePicture(Blocks(c.picture.width(), c.picture.height()), "layout.png"));
        ASSERT_NE(editor, nullptr);
        ShapeCrop* page = OpenShapeCrop(*editor, QSize(648, 648));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(QSizeF(page->SapesGrid->size()), c.shown);
        EXPECT_EQ(QSizeF(page->grWidth, page->grHeight), c.window);
        // The scale is canvas units per picture pixel: 600 / 400 = 1.5 in the first case, 600 /
        // 300 = 2 in the second.
        EXPECT_DOUBLE_EQ(page->sct.X, c.shown.width() / c.picture.width());

        // The panel keeps 48 units free, so 348 leaves 300, exactly half of the first layout. The
        // window must halve too, 270 to 135, rather than be placed afresh.
        page->ContentPanel->setFixedSize(348, 348);
        ASSERT_TRUE(PumpShellUntil([&] { return page->SapesGrid->width() == c.shown.width() / 2; }));
        EXPECT_NEAR(page->grWidth, c.window.width() / 2, 1e-9);
        EXPECT_NEAR(page->grHeight, c.window.height() / 2, 1e-9);
        EXPECT_DOUBLE_EQ(page->sct.X, c.shown.width() / 2 / c.picture.width());
        page->ExitBtn->click();
        // Going back is asynchronous; the next case opens its picture only once an editor is shown
        // again.
        ASSERT_TRUE(PumpShellUntil([&] { return Quorbel::Testing::ShownEditor() != nullptr; }));
    }
}

TEST_F(ShapeCropTest, TheWindowStopsAtThePicturesEdgesAndThePictureStaysStillAlsoMirrored)
{
    const QImage picture = Blocks(400, 200);
    Editor* editor = OpenEditor(WritePicture(picture, "still.png"));
    ASSERT_NE(editor, nullptr);
    ShapeCrop* page = OpenShapeCrop(*editor, QSize(648, 648));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->SapesGrid->size(), QSize(600, 300));
    ASSERT_EQ(page->ContentPanel->width(), 648) << "the drag surface is wider than the picture";

    // Dragged far past the right edge: it stops where the picture ends.
    Drag(page->ContentPanel, QPointF(300, 300), QPointF(1300, 1300));
    // tt1 counts from the centred position. A window 270 wide in a picture 600 wide can move 165
    // to either side.
    EXPECT_DOUBLE_EQ(page->tt1.TranslateX, (600 - 270) / 2.0);
    // The window is as high as the shown picture, 300, so it has no room to move down, though the
    // drag went 1000 that way too.
    EXPECT_DOUBLE_EQ(page->tt1.TranslateY, 0);
    // The brush moves against the window by the same amount, which keeps the picture still while
    // the window slides over it.
    EXPECT_DOUBLE_EQ(page->tt2.X, -page->tt1.TranslateX);
    // The window now spans x 330 to 600, with its centre at 465. In picture pixels the point is
    // (310, 110), the middle of a block, where smooth scaling has not mixed in a neighbour's
    // colour.
    const QPoint inside(300 + 165, 165);
    EXPECT_EQ(ShownAt(*page, inside), Under(*page, picture, inside));
    Drag(page->ContentPanel, QPointF(300, 300), QPointF(-700, 300));
    EXPECT_DOUBLE_EQ(page->tt1.TranslateX, -165);

    // The handle, whole on the surface, mirrors the window when dragged past
    // its other side.
    EXPECT_TRUE(page->ContentPanel->rect().contains(page->cursor->geometry()));
    // The centre of the handle in the handle's own coordinates, as the drag is sent to the handle
    // itself.
    const QPointF handle(ShapeCropHandle::Size / 2.0, ShapeCropHandle::Size / 2.0);
    // The window is 270 wide and the handle sits on its right. Moving it 320 to the left takes it
    // 50 past the left side, so the window comes out mirrored and 50 wide.
    Drag(page->cursor, handle, handle - QPointF(270 + 50, 0));
    EXPECT_DOUBLE_EQ(page->tt1.ScaleX, -1);
    EXPECT_DOUBLE_EQ(page->sct.X, -1.5);
    EXPECT_NEAR(page->grWidth, 50, 1e-6);
    Drag(page->ContentPanel, QPointF(300, 300), QPointF(1300, 300));
    // A window 50 wide has (600 - 50) / 2 = 275 of room to each side.
    EXPECT_NEAR(page->tt1.TranslateX, (600 - 50) / 2.0, 1e-6);
    EXPECT_DOUBLE_EQ(page->tt2.X, page->tt1.TranslateX) << "the brush offset takes the mirror's sign";
    // The window spans x 550 to 600 here. The point maps to picture pixel (390, 110), again the
    // middle of a block.
    const QPoint mirrored(585, 165);
    EXPECT_EQ(ShownAt(*page, mirrored), Under(*page, picture, mirrored));
    // The hand-over is in picture pixels, so 275 becomes about 183.33. It stays positive, to the
    // right of the centre, although the window is mirrored.
    EXPECT_NEAR(page->Handover().PictureOffset().x(), 275 / 1.5, 1e-6);

    // The handle stops the window at the picture's width, not the surface's.
    Drag(page->cursor, handle, handle - QPointF(2000, 0));
    // The surface is 648 wide and the picture 600, so the number tells which of the two set the
    // limit. A window as wide as the picture can only be centred.
    EXPECT_DOUBLE_EQ(page->grWidth, 600);
    EXPECT_DOUBLE_EQ(page->tt1.TranslateX, 0);
    // Narrower than its minimum: the size stays, the place is still kept.
    const double height = page->grHeight;
    // The delta is passed straight to the handler and would leave a height of 5, so the page has
    // to refuse it.
    page->Ellipse_ManipulationDelta(QPointF(0, -height + 5));
    EXPECT_DOUBLE_EQ(page->grHeight, height);
}

TEST_F(ShapeCropTest, DoneHandsTheWindowOverInPicturePixels)
{
    // The fields are set by hand, so no picture or layout is needed: only the arithmetic of the
    // hand-over is tested.
    ShapeCrop page;
    page.sct = {-0.25, 0.25};
    page.tt1.ScaleX = -1;
    page.grWidth = 100;
    page.grHeight = 80;
    page.tt2 = {3, -2};
    const ShapeHandover shape = page.Handover();
    // Lengths are divided by the size of the scale: 100 / 0.25 = 400 and 80 / 0.25 = 320.
    EXPECT_EQ(shape.Size, QSizeF(400, 320));
    // The brush offset is divided the same way, 3 / 0.25 = 12 and -2 / 0.25 = -8. The mirror's
    // sign is not put into it but handed over separately.
    EXPECT_EQ(shape.BrushOffset, QPointF(12, -8));
    EXPECT_EQ(shape.MirrorX, -1);
    EXPECT_EQ(shape.MirrorY, 1);
    // The picture offset is the brush offset negated and multiplied by the mirror's sign: -12 * -1
    // = 12 across and 8 * 1 = 8 down.
    EXPECT_EQ(shape.PictureOffset(), QPointF(12, 8));
}

TEST_F(ShapeCropTest, ShapeCropThenBorderThenEditorAndCloseGoesBackWithTheShape)
{
    const QImage picture = Blocks(400, 200);
    IO::WFile file = WritePicture(picture, "chain.png");
    // Given to the source so that the result can be checked for having inherited it.
    file.OriginSources = QStringLiteral("photo-8");
    Editor* editor = OpenEditor(file);
    ASSERT_NE(editor, nullptr);
    ShapeCrop* crop = OpenShapeCrop(*editor, QSize(648, 648));
    ASSERT_NE(crop, nullptr);
    crop->buttons->button(2)->click();
    const QString circle = crop->PData;
    crop->done->click();
    auto* border = Shown<ShapeBorder>();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(Frame().CurrentParameter().toMap().value("PData").toString(), circle);
    ASSERT_TRUE(PumpShellUntil([&] { return border->IsReady(); }));
    // The window is 270 × 300 on a canvas at scale 1.5, which is 180 × 200 picture pixels.
    EXPECT_EQ(border->Shape().Size, QSizeF(180, 200));
    EXPECT_DOUBLE_EQ(border->OuterSliyder->Value(), 10);
    EXPECT_DOUBLE_EQ(border->borderthikness, 10);
    EXPECT_EQ(border->OuterText->text(), "Border 10");
    border->ContentPanel->setFixedSize(500, 400);
    ASSERT_TRUE(PumpShellUntil([&] { return border->ContentPanel->size() == QSize(500, 400); }));
    // The page keeps 100 units of the 500 × 400 panel free each way. The height decides: 300 / 200
    // = 1.5 against 400 / 180 = 2.22.
    const double k = std::min(400.0 / 180, 300.0 / 200);
    EXPECT_NEAR(border->k, k, 1e-9);
    border->picColor_ColorChanged(ColorPicker::Color::FromQColor(Qt::red));

    border->DoneButton->click();
    // Waits for the editor, for the second picture in its list and for that picture to be the one
    // shown, since the page change and the loading finish at different times.
    ASSERT_TRUE(PumpShellUntil([&] {
        Editor* shown = Quorbel::Testing::ShownEditor();
        return shown && shown->LastImageFile().size() == 2 && shown->ShownFile() == shown->LastImageFile().back();
    }));
    editor = Quorbel::Testing::ShownEditor();
    const IO::WFile result = editor->LastImageFile().back();
    EXPECT_TRUE(result.IsSticker);
    EXPECT_EQ(result.OriginSources, "photo-8");
    // Brought to one format, so that the pixels compare as plain ARGB values whatever the file
    // decoded to.
    const QImage out = QImage(result.FileFullPath()).convertToFormat(QImage::Format_ARGB32);
    // The shown shape and its border scaled back by 1 / k: the window's size
    // in picture pixels and the border's width at that scale.
    EXPECT_EQ(out.size(), QSize(int((180 * k + 10) / k), int((200 * k + 10) / k)));
    EXPECT_EQ(qAlpha(out.pixel(0, 0)), 0) << "outside the circle";
    // The border is 10 / 1.5, about 6.7 pixels wide, so row 1 at the middle of the top edge lies
    // inside it.
    EXPECT_EQ(out.pixel(out.width() / 2, 1), qRgb(255, 0, 0)) << "the border";
    // The window lay at the picture's centre: its centre shows that point.
    EXPECT_EQ(out.pixel(out.width() / 2 + 10, out.height() / 2 + 10), picture.pixel(210, 110));

    // Back to the border page, then Close: asked, and the shape crop page
    // opens again with the circle chosen.
    crop = OpenShapeCrop(*editor, QSize(648, 648));
    ASSERT_NE(crop, nullptr);
    crop->buttons->button(2)->click();
    crop->done->click();
    border = Shown<ShapeBorder>();
    ASSERT_NE(border, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return border->IsReady(); }));
    border->CloseBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Shown<ShapeCrop>() != nullptr; }));
    // Neither of the two Done clicks asked anything, so the one question is from Close.
    EXPECT_EQ(questions, 1);
    crop = Shown<ShapeCrop>();
    // The shape travels back as a navigation parameter, which is how the reopened page knows what
    // to choose.
    EXPECT_EQ(Frame().CurrentParameter().toMap().value("PData").toString(), circle);
    ASSERT_TRUE(PumpShellUntil([&] { return crop->IsPictureLoaded(); }));
    EXPECT_EQ(crop->CheckedIndex(), 2);
    EXPECT_EQ(crop->PData, circle);

    // Close without changes asks nothing and writes nothing.
    crop->ExitBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Quorbel::Testing::ShownEditor() != nullptr; }));
    // The count is unchanged from before, as is the list: the picture opened and the one shape
    // saved.
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(Quorbel::Testing::ShownEditor()->LastImageFile().size(), 2u);
}

TEST_F(ShapeCropTest, TheBorderFitsThePanelAndTheFileKeepsTheReceivedSize)
{
    const IO::WFile file = WritePicture(Blocks(1200, 800), "border.png");
    const auto open = [&](QSizeF size) { return OpenShapeBorder(file, size); };
    ShapeBorder* page = open(QSizeF(600, 400));
    ASSERT_NE(page, nullptr);
    page->ContentPanel->setFixedSize(800, 700);
    ASSERT_TRUE(PumpShellUntil([&] { return page->ContentPanel->size() == QSize(800, 700); }));
    // The width decides this time: (800 - 100) / 600 = 1.1667 against (700 - 100) / 400 = 1.5.
    EXPECT_NEAR(page->k, 1.1667, 1e-4);
    // The shape is 700 wide on screen and 710 with its border. Divided by k the file is 608 × 408,
    // so the panel's size changes the border's share but not the shape's.
    EXPECT_EQ(page->Render().size(), QSize(int(710 / page->k), int((400 * page->k + 10) / page->k)));
    page->OuterSliyder->SetValue(0);
    EXPECT_EQ(page->OuterText->text(), "Border 0");
    EXPECT_EQ(page->Render().size(), QSize(600, 400)) << "without a border, the size received";
    // While the sticker is written the page says so and takes no second
    // save; then it is usable again.
    auto saving = page->SaveToClipart();
    EXPECT_TRUE(page->load->IsVisible());
    EXPECT_FALSE(page->ClipartSave->isEnabled());
    EXPECT_FALSE(page->DoneButton->isEnabled());
    Quorbel::Testing::Settle(std::move(saving));
    EXPECT_FALSE(page->load->IsVisible());
    Quorbel::Testing::Settle(page->SaveToClipart());
    ASSERT_TRUE(PumpShellUntil([&] { return Uploads() == 2; }));
    EXPECT_TRUE(page->DoneButton->isEnabled());
    EXPECT_TRUE(page->ClipartSave->isEnabled());
    // Saving to the stickers puts nothing in the pipe that Done would use.
    EXPECT_TRUE(IO::Pipe<IO::WFile>(QStringLiteral("border result")).IsEmpty()) << "the page stays open";

    // A tiny shape is saved at the smallest picture size: its width first,
    // then its height.
    const std::pair<QSizeF, QSize> tiny[] = {{{3, 4}, {10, 13}}, {{4, 3}, {13, 10}}};
    for (const auto& [received, saved] : tiny) {
        page = open(received);
        ASSERT_NE(page, nullptr);
        page->OuterSliyder->SetValue(0);
        EXPECT_EQ(page->Render().size(), saved);
    }
}

TEST_F(ShapeCropTest, TheBorderSaysWhenItsShapeCannotBeWrittenAndStaysUsable)
{
    ShapeBorder* page = OpenShapeBorder(WritePicture(Blocks(300, 200), "border-fail.png"), QSizeF(150, 100));
    ASSERT_NE(page, nullptr);
    // Neither saver can write.
    std::optional<Quorbel::Testing::UnwritableTempFiles> unwritable(std::in_place);
    ASSERT_TRUE(unwritable->InPlace());
    const std::pair<const char*, std::function<void()>> savers[] = {
        {"Done", [&] { page->DoneButton->click(); }},
        {"save to stickers", [&] { Quorbel::Testing::Settle(page->SaveToClipart()); }},
    };
    for (const auto& [name, save] : savers) {
        SCOPED_TRACE(name);
        // Emptied for each saver, so that the message found belongs to this save and not to the
        // one before.
        messages.clear();
        save();
        ASSERT_TRUE(PumpShellUntil([&] { return !messages.isEmpty(); })) << "the failure was not said";
        // Compared as a whole list: the failure must be told once, with no second message.
        EXPECT_EQ(messages, QStringList{AppResources::msg_picture_not_saved()});
        // Still the same page object, so the failed Done did not navigate away.
        EXPECT_EQ(Frame().Content(), page);
        EXPECT_TRUE(page->DoneButton->isEnabled());
        EXPECT_TRUE(page->ClipartSave->isEnabled());
    }
    unwritable.reset();
    EXPECT_TRUE(IO::Pipe<IO::WFile>(QStringLiteral("border result")).IsEmpty());
    EXPECT_EQ(Uploads(), 0);
}

// Both crop pages with a work area of their own keep banner columns beside
// it, shown only in a window wide enough to spare them and once their banner
// has an ad.
TEST_F(ShapeCropTest, TheSideBannersShowOnlyInWindowsWiderThan1344)
{
    ASSERT_NE(OpenEditor(WritePicture(Blocks(40, 20), "ads.png")), nullptr);
    for (const QString& button : {QStringLiteral("ShapeCropButton"), QStringLiteral("FreeCropButton")}) {
        // The frame builds the editor anew on the way back: the one shown now.
        Editor* editor = Quorbel::Testing::ShownEditor();
        ASSERT_NE(editor, nullptr);
        editor->ToolButton_OnClick(button);
        // Asked for by the base class, because the two buttons open pages of different classes.
        auto* page = Shown<EditorComponent>();
        ASSERT_NE(page, nullptr) << button.toStdString();
        Quorbel::Testing::ExpectSideBannersFollowTheWindow(*page);
        page->close_Click();
        ASSERT_TRUE(PumpShellUntil([&] { return Quorbel::Testing::ShownEditor() != nullptr; }));
    }
}

TEST_F(ShapeCropTest, TheClipartButtonOpensTheChooserAndItsAnswerTheClipartCropPage)
{
    Editor* editor = OpenEditor(WritePicture(Blocks(40, 20), "clipart.png"));
    ASSERT_NE(editor, nullptr);
    // Each test runs in a process of its own, where the chooser is not yet a
    // page of the build.
    if (!Platform::PageRegistry::IsRegistered(QStringLiteral("EditionDetailsChooser"))) {
        ShapeCrop* page = OpenShapeCrop(*editor, QSize(300, 300));
        ASSERT_NE(page, nullptr);
        // The button is offered only when the chooser page is registered.
        EXPECT_FALSE(page->ClipartCrop->isVisibleTo(page));
        page->ExitBtn->click();
        ASSERT_TRUE(PumpShellUntil([&] { return Quorbel::Testing::ShownEditor() != nullptr; }));
    }
    // Registering lasts for the rest of the process, so the case without the chooser has to be
    // tested before this.
    Platform::PageRegistry::Register<StandInPage>("EditionDetailsChooser");
    Platform::PageRegistry::Register<StandInPage>("ClipartCropPage");
    ShapeCrop* page = OpenShapeCrop(*editor, QSize(300, 300));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->ClipartCrop->isVisibleTo(page));

    // Back from the chooser without a choice: nothing happens.
    page->ClipartCrop->click();
    EXPECT_EQ(Frame().CurrentSourcePageType(), "EditionDetailsChooser");
    const QVariantMap asked = Frame().CurrentParameter().toMap();
    EXPECT_EQ(asked.value("ChooserType").toInt(), 0);
    // The name of the pipe in which the shape crop page looks for the answer when it is shown
    // again.
    EXPECT_EQ(asked.value("ReturnValuePipe").toString(), "CategoryMenuPagePipe");
    Frame().GoBack();
    ASSERT_TRUE(PumpShellUntil([&] { return Shown<ShapeCrop>() != nullptr; }));
    EXPECT_EQ(Frame().CurrentSourcePageType(), "ShapeCrop");

    // A chosen clip art opens the clip-art crop page with it.
    Shown<ShapeCrop>()->ClipartCrop->click();
    const auto chosen = std::make_shared<Resources::DetailArgs>();
    chosen->Type = QStringLiteral("svg");
    // Written before going back, as the chooser would do, so that the page finds the answer on its
    // return.
    IO::Pipe<Resources::DetailArgsPtr>(QStringLiteral("CategoryMenuPagePipe")).Write(chosen);
    Frame().GoBack();
    ASSERT_TRUE(PumpShellUntil([&] { return Frame().CurrentSourcePageType() == "ClipartCropPage"; }));
    const QVariantMap opened = Frame().CurrentParameter().toMap();
    EXPECT_EQ(opened.value("ClipartReturnPipe").toString(), "ClipartReturnPipe Args");
    // The clip-art page gets the editor's own pipe as destination, so its result does not pass
    // through the shape crop page.
    EXPECT_EQ(opened.value("DestinationPipe").toString(), Editor::DestinationImagePipe.Name());
    EXPECT_EQ(EditorComponent::FileFromParameter(opened.value("SourceImageFile")), editor->SourceImageFile);
    // Shared pointers compare by address, so this is the very object that was chosen.
    EXPECT_EQ(IO::Pipe<Resources::DetailArgsPtr>(QStringLiteral("ClipartReturnPipe Args")).Read(), chosen);
    // The answer must have been taken out. Left in the pipe, it would send the user to the
    // clip-art page again on the way back.
    EXPECT_TRUE(IO::Pipe<Resources::DetailArgsPtr>(QStringLiteral("CategoryMenuPagePipe")).IsEmpty());

    // Its shape-crop button goes back one page: the shape crop page, which
    // finds its pipe empty and stays.
    Frame().GoBack();
    ASSERT_TRUE(PumpShellUntil([&] { return Shown<ShapeCrop>() != nullptr; }));
    // The condition never holds, so this just runs the event loop for 50 ms and gives an unwanted
    // navigation time to show.
    PumpShellUntil([] { return false; }, 50);
    EXPECT_EQ(Frame().CurrentSourcePageType(), "ShapeCrop");

    // A clip art taken while the frame is still busy navigating opens its
    // page as soon as the frame is free.
    ShapeCrop* again = Shown<ShapeCrop>();
    IO::Pipe<Resources::DetailArgsPtr>(QStringLiteral("CategoryMenuPagePipe")).Write(chosen);
    // The handler has to disconnect itself, but its connection exists only after connect returns.
    // The shared pointer lets the lambda read it later.
    auto busy = std::make_shared<QMetaObject::Connection>();
    *busy = QObject::connect(&Frame(), &Platform::Frame::Navigating, again,
                             [again, busy](Platform::NavigatingCancelEventArgs& e) {
                                 // Disconnected first, so that the navigation to the clip-art page
                                 // does not run into this handler and get cancelled as well.
                                 QObject::disconnect(*busy);
                                 // Called from inside Navigating, when the frame cannot yet take
                                 // another page, so the page has to put its own navigation off.
                                 again->ListenClipartPipe();
                                 // Cancelling ends the outer navigation, which is why Navigate
                                 // returns false and the shape crop page is still current.
                                 e.Cancel = true;
                             });
    EXPECT_FALSE(Frame().Navigate(QStringLiteral("EditionDetailsChooser")));
    EXPECT_EQ(Frame().CurrentSourcePageType(), "ShapeCrop");
    EXPECT_TRUE(PumpShellUntil([&] { return Frame().CurrentSourcePageType() == "ClipartCropPage"; }));
}

} // namespace
} // namespace Quorbel::Editor
