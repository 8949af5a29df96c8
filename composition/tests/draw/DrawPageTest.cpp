// The drawing page through the editor: strokes by mouse on its canvas, its
// layers, the wheel zoom and the brush size under it, and what Done hands back.
#include "composition/draw/DrawLayer.h"
#include "tests/support/NoIconTheme.h"
#include "tests/support/TextContrast.h"
#include "composition/draw/DrawPage.h"
#include "composition/draw/MultyLayerControl.h"
#include "composition/draw/brush/BrushSelectControl.h"
#include "composition/draw/brush/DrawBrush.h"
#include "controls/colors/ColorPickerDialog.h"
#include "resources/DrawConstants.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "editor/tests/support/MouseInput.h"
#include "editor/tests/support/TabRound.h"
#include "editor/tests/support/ToolPageTestSupport.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "texts/AppResources.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/ToolCanvas.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QListView>
#include <QListWidget>
#include <QPointingDevice>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace Quorbel::Draw {
namespace {

using Resources::DrawConstants;

// The tests share process-wide state: the asset path in the environment, the error callback, the
// canvas size and the brush divisor. SetUp and TearDown both reset the last two, so neither an
// earlier test nor this one can leave a value behind.
class DrawPageTest : public Testing::ToolPageTest {
protected:
    void SetUp() override
    {
        ToolPageTest::SetUp();
        // The asset path and the page's registration must be in place before an editor opens,
        // because the editor offers the drawing tool only once it is registered.
        qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
        Platform::PageRegistry::Register<DrawPage>("DrawPage");
        // The callback holds this fixture's address, so TearDown has to clear it before the
        // fixture is destroyed.
        Editor::ToolPageMessage::ShowError = [this](QString m) { messages.push_back(m); };
        // A width of 0 means that no size has been chosen, and the page then takes the size of its
        // picture.
        DrawConstants::CanvasSize = QSizeF(0, 0);
        Brush::BrushParameters::scroll = 1;
    }
    void TearDown() override
    {
        Editor::ToolPageMessage::ShowError = nullptr;
        qunsetenv("QUORBEL_ASSETS");
        Brush::BrushParameters::scroll = 1;
        DrawConstants::CanvasSize = QSizeF(0, 0);
        ToolPageTest::TearDown();
    }

    // Null when another page or none is shown, which the tests also use to see that the drawing
    // page was left.
    DrawPage* Shown() { return qobject_cast<DrawPage*>(Frame().Content()); }

    // Goes the user's way: a picture file is opened in the editor and the tool's button is
    // clicked. It returns null after a failed check, because a fatal assertion cannot be used in a
    // function that returns a value, so callers assert the result.
    DrawPage* OpenFromEditor(const QImage& picture)
    {
        Editor::Editor* editor = Testing::OpenEditorWith(Testing::WriteTestPicture(picture, "drawn.png"));
        EXPECT_TRUE(editor);
        if (!editor)
            return nullptr;
        auto* draw = editor->findChild<QPushButton*>(QStringLiteral("DrawButton"));
        EXPECT_TRUE(draw && draw->isVisibleTo(editor)) << "the editor offers the tool once it is registered";
        if (!draw)
            return nullptr;
        draw->click();
        // Loading goes on after the click, and layers and engine may be used only once the page
        // says it is ready.
        EXPECT_TRUE(Testing::PumpShellUntil([this] { return Shown() && Shown()->IsReady(); }, 5000));
        return Shown();
    }

    // Where a canvas pixel lies in the canvas view's viewport.
    static QPointF ViewPoint(DrawPage& page, QPointF canvas)
    {
        // The canvas is a widget embedded in the scene, so the point goes from canvas to scene
        // through its proxy and from there to the viewport. Going through both steps takes in the
        // current zoom and pan, so a given canvas pixel is hit at any zoom.
        const QGraphicsProxyWidget* item = page.DrawingCanvas->graphicsProxyWidget();
        return page.DrawingPanelGrid->mapFromScene(item->mapToScene(canvas));
    }

    // Takes canvas pixels, so the expected layer pixel has the same coordinates as the stroke. A
    // single point makes a tap.
    static void Stroke(DrawPage& page, const std::vector<QPointF>& canvasPoints)
    {
        std::vector<QPointF> points;
        for (const QPointF& p : canvasPoints)
            points.push_back(ViewPoint(page, p));
        Testing::MouseGesture(page.DrawingPanelGrid->viewport(), points);
    }

    // Turns the wheel over the middle of the viewport; a delta of 120 is one notch. Control is the
    // default because the page zooms on that modifier alone.
    static void Wheel(DrawPage& page, int delta, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QWidget* viewport = page.DrawingPanelGrid->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
    }

    // Reads the layer's own texture in canvas pixels, so neither zoom nor the layers above or
    // below affect the result.
    static QRgb At(const DrawLayer& layer, int x, int y) { return layer.Layer()->GetTexture()->Pixels().pixel(x, y); }

    // Filled by the error callback set in SetUp.
    std::vector<QString> messages;
};

TEST_F(DrawPageTest, StrokesOnTwoLayersMergedComeBackToTheEditorAsAPictureOfItsSize)
{
    DrawPage* page = OpenFromEditor(Testing::SamplePicture(400, 300));
    ASSERT_TRUE(page);
    // Bottom to top: checkerboard, the photo, a transparent layer, the stroke layer.
    LayerCollection& layers = page->Layers();
    // The list counts from the top, so row 0 is the drawing layer and row 1 the photo, while the
    // engine counts from the bottom. The engine also holds the checkerboard and the stroke layer,
    // which makes 4 against 2.
    ASSERT_EQ(layers.Count(), 2);
    EXPECT_TRUE(layers.At(1)->IsFirstLayer);
    const auto& engine = page->Engine()->Layers();
    ASSERT_EQ(engine.size(), 4u);
    EXPECT_EQ(engine[0], page->BackgroundLayer());
    EXPECT_EQ(engine[1], layers.At(1)->Layer());
    EXPECT_EQ(engine[2], layers.At(0)->Layer());
    EXPECT_EQ(engine[3], page->MainDrawLayer()->Layer());
    EXPECT_EQ(At(*layers.At(1), 10, 10), Testing::SamplePicture(400, 300).pixel(10, 10));

    // Held by pointer, since adding a layer puts the new one at row 0 and moves this one down to
    // row 1.
    const std::shared_ptr<DrawLayer> first = layers.At(0);
    Stroke(*page, {{50, 60}, {120, 60}, {200, 60}});
    EXPECT_EQ(qAlpha(At(*first, 120, 60)), 255) << "the stroke is merged into the selected layer";
    // A stroke is painted on the stroke layer first. Once it is merged that layer must be empty
    // again, or the next merge would lay the same paint on another layer.
    EXPECT_EQ(qAlpha(page->MainDrawLayer()->Layer()->GetTexture()->Pixels().pixel(120, 60)), 0);
    EXPECT_EQ(page->Engine()->Layers().back(), page->MainDrawLayer()->Layer());

    page->LayerControl->AddLayerButton->click();
    ASSERT_EQ(layers.Count(), 3);
    // The new layer comes in at the top already selected, so the next stroke goes to it without a
    // click in the list.
    const std::shared_ptr<DrawLayer> second = layers.At(0);
    Stroke(*page, {{120, 200}, {120, 260}});
    EXPECT_EQ(qAlpha(At(*second, 120, 230)), 255);
    EXPECT_EQ(qAlpha(At(*first, 120, 230)), 0);
    page->LayerControl->MergeLayersButton->click();
    // Merging joins the selected layer with the one beneath it, and the lower object survives.
    // That is why first can still be read afterwards.
    ASSERT_EQ(layers.Count(), 2);
    EXPECT_EQ(qAlpha(At(*first, 120, 230)), 255) << "merged down into the first drawing layer";

    page->Done_btn->click();
    // Done hands its picture back asynchronously; the editor then holds the original and the
    // result.
    ASSERT_TRUE(Testing::PumpShellUntil([] { return Testing::EditorHolds(2); }, 5000));
    const QImage result(Testing::ShownEditor()->LastImageFile().back().FileFullPath());
    EXPECT_EQ(result.size(), QSize(400, 300));
    // Both strokes come out in the default black, while (350, 10) lies away from them and must
    // keep the photo's own colour.
    EXPECT_EQ(result.pixel(120, 60), qRgb(0, 0, 0));
    EXPECT_EQ(result.pixel(120, 230), qRgb(0, 0, 0));
    EXPECT_EQ(result.pixel(350, 10), Testing::SamplePicture(400, 300).pixel(350, 10));
    EXPECT_EQ(DrawConstants::CanvasSize.width(), 0) << "the next opening takes its picture's size";
}

TEST_F(DrawPageTest, EveryButtonDrawsItsIconWithoutAnIconThemeAndEveryTextReads)
{
    // Created before the page opens, so the icons are looked up without a theme from the start,
    // and kept until the test ends.
    const Testing::NoIconTheme noTheme;
    DrawPage* page = OpenFromEditor(Testing::SamplePicture(400, 300));
    ASSERT_TRUE(page);
    page->window()->resize(1280, 800);
    Testing::PumpShell();
    int buttons = 0;
    for (const QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        // Hidden buttons have no settled layout, and a button without text has no label to be cut
        // off.
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_TRUE(Testing::IconDraws(button->icon()));
        // Beside its icon the label is whole.
        EXPECT_GE(button->width(), button->sizeHint().width());
        ++buttons;
    }
    // Keeps the loop from passing because it found nothing to check.
    EXPECT_GE(buttons, 14);
    // An effect still on the page would change the colours that the contrast check reads.
    ASSERT_TRUE(Testing::PumpShellUntil([page] { return !page->graphicsEffect(); }));
    EXPECT_EQ(Testing::UnreadableTexts(*page), std::vector<std::string>());
}

TEST_F(DrawPageTest, TabGoesRoundEveryControlAndPassesTheCanvasBy)
{
    Editor::Editor* editor = Testing::OpenEditorWith(Testing::WriteTestPicture(Testing::SamplePicture(400, 300), "tab.png"));
    ASSERT_TRUE(editor);
    QWidget* const window = editor->window();
    window->resize(1280, 800);
    editor->findChild<QPushButton*>(QStringLiteral("DrawButton"))->click();
    ASSERT_TRUE(Testing::PumpShellUntil([this] { return Shown() && Shown()->IsReady(); }, 5000));
    DrawPage* page = Shown();
    // Keyboard focus is reported only for an active window, so the focus checks below depend on
    // this.
    ASSERT_TRUE(Quorbel::Testing::Activate(*window));
    // Where a click on the picture leaves the keyboard: the canvas takes none.
    page->CloseButton->setFocus(Qt::TabFocusReason);
    // Focus was put on the close button just before, so a canvas that accepted focus on a click
    // would show up here.
    QTest::mouseClick(page->DrawingPanelGrid->viewport(), Qt::LeftButton, {}, ViewPoint(*page, {50, 50}).toPoint());
    EXPECT_EQ(QApplication::focusWidget(), page->CloseButton);

    const std::vector<QWidget*> reached = Quorbel::Testing::TabRound(*window);
    // The canvas takes no focus by Tab either; the next check makes sure that nothing else on the
    // page was skipped.
    EXPECT_EQ(std::count(reached.begin(), reached.end(), page->DrawingPanelGrid), 0);
    EXPECT_EQ(Quorbel::Testing::Unreached(*page, reached), std::vector<std::string>());
    EXPECT_EQ(QApplication::focusWidget(), reached.empty() ? nullptr : reached.front()) << "the round comes back";
}

TEST_F(DrawPageTest, ARowDraggedInTheLayerListMovesItsLayerInTheEngine)
{
    DrawPage* page = OpenFromEditor(Testing::SamplePicture(120, 90));
    ASSERT_TRUE(page);
    page->LayerControl->AddLayerButton->click();
    page->LayerControl->AddLayerButton->click();
    LayerCollection& layers = page->Layers();
    ASSERT_EQ(layers.Count(), 4);
    // With 4 layers the engine holds 6 entries: index 0 is the checkerboard, index 5 the stroke
    // layer, and row r sits at index 4 - r, so row 0 is at 4 and row 3 at 1. The rule holds after
    // any move, which lets the same check be reused.
    const auto expectOrder = [&] {
        const auto& engine = page->Engine()->Layers();
        ASSERT_EQ(static_cast<int>(engine.size()), layers.Count() + 2);
        EXPECT_EQ(engine.front(), page->BackgroundLayer()) << "the checkerboard stays lowest";
        EXPECT_EQ(engine.back(), page->MainDrawLayer()->Layer()) << "the stroke layer stays on top";
        for (int row = 0; row < layers.Count(); ++row)
            EXPECT_EQ(engine[static_cast<std::size_t>(layers.Count() - row)], layers.At(row)->Layer()) << "row " << row;
    };
    // What the list's drop does with a row: it leaves its place, then arrives.
    const auto top = layers.At(0);
    // The target row is counted while the dragged row is still in place, so moving row 0 to 3 ends
    // at row 2.
    ASSERT_TRUE(page->LayerControl->LayerList->model()->moveRow({}, 0, {}, 3));
    EXPECT_EQ(layers.At(2), top);
    expectOrder();
    ASSERT_TRUE(page->LayerControl->LayerList->model()->moveRow({}, 3, {}, 0));
    expectOrder();
    // A removal and a new, different layer move nothing.
    page->LayerControl->SelectRow(1);
    // Removing one layer and adding another brings the count back to 4, just as the leaving and
    // arriving of a dragged row does. The engine must tell the two apart by the layer itself.
    page->LayerControl->RemoveLayerButton->click();
    page->LayerControl->AddLayerButton->click();
    expectOrder();
}

// When the dragged row leaves, the row beside it slides into its place. A selection kept by row
// number would then point at that neighbour, so the test gives the neighbour a stroke of its own
// and watches that painting and erasing leave it alone.
TEST_F(DrawPageTest, ALayerDraggedInTheListStaysSelectedAndTakesTheStrokesAndErasing)
{
    struct Case {
        int layers;
        int from;
        int to; // the list's drop place, counted with the row still in place
    } const cases[] = {
        {2, 0, 2}, // the drawing layer under the photo
        {5, 1, 4}, // down past two layers
        {5, 3, 0}, // up to the top
        {5, 4, 2}, // the photo up between drawing layers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layers << " layers, row " << c.from << " to " << c.to);
        DrawPage* page = OpenFromEditor(Testing::SamplePicture(120, 90));
        ASSERT_TRUE(page);
        for (int i = 2; i < c.layers; ++i)
            page->LayerControl->AddLayerButton->click();
        LayerCollection& layers = page->Layers();
        ASSERT_EQ(layers.Count(), c.layers);
        // The row that comes into the dragged row's place when it leaves,
        // with a stroke of its own to lose.
        const int next = c.from + 1 < c.layers ? c.from + 1 : c.from - 1;
        // In the case of 5 layers moving row 1 to 4, this is row 2. When the last row is dragged
        // there is none below it, so row 3 is taken.
        const std::shared_ptr<DrawLayer> neighbour = layers.At(next);
        page->LayerControl->SelectRow(next);
        Stroke(*page, {{20, 70}, {100, 70}});
        ASSERT_EQ(qAlpha(At(*neighbour, 60, 70)), 255);
        // Remembered instead of assumed transparent, because in two of the cases the neighbour is
        // the photo, which has colour everywhere.
        const QRgb neighbourAbove = At(*neighbour, 60, 20);

        QListView* list = page->LayerControl->LayerList;
        page->LayerControl->SelectRow(c.from);
        const std::shared_ptr<DrawLayer> chosen = layers.At(c.from);
        // What the list's drop does with the dragged row.
        ASSERT_TRUE(list->model()->moveRow({}, c.from, {}, c.to));
        // Found by address after the move. Row 1 dropped at 4 ends at 3, since its own place
        // closed up behind it, while row 3 dropped at 0 ends at 0.
        const int now = layers.IndexOf(chosen.get());
        ASSERT_NE(now, c.from);
        EXPECT_EQ(page->LayerControl->GetSelectedLayer(), chosen);
        EXPECT_EQ(list->currentIndex().row(), now);
        // The selection has to move with the layer, not grow to include the neighbour as well.
        EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);

        Stroke(*page, {{20, 20}, {100, 20}});
        // The stroke runs along y 20, away from the neighbour's own stroke at y 70, so the two
        // checks cannot be confused.
        EXPECT_EQ(At(*chosen, 60, 20), qRgb(0, 0, 0)) << "painted on the selected layer";
        EXPECT_EQ(At(*neighbour, 60, 20), neighbourAbove) << "not on the layer that took its row";

        // Switches to erasing. Both lines are then wiped on the chosen layer, and the second one
        // runs right over the neighbour's stroke, which has to stay.
        page->ClearDrawButton->click();
        Stroke(*page, {{20, 20}, {100, 20}});
        Stroke(*page, {{20, 70}, {100, 70}});
        EXPECT_EQ(qAlpha(At(*chosen, 60, 20)), 0) << "erased on the selected layer";
        EXPECT_EQ(At(*neighbour, 60, 70), qRgb(0, 0, 0)) << "the other layer keeps its stroke";
    }
}

TEST_F(DrawPageTest, ControlWheelZoomsByThirtyPercentANotchWithinItsLimits)
{
    DrawPage* page = OpenFromEditor(Testing::SamplePicture(200, 100));
    ASSERT_TRUE(page);
    // The transform is given as scale across, scale down, shift across, shift down. Setting it
    // fixes the starting point whatever scale the page opened with.
    page->SetDrawingCanvasTransform({1, 1, 0, 0});
    Wheel(*page, 120);
    EXPECT_DOUBLE_EQ(page->DrawingCanvasTransform().ScaleX, 1.3);
    // The wheel passes its zoom on to the brush divisor, which keeps a brush the same size on
    // screen.
    EXPECT_DOUBLE_EQ(Brush::BrushParameters::scroll, 1.3);
    page->SetDrawingCanvasTransform({1, 1, 0, 0});
    // From 1, a notch up gives 1.3 and a notch down gives 0.7.
    Wheel(*page, -120);
    EXPECT_DOUBLE_EQ(page->DrawingCanvasTransform().ScaleY, 0.7);
    Wheel(*page, 120, Qt::ControlModifier | Qt::ShiftModifier);
    Wheel(*page, 120, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(page->DrawingCanvasTransform().ScaleY, 0.7) << "only Control alone zooms";

    // A full notch from 4.9 would pass the upper limit, so the scale stops at 5; from 0.26
    // downwards it stops at 0.25.
    page->SetDrawingCanvasTransform({4.9, 4.9, 0, 0});
    Wheel(*page, 120);
    EXPECT_DOUBLE_EQ(page->DrawingCanvasTransform().ScaleX, 5);
    page->SetDrawingCanvasTransform({0.26, 0.26, 0, 0});
    Wheel(*page, -120);
    EXPECT_DOUBLE_EQ(page->DrawingCanvasTransform().ScaleX, 0.25);

    // A delta under one step keeps the zoom and pulls the pan in.
    page->SetDrawingCanvasTransform({2, 2, 100, 100});
    // A delta of 10 is too small to be a notch. The scale stays, but a shift of 100 comes back to
    // 50, at zoom 2 as well as at 0.5.
    Wheel(*page, 10);
    EXPECT_DOUBLE_EQ(page->DrawingCanvasTransform().TranslateX, 50);
    page->SetDrawingCanvasTransform({0.5, 0.5, 100, 100});
    Wheel(*page, 10);
    EXPECT_DOUBLE_EQ(page->DrawingCanvasTransform().TranslateY, 50);
}

TEST_F(DrawPageTest, ControlDragPansWithinHalfTheCanvasTimesTheZoomAndPaintsNothing)
{
    DrawPage* page = OpenFromEditor(Testing::SamplePicture(200, 100));
    ASSERT_TRUE(page);
    page->SetDrawingCanvasTransform({1, 1, 0, 0});
    QWidget* viewport = page->DrawingPanelGrid->viewport();
    const QPointF from(viewport->width() / 2.0, viewport->height() / 2.0);
    // One move from the middle of the viewport with Control held; each drag adds to the shift left
    // by the one before.
    const auto drag = [&](QPointF by) { Testing::MouseGesture(viewport, {from, from + by}, Qt::ControlModifier); };

    drag({30, 20});
    EXPECT_DOUBLE_EQ(page->DrawingCanvasTransform().TranslateX, 30);
    EXPECT_DOUBLE_EQ(page->DrawingCanvasTransform().TranslateY, 20);
    // Beyond 100 across (half the width) or 50 down: the step is undone.
    drag({100, 50});
    // The shift would have become 130 and 70. The page refuses such a step entirely instead of
    // stopping at the bound, so the old 30 and 20 remain.
    EXPECT_DOUBLE_EQ(page->DrawingCanvasTransform().TranslateX, 30);
    EXPECT_DOUBLE_EQ(page->DrawingCanvasTransform().TranslateY, 20);
    drag({-60, -40});
    EXPECT_DOUBLE_EQ(page->DrawingCanvasTransform().TranslateX, -30);
    EXPECT_DOUBLE_EQ(page->DrawingCanvasTransform().TranslateY, -20);
    // At wheel zoom 2 the bounds double.
    Brush::BrushParameters::scroll = 2;
    // The canvas is 200 by 100, so at zoom 2 the bounds are 200 across and 100 down. From -30 and
    // -20 this drag reaches 120 and 60, which would have been refused at zoom 1.
    drag({150, 80});
    EXPECT_DOUBLE_EQ(page->DrawingCanvasTransform().TranslateX, 120);
    EXPECT_DOUBLE_EQ(page->DrawingCanvasTransform().TranslateY, 60);
    // Only the divisor was changed, not the canvas scale, which shows that the bounds are taken
    // from the divisor.
    EXPECT_DOUBLE_EQ(page->DrawingCanvasTransform().ScaleX, 1);

    const std::shared_ptr<DrawLayer> layer = page->Layers().At(0);
    for (int x = 0; x < 200; x += 5)
        for (int y = 0; y < 100; y += 5)
            ASSERT_EQ(qAlpha(At(*layer, x, y)), 0) << "a pan lays no stroke, at " << x << "," << y;
    // Without Control the same drag paints.
    Stroke(*page, {{20, 50}, {180, 50}});
    // Proves that the empty pixels above come from the Control key and not from a canvas that
    // takes no paint.
    EXPECT_GT(qAlpha(At(*layer, 100, 50)), 0);
}

TEST_F(DrawPageTest, TwoFingersZoomAboutTheirMidpointDownTo0Point3)
{
    DrawPage* page = OpenFromEditor(Testing::SamplePicture(200, 100));
    ASSERT_TRUE(page);
    QWidget* viewport = page->DrawingPanelGrid->viewport();
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    // The reverse of ViewPoint: the canvas pixel that lies under a point of the view.
    const auto canvasUnder = [&](QPointF viewPoint) {
        return page->DrawingCanvas->graphicsProxyWidget()->mapFromScene(page->DrawingPanelGrid->mapToScene(
            viewPoint.toPoint()));
    };
    const QPointF c(viewport->width() / 2.0, viewport->height() / 2.0);
    struct Case {
        double scale;
        double from, to; // the fingers' distance before and after
        double expected;
    };
    // The new scale is the old one times the new distance over the old one: 1 times 60/40 is 1.5,
    // and 4 times 60/20 is 12. 0.4 times 30/60 would be 0.2 and is raised to 0.3.
    const Case cases[] = {
        {1, 40, 60, 1.5},
        {1, 60, 30, 0.5},
        {0.4, 60, 30, 0.3},
        {0.3, 60, 30, 0.3},
        {4, 20, 60, 12}, // no ceiling
        // Fingers together before: no factor; together before and after:
        // not a number. Both keep the scale, where a floor of 0.3 for the second would shrink
        // the drawing to its smallest when two fingers land on one spot.
        {1, 0, 40, 1},
        {1, 0, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.scale << " " << k.from << "->" << k.to);
        page->SetDrawingCanvasTransform({k.scale, k.scale, 10, -5});
        // Off the view's centre, so a pinch that forgot its midpoint would drift.
        const QPointF mid = c + QPointF(15, 8);
        const QPointF anchor = canvasUnder(mid);
        // The fingers land the same distance left and right of the midpoint, so it does not move
        // during the pinch and the canvas pixel under it should not either.
        QTest::touchEvent(viewport, device.get())
            .press(0, (mid - QPointF(k.from / 2, 0)).toPoint())
            .press(1, (mid + QPointF(k.from / 2, 0)).toPoint());
        QTest::touchEvent(viewport, device.get())
            .move(0, (mid - QPointF(k.to / 2, 0)).toPoint())
            .move(1, (mid + QPointF(k.to / 2, 0)).toPoint());
        EXPECT_NEAR(page->DrawingCanvasTransform().ScaleX, k.expected, 1e-9);
        EXPECT_EQ(page->DrawingCanvasTransform().ScaleY, page->DrawingCanvasTransform().ScaleX);
        const QPointF now = canvasUnder(mid);
        // Whole pixels of the view: one view pixel is 1 / scale canvas pixels.
        EXPECT_NEAR(now.x(), anchor.x(), 1.5 / k.expected);
        // The touch points are rounded to whole view pixels, so the tolerance is one and a half of
        // them in canvas units: 5 at scale 0.3 and 0.125 at scale 12.
        EXPECT_NEAR(now.y(), anchor.y(), 1.5 / k.expected);
        // Lifts both fingers so that the next case begins a gesture of its own.
        QTest::touchEvent(viewport, device.get()).release(0, mid.toPoint()).release(1, mid.toPoint());
    }
    EXPECT_EQ(Brush::BrushParameters::scroll, 1) << "the pinch leaves the brush divisor to the wheel";
}

TEST_F(DrawPageTest, ABrushKeepsItsScreenSizeSoAt2A50BrushPaints25Pixels)
{
    DrawPage* page = OpenFromEditor(Testing::SamplePicture(300, 200));
    ASSERT_TRUE(page);
    // The hard round stamp, so its edge is sharp.
    page->SelectBrushButton->click();
    page->BrushSelectControl->BrushesListView->setCurrentRow(2);
    page->BrushSelectControl->OkButtin->click();
    page->SetDrawingCanvasTransform({2, 2, 0, 0});
    Wheel(*page, 10); // zoom stays 2, and is now the brush divisor
    ASSERT_DOUBLE_EQ(Brush::BrushParameters::scroll, 2);
    const std::shared_ptr<DrawLayer> layer = page->Layers().At(0);
    // One point gives one dab, whose width can be counted along a single line.
    Stroke(*page, {{150, 100}});
    int painted = 0;
    for (int x = 0; x < 300; ++x)
        painted += qAlpha(At(*layer, x, 100)) > 0 ? 1 : 0;
    // The brush size of 50 divided by the zoom of 2 is 25 canvas pixels. The range leaves room for
    // the stamp's edge and for rounding; a brush that ignored the zoom would cover about twice as
    // many.
    EXPECT_GE(painted, 21);
    EXPECT_LE(painted, 26);
}

// A second tap on the active mode opens the brush chooser and a third closes
// it: the chooser leaves both modes' buttons where a click reaches them.
TEST_F(DrawPageTest, TheActiveModesButtonClosesTheBrushChooserItOpened)
{
    DrawPage* page = OpenFromEditor(Testing::SamplePicture(300, 200));
    ASSERT_TRUE(page);
    page->resize(1000, 700);
    // What a click at the button's middle lands on.
    const auto reached = [page](QAbstractButton* button) {
        // Looks up the topmost child at that point, so a chooser lying over the button would be
        // found in its place.
        const QPoint middle = button->mapTo(page, button->rect().center());
        return page->childAt(middle) == button;
    };
    // Erasing comes first because the page opens in painting mode. The first click in each round
    // then changes the mode, and only the second one falls on a mode that is already active and
    // opens the chooser.
    for (QAbstractButton* mode : {static_cast<QAbstractButton*>(page->ClearDrawButton),
                                  static_cast<QAbstractButton*>(page->NormalDrawButton)}) {
        mode->click();
        ASSERT_FALSE(page->BrushSelectControl->isVisible());
        mode->click();
        ASSERT_TRUE(page->BrushSelectControl->isVisible()) << mode->text().toStdString();
        for (QAbstractButton* button : {static_cast<QAbstractButton*>(page->ClearDrawButton),
                                        static_cast<QAbstractButton*>(page->NormalDrawButton)})
            EXPECT_TRUE(reached(button)) << button->text().toStdString() << " under the chooser";
        const QPoint middle = mode->mapTo(page, mode->rect().center());
        QWidget* const hit = page->childAt(middle);
        ASSERT_TRUE(hit);
        // Sent to whatever lies under the point. Calling click on the button would work even with
        // the chooser covering it and prove nothing.
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(page, middle));
        EXPECT_FALSE(page->BrushSelectControl->isVisible()) << mode->text().toStdString() << " closes it";
    }
}

TEST_F(DrawPageTest, TheChosenColourShowsBesideItsButtonAndTheNextStrokeLaysIt)
{
    DrawPage* page = OpenFromEditor(Testing::SamplePicture(300, 200));
    ASSERT_TRUE(page);
    page->resize(1000, 700);
    // Reads the middle pixel of the swatch as drawn on screen, so the test sees what the user sees
    // and not a stored value.
    const auto shown = [page] {
        const QImage swatch = page->FillRect->grab().toImage();
        return QColor(swatch.pixel(swatch.rect().center())).rgb();
    };
    EXPECT_EQ(shown(), qRgb(0, 0, 0)) << "black until another colour is chosen";
    page->PickColorButton->click();
    // The page's colour button opens the dialog that belongs to the layer control.
    ColorPicker::ColorPickerDialog* dialog = page->LayerControl->colorPickerPopupDialog;
    ASSERT_TRUE(dialog->IsShown());
    dialog->SetpColor(ColorPicker::Color::FromQColor(QColor(200, 30, 40)));
    dialog->ConfirmButton->click();
    EXPECT_EQ(shown(), qRgb(200, 30, 40));
    Stroke(*page, {{50, 100}, {250, 100}});
    // qRgb includes full opacity, so the stroke has to cover the layer completely as well as carry
    // the right colour.
    EXPECT_EQ(At(*page->Layers().At(0), 150, 100), qRgb(200, 30, 40));
}

TEST_F(DrawPageTest, ABlankCanvasKeepsItsSizeAndSavesTransparentWhereEverythingIsErased)
{
    // A size set beforehand and no picture in the navigation values make the page open on a blank
    // canvas.
    DrawConstants::CanvasSize = QSizeF(300, 200);
    Frame().Navigate(QStringLiteral("DrawPage"), QVariantMap{{QStringLiteral("DestinationPipe"), QStringLiteral("blank result")}});
    ASSERT_TRUE(Testing::PumpShellUntil([this] { return Shown() && Shown()->IsReady(); }, 5000));
    DrawPage* page = Shown();
    const std::shared_ptr<DrawLayer> base = page->Layers().At(1);
    EXPECT_EQ(At(*base, 10, 10), qRgb(255, 255, 255)) << "no picture: a white base";
    // Selects the base itself, so that erasing makes a hole with no layer beneath it except the
    // checkerboard.
    page->LayerControl->SelectRow(1);
    page->ClearDrawButton->click();
    // Erasing uses no colour, so none can be picked in that mode.
    EXPECT_FALSE(page->PickColorButton->isEnabled());
    Stroke(*page, {{20, 100}, {280, 100}});
    EXPECT_EQ(qAlpha(At(*base, 150, 100)), 0) << "erased";
    // Zooms in by two notches before saving, to show that the picture is saved in canvas pixels
    // and not as seen on screen.
    Wheel(*page, 240);
    // Has the name given as DestinationPipe above, which is where Save delivers its file.
    IO::Pipe<IO::WFile> result(QStringLiteral("blank result"));
    auto saving = page->Save();
    ASSERT_TRUE(Testing::Settle(saving).Value());
    const QImage saved(result.Read().FileFullPath());
    EXPECT_EQ(saved.size(), QSize(300, 200)) << "the canvas size, whatever the zoom";
    EXPECT_EQ(qAlpha(saved.pixel(150, 100)), 0) << "no checkerboard where all layers are empty";
    EXPECT_EQ(saved.pixel(150, 10), qRgb(255, 255, 255));
}

// Clear layer empties a drawn layer and brings the photo back on the base
// one; pressed on a layer with nothing drawn on it, it leaves it as it is.
TEST_F(DrawPageTest, ClearLayerEmptiesADrawnLayerAndGivesTheBaseItsPhotoBack)
{
    const QImage photo = Testing::SamplePicture(300, 200);
    DrawPage* page = OpenFromEditor(photo);
    ASSERT_TRUE(page);
    const std::shared_ptr<DrawLayer> drawn = page->Layers().At(0);
    const std::shared_ptr<DrawLayer> base = page->Layers().At(1);
    page->ClearLayerButton->click();
    EXPECT_EQ(qAlpha(At(*drawn, 150, 100)), 0) << "nothing drawn: nothing to clear";
    Stroke(*page, {{20, 100}, {280, 100}});
    ASSERT_EQ(qAlpha(At(*drawn, 150, 100)), 255);
    page->ClearLayerButton->click();
    // The button is disabled while clearing is under way, so its return marks the end of the work.
    ASSERT_TRUE(Testing::PumpShellUntil([&] { return page->ClearLayerButton->isEnabled(); }));
    EXPECT_EQ(qAlpha(At(*drawn, 150, 100)), 0) << "the stroke is cleared";

    // Row 1 is the photo. Cleared there, the layer has to get its picture back, where a drawing
    // layer becomes transparent.
    page->LayerControl->SelectRow(1);
    page->ClearDrawButton->click();
    Stroke(*page, {{20, 100}, {280, 100}});
    ASSERT_EQ(qAlpha(At(*base, 150, 100)), 0) << "erased";
    page->ClearLayerButton->click();
    ASSERT_TRUE(Testing::PumpShellUntil([&] { return page->ClearLayerButton->isEnabled(); }));
    EXPECT_EQ(At(*base, 150, 100), photo.pixel(150, 100)) << "the photo is back where it was erased";
}

TEST_F(DrawPageTest, APictureThatCannotBeReadClosesTheToolWithCorruptedFile)
{
    // The file exists but holds no picture, so the page is entered and fails while loading.
    Navigate(QStringLiteral("DrawPage"), Testing::WriteNotAPicture("broken.png"), QStringLiteral("draw broken"));
    ASSERT_TRUE(Testing::PumpShellUntil([this] { return !messages.empty(); }, 5000));
    EXPECT_EQ(messages.front(), QStringLiteral("Corrupted file"));
    // The message comes first and the page is left afterwards, hence a second wait.
    EXPECT_TRUE(Testing::PumpShellUntil([this] { return Shown() == nullptr; }, 5000));
}

TEST_F(DrawPageTest, CloseAsksOnceTheUserHasPaintedAndAnswersWhetherThePageWasLeft)
{
    DrawPage* page = OpenFromEditor(Testing::SamplePicture(120, 90));
    ASSERT_TRUE(page);
    Stroke(*page, {{30, 30}, {60, 30}});
    // The fixture's answer to the question whether the drawing may be dropped. With no, Close
    // gives false and the same page stays open; with yes, it gives true and the page is left.
    discardAnswer = false;
    auto kept = page->Close();
    EXPECT_FALSE(Testing::Settle(kept).Value());
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(Shown(), page);
    discardAnswer = true;
    auto left = page->Close();
    EXPECT_TRUE(Testing::Settle(left).Value());
    // Leaving also forgets the canvas size, or the next picture would open at this one's size.
    EXPECT_EQ(DrawConstants::CanvasSize.width(), 0);
}

TEST_F(DrawPageTest, TheSavedStateBringsEveryLayerBackAsItWasLeft)
{
    const QImage picture = Testing::SamplePicture(160, 120);
    const IO::WFile source = Testing::WriteTestPicture(picture, "kept.png");
    // Opened directly and not through the editor, because the second opening needs the same source
    // file and result name.
    Navigate(QStringLiteral("DrawPage"), source, QStringLiteral("kept result"));
    ASSERT_TRUE(Testing::PumpShellUntil([this] { return Shown() && Shown()->IsReady(); }, 5000));
    DrawPage* page = Shown();
    EXPECT_TRUE(page->DrawnLayersState().isEmpty()) << "nothing painted, nothing kept";

    Stroke(*page, {{20, 30}, {140, 30}});
    page->LayerControl->AddLayerButton->click();
    Stroke(*page, {{80, 10}, {80, 110}});
    // Row 2 is the photo now that a layer was added. The three layers end up different from one
    // another, with the middle one hidden and selected, so a swapped order, a lost flag or a wrong
    // selection would show.
    page->LayerControl->SelectRow(2);
    page->ClearDrawButton->click();
    Stroke(*page, {{10, 100}, {60, 100}}); // erased out of the picture itself
    page->Layers().At(1)->SetVisibility(false);
    page->LayerControl->SelectRow(1);
    // Converted on both sides, since images in different formats do not compare equal even when
    // their pixels match.
    std::vector<QImage> drawn;
    for (int row = 0; row < page->Layers().Count(); ++row)
        drawn.push_back(page->Layers().At(row)->Layer()->GetTexture()->Pixels().convertToFormat(QImage::Format_ARGB32));
    const QVariantMap state = page->DrawnLayersState();
    EXPECT_EQ(page->DrawnLayersState(), state) << "an unchanged layer is not written again";

    // The next run: the page opened again on its picture, given that state.
    QVariantMap restored{{QStringLiteral("DrawnLayers"), state}};
    Navigate(QStringLiteral("DrawPage"), source, QStringLiteral("kept result"), restored);
    // The old page is ready already, so without comparing the pointers the wait could end on it at
    // once.
    ASSERT_TRUE(Testing::PumpShellUntil([this, page] { return Shown() && Shown() != page && Shown()->IsReady(); }, 5000));
    DrawPage* again = Shown();
    LayerCollection& layers = again->Layers();
    ASSERT_EQ(layers.Count(), 3);
    for (int row = 0; row < layers.Count(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(layers.At(row)->Layer()->GetTexture()->Pixels().convertToFormat(QImage::Format_ARGB32), drawn[row]);
        EXPECT_EQ(layers.At(row)->Visibility(), row != 1);
        EXPECT_EQ(layers.At(row)->IsFirstLayer, row == 2);
    }
    EXPECT_EQ(qAlpha(At(*layers.At(2), 30, 100)), 0) << "the erased part of the picture stays erased";
    EXPECT_EQ(again->LayerControl->GetSelectedLayer(), layers.At(1));
    const auto& engine = again->Engine()->Layers();
    // Three layers with the checkerboard below and the stroke layer above. Row 2 is therefore at
    // index 1 and row 0 at index 3.
    ASSERT_EQ(engine.size(), 5u);
    EXPECT_EQ(engine[0], again->BackgroundLayer());
    EXPECT_EQ(engine[1], layers.At(2)->Layer());
    EXPECT_EQ(engine[3], layers.At(0)->Layer());
    EXPECT_EQ(engine[4], again->MainDrawLayer()->Layer());
    EXPECT_TRUE(again->IsChange()) << "Close asks before the kept drawing is dropped";
    EXPECT_TRUE(messages.empty());
}

TEST_F(DrawPageTest, ABlankCanvasComesBackAtItsSizeAndALostLayerIsSaid)
{
    DrawConstants::CanvasSize = QSizeF(90, 60);
    Frame().Navigate(QStringLiteral("DrawPage"), QVariantMap{{QStringLiteral("DestinationPipe"), QStringLiteral("blank kept")}});
    ASSERT_TRUE(Testing::PumpShellUntil([this] { return Shown() && Shown()->IsReady(); }, 5000));
    DrawPage* page = Shown();
    // Paints on the upper layer, at the pixel that tells a restored drawing from an empty one
    // below.
    Stroke(*page, {{10, 30}, {80, 30}});
    const QVariantMap state = page->DrawnLayersState();

    struct Case {
        const char* name;
        std::function<void(QVariantMap&)> spoil;
        bool kept;
    };
    // The undamaged case has to run first: copying the state does not copy the files it names, and
    // the next case deletes one of them.
    const QList<Case> cases{
        {"whole", [](QVariantMap&) {}, true},
        {"a layer file gone",
         [](QVariantMap& s) { QFile::remove(s.value(QStringLiteral("1")).toMap().value(QStringLiteral("file")).toString()); },
         false},
        {"a layer of another size",
         [](QVariantMap& s) {
             QVariantMap layer = s.value(QStringLiteral("0")).toMap();
             // Overwrites the layer's file with one that can be read but does not fit the canvas
             // of 90 by 60. Only its size matters.
             QImage(10, 10, QImage::Format_ARGB32).save(layer.value(QStringLiteral("file")).toString());
         },
         false},
        {"a layer that was not written", [](QVariantMap& s) { s.insert(QStringLiteral("notKept"), true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap spoilt = state;
        c.spoil(spoilt);
        messages.clear();
        // A new run: the blank canvas's size is not set yet.
        DrawConstants::CanvasSize = QSizeF(0, 0);
        // Taken before navigating, so the wait can tell the new page from the one it replaces.
        DrawPage* before = Shown();
        Frame().Navigate(QStringLiteral("DrawPage"), QVariantMap{{QStringLiteral("DestinationPipe"), QStringLiteral("blank kept")},
                                                                 {QStringLiteral("DrawnLayers"), spoilt}});
        ASSERT_TRUE(Testing::PumpShellUntil([&] { return Shown() && Shown() != before && Shown()->IsReady(); }, 5000));
        DrawPage* again = Shown();
        // The size has to come from the kept state, since the static one was just reset, and it
        // must survive even when a layer is lost.
        EXPECT_EQ(again->DrawingCanvas->size(), QSize(90, 60));
        ASSERT_EQ(again->Layers().Count(), 2);
        // Keeping is all or nothing: one bad layer leaves the drawing layer empty, raises exactly
        // one message and leaves the page unchanged, so closing it has nothing to ask about.
        EXPECT_EQ(qAlpha(At(*again->Layers().At(0), 45, 30)), c.kept ? 255 : 0);
        EXPECT_EQ(messages, c.kept ? std::vector<QString>{} : std::vector<QString>{AppResources::draw_layers_not_kept()});
        EXPECT_EQ(again->IsChange(), c.kept);
    }
}

} // namespace
} // namespace Quorbel::Draw
