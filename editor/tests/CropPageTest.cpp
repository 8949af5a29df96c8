/*
 * Opens a crop page on generated pictures and checks its box, readout and picture placement under
 * handle steps, mouse, wheel and dial, and then what Done and Close leave behind. The fixture
 * installs static hooks and empties the result pipe; Open returns the page after waiting for its
 * picture. The tests then either call the page's handlers directly or send Qt events to its
 * canvas, and they read a finished cut from the pipe. The last suite reaches the same page through
 * the editor's tool strip, where a cut arrives as a new entry in the editor's image list.
 */
#include "editor/core/Editor.h"
#include "tests/support/TextContrast.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/ToolPageHarness.h"
#include "editor/tests/support/TabRound.h"
#include "editor/toolpages/CropPage.h"
#include "editor/toolpages/ToolPageMessage.h"

#include "controls/sliders/CicleSlider.h"
#include "core/files/TempStream.h"
#include "core/pipes/Pipe.h"
#include "platform/drawing/Layer.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/widgets/VectorResource.h"
#include "texts/AppResources.h"

#include <QGraphicsRectItem>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QGraphicsItem>
#include <QRadioButton>
#include <QWheelEvent>

#include <cmath>

#include <gtest/gtest.h>

namespace Quorbel::Editor {
namespace {

using Testing::PumpShellUntil;

// Open hands this name to the page and the tests read their result under it. SetUp empties it,
// because the tests wait for a pipe that is not empty and a leftover cut would end that wait too
// soon.
const QString ResultPipe = QStringLiteral("crop test pipe");
// A picture area of 1000 x 800 inside the margins and above the panel.
const QSize Layout(1032, 1033);

using Testing::ReadPicture;

// Picture corners of the layer as the page's measuring copy holds them.
struct Placement {
    float width, height, x, y, rotation;
    bool operator==(const Placement&) const = default;
};
Placement PlacementOf(const CropPage& page)
{
    // The values are copied out, so a Placement taken before an action still holds the old state
    // after it. The layer is dereferenced at once, so the picture has to be loaded first.
    const auto& layer = *page.ImageLayer();
    return {layer.Width(), layer.Height(), layer.TranslationX(), layer.TranslationY(), layer.Rotation()};
}

void ExpectBox(const CropPage& page, QRectF expected, const char* what)
{
    const QRectF box = page.CropBox();
    EXPECT_NEAR(box.x(), expected.x(), 1e-3) << what;
    EXPECT_NEAR(box.y(), expected.y(), 1e-3) << what;
    EXPECT_NEAR(box.width(), expected.width(), 1e-3) << what;
    EXPECT_NEAR(box.height(), expected.height(), 1e-3) << what;
}

// The size the readout promises.
QSize ShownSize(const CropPage& page)
{
    const QStringList parts = page.SizeView->text().split(QStringLiteral(" x "));
    // "1500 x 1125" splits into two parts and gives QSize(1500, 1125). Any other number of parts
    // gives the default QSize, -1 x -1, which cannot equal a real size.
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
}

void Drag(CropPage& page, const char* tag, double dx, double dy)
{
    // Goes straight to the page's handler, past the canvas and its hit test, so the tag alone
    // picks the handle and the step is exact. The new box can be read as soon as the call returns.
    Platform::ManipulationDeltaRoutedEventArgs e;
    e.Delta.Translation = QPointF(dx, dy);
    page.V_ManipulationDelta(QString::fromLatin1(tag), e);
}

QRadioButton* RatioButton(CropPage& page, const char* tag)
{
    for (QRadioButton* button : page.RBGrid->findChildren<QRadioButton*>())
        if (button->property("Tag").toString() == QLatin1String(tag))
            return button;
    return nullptr;
}

// Every corner of the box lies on the picture, turned or not.
bool BoxCovered(const CropPage& page)
{
    const QRectF picture = page.ImageParamsGrid->rect().adjusted(-1e-3, -1e-3, 1e-3, 1e-3);
    // The box is taken in Border's own coordinates, starting at 0,0, and its corners are mapped
    // into those of the picture, where the picture is upright whatever its rotation. Both shapes
    // are convex, so four covered corners mean the whole box is covered.
    const QRectF box(QPointF(0, 0), page.CropSize());
    for (const QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
        if (!picture.contains(page.Border->mapToItem(page.ImageParamsGrid, corner)))
            return false;
    return true;
}

void Wheel(CropPage& page, int delta, Qt::KeyboardModifiers modifiers)
{
    QWidget* viewport = page.Canvas->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 3.0);
    // The pixel delta stays empty and the angle delta is vertical. Qt counts it in eighths of a
    // degree, so 120 is one notch of a common wheel, 40 a third of one and 12000 a hundred.
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &event);
}

// Each test gets a new fixture, and with it a new app, error list and question count. The hooks
// set in SetUp are static and their lambdas hold this, so TearDown has to clear them before the
// fixture goes.
class CropPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::PageRegistry::Register<Editor>("Editor");
        Platform::PageRegistry::Register<CropPage>("CropPage");
        Editor::ShowError = [this](QString message) { errors.push_back(message); };
        // Answers true at once, so a page that asks can still close without a dialog holding up
        // the test. The count shows whether it asked.
        EditorComponent::AskToDiscard = [this]() -> QCoro::Task<bool> {
            ++questions;
            co_return true;
        };
        qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
        IO::Pipe<IO::WFile>(ResultPipe).Clear();
    }
    void TearDown() override
    {
        Editor::ShowError = nullptr;
        EditorComponent::AskToDiscard = nullptr;
        // Set in the failed-save test. It is cleared here as well, because a failing ASSERT leaves
        // that test before its own reset and later tests would then write to the blocked name.
        IO::TempStream::TempFileNameGenerator = nullptr;
        qunsetenv("QUORBEL_ASSETS");
    }

    // Returns null, with a failure noted, when the page does not open. Otherwise it waits for the
    // picture and for a DefaultScale above 0, since the expected boxes and densities hold only
    // once the picture is fitted. The checks are EXPECT because gtest's ASSERT does not work in a
    // function that returns a value, so callers test the pointer themselves.
    CropPage* Open(const IO::WFile& file, QVariantMap extra = {}, QSize layout = Layout)
    {
        auto* page = Testing::OpenToolPage<CropPage>(QStringLiteral("CropPage"), file, ResultPipe, layout, extra);
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(PumpShellUntil([&] { return page->IsPictureLoaded() && page->DefaultScale() > 0; }, 5000));
        }
        return page;
    }

    Testing::LaunchedApp app;
    std::vector<QString> errors;
    int questions = 0;
};

TEST_F(CropPageTest, ThePictureFitsTheLayoutAndRatioButtonsResetTheBox)
{
    CropPage* page = Open(Testing::WriteTestPicture(Testing::Quarters(2000, 1500), QStringLiteral("big.png")));
    ASSERT_NE(page, nullptr);
    // The scale is the smaller of 1000 / 2000 = 0.5 and 800 / 1500 = 0.53, so the width decides.
    // The picture becomes 1000 x 750, with x at the margin of 16 and y at 16 + (800 - 750) / 2 =
    // 41.
    EXPECT_DOUBLE_EQ(page->DefaultScale(), 0.5);
    EXPECT_EQ(PlacementOf(*page), (Placement{1000, 750, 16, 41, 0}));
    ExpectBox(*page, {16, 41, 1000, 750}, "whole picture");
    EXPECT_DOUBLE_EQ(page->Density(), 2);
    EXPECT_EQ(page->SizeView->text().toStdString(), "2000 x 1500");
    // The box shows once the picture is under it; the lock starts open.
    EXPECT_EQ(page->Border->opacity(), 1.0);
    EXPECT_EQ(page->LockRes->ResourceName().toStdString(), "PUnlock");
    EXPECT_TRUE(page->LockRes->HasContent());
    EXPECT_TRUE(page->firstradiobutton->isChecked());
    EXPECT_TRUE(page->RBGrid->isVisibleTo(page));

    RatioButton(*page, "48")->click();
    EXPECT_TRUE(page->IsFixeSize());
    EXPECT_NEAR(page->Relativ_k(), 4.0 / 3.0, 1e-12);
    // The locked box is 750 wide and 750 / (4 / 3) = 562.5 high. Times Density 2 that reads 1500 x
    // 1125.
    EXPECT_EQ(page->SizeView->text().toStdString(), "1500 x 1125");
    ExpectBox(*page, {16 + (1000 - 750) / 2.0, 16 + (800 - 562.5) / 2.0, 750, 562.5}, "4:3, centred");
    EXPECT_EQ(page->LockRes->ResourceName().toStdString(), "PLock");

    // Free keeps the last ratio's box, unlocked.
    page->firstradiobutton->click();
    EXPECT_FALSE(page->IsFixeSize());
    EXPECT_EQ(page->SizeView->text().toStdString(), "1500 x 1125");
    EXPECT_EQ(page->LockRes->ResourceName().toStdString(), "PUnlock");
    EXPECT_TRUE(errors.empty());
}

TEST_F(CropPageTest, TheBoxHandlesStandClearOfThePanelInTheSmallestWindow)
{
    // The page at the window's smallest size; a picture wider than tall and
    // one taller than wide reach each edge of the picture area.
    for (const QSize picture : {QSize(2000, 1500), QSize(900, 1600)}) {
        SCOPED_TRACE(testing::Message() << picture.width() << "x" << picture.height());
        CropPage* page = Open(Testing::WriteTestPicture(Testing::Quarters(picture.width(), picture.height()),
                                                        QStringLiteral("small.png")),
                              {}, QSize(960, 640));
        ASSERT_NE(page, nullptr);
        const int panelTop = page->BottomGrid->mapTo(page->LayotRoot, QPoint(0, 0)).y();
        int handles = 0;
        for (const QGraphicsItem* item : page->Border->childItems()) {
            // An item without data gives 0 here, which falls outside 1 to 8, so children of Border
            // that are no handles are skipped.
            const int tag = item->data(0).toInt();
            if (tag < 1 || tag > 8)
                continue;
            ++handles;
            const QRect shown = page->Canvas->mapFromScene(item->sceneBoundingRect()).boundingRect();
            // The handle starts out in scene units and the panel in LayotRoot's pixels. Going from
            // scene to viewport and on to LayotRoot puts both into one system before they are
            // compared.
            const QRect inRoot(page->Canvas->viewport()->mapTo(page->LayotRoot, shown.topLeft()), shown.size());
            EXPECT_LE(inRoot.bottom(), panelTop) << "handle " << tag << " lies under the panel";
            EXPECT_GE(inRoot.top(), 0) << "handle " << tag;
        }
        // Without this count the loop would also pass when no handle was found at all.
        EXPECT_EQ(handles, 8);
    }
}

TEST_F(CropPageTest, EveryTextReads)
{
    CropPage* page = Open(Testing::WriteTestPicture(Testing::Quarters(800, 600), QStringLiteral("read.png")));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpShellUntil([page] { return !page->graphicsEffect(); }));
    EXPECT_EQ(Quorbel::Testing::UnreadableTexts(*page), std::vector<std::string>());
}

TEST_F(CropPageTest, TabGoesRoundEveryControlAndPassesThePictureBy)
{
    CropPage* page = Open(Testing::WriteTestPicture(Testing::Quarters(800, 600), QStringLiteral("tab.png")));
    ASSERT_NE(page, nullptr);
    QWidget& window = *page->window();
    ASSERT_TRUE(Quorbel::Testing::Activate(window));
    page->Canvas->setFocus(Qt::OtherFocusReason);
    const std::vector<QWidget*> reached = Quorbel::Testing::TabRound(window);
    EXPECT_EQ(std::count(reached.begin(), reached.end(), page->Canvas), 0);
    EXPECT_EQ(Quorbel::Testing::Unreached(*page, reached), std::vector<std::string>());
}

TEST_F(CropPageTest, HandleStepsFollowTheirRulesAndStopAtTheLimits)
{
    // Density 2: the page limits (16 each side, 201 below, 50 units) decide.
    CropPage* page = Open(Testing::WriteTestPicture(Testing::Quarters(2000, 1500), QStringLiteral("d4.png")));
    ASSERT_NE(page, nullptr);
    // The tags run clockwise from the top-left corner: 1 is that corner, 2 the top edge, 4 the
    // right edge, 5 the bottom-right corner, 8 the left edge. While the ratio is free, odd tags
    // move two sides and even ones a single side.
    struct Step {
        const char* tag;
        double dx, dy;
        QRectF box;
        const char* what;
    };
    // The rows share one box: each starts where the one before it ended, so a row cannot be moved
    // or dropped on its own. The third row, for example, takes {26, 51, 980, 740}, moves the right
    // edge in by 10 and the top down by 5, and gets {26, 56, 970, 735}.
    const Step freeSteps[] = {
        {"4", -10, 0, {16, 41, 990, 750}, "right edge in"},
        {"1", 10, 10, {26, 51, 980, 740}, "top-left corner in"},
        {"3", -10, 5, {26, 56, 970, 735}, "top-right corner"},
        {"7", -11, 0, {26, 56, 970, 735}, "left beyond 16: refused"},
        {"7", -10, 0, {16, 56, 980, 735}, "left at 16"},
        {"6", 0, 25, {16, 56, 980, 760}, "bottom down to H - 201"},
        {"6", 0, 1, {16, 56, 980, 760}, "bottom beyond H - 201: refused"},
        {"4", 21, 0, {16, 56, 980, 760}, "right beyond W - 16: refused"},
        {"2", 0, -41, {16, 56, 980, 760}, "top above 16: refused"},
        {"8", 100, 0, {116, 56, 880, 760}, "a step of 100 is a drag"},
        {"8", -101, 0, {116, 56, 880, 760}, "a jump over 100 is dropped"},
        {"2", 0, 101, {116, 56, 880, 760}, "also on y"},
        {"0", 10, 10, {116, 56, 880, 760}, "tag 0 is no handle"},
    };
    // The row with 101 on y shows the jump limit by itself: the top would come to 157 and the
    // height to 659, both within the page limits, so the step is dropped for its length alone.
    for (const Step& step : freeSteps) {
        Drag(*page, step.tag, step.dx, step.dy);
        ExpectBox(*page, step.box, step.what);
    }
    // Down to 50 units high; below that the step is refused and, with 200
    // picture pixels still in it, the box keeps its last size.
    for (int i = 0; i < 7; ++i)
        Drag(*page, "5", 0, -100);
    ExpectBox(*page, {116, 56, 880, 60}, "60 high");
    Drag(*page, "5", 0, -10);
    ExpectBox(*page, {116, 56, 880, 50}, "50 high is allowed");
    Drag(*page, "5", 0, -5);
    ExpectBox(*page, {116, 56, 880, 50}, "45 high is refused, 90 picture pixels: the last size");

    // Locked 4:3: the larger move leads, a tie takes dy.
    RatioButton(*page, "48")->click();
    const double k = 4.0 / 3.0;
    const QRectF start = page->CropBox();
    ASSERT_NEAR(start.width(), 750, 1e-9);
    Drag(*page, "4", 10, -10);
    // Both moves are 10 long, so dy = -10 changes the width: 750 - 10 = 740, and the height
    // follows as 740 / k = 555. The 7.5 lost in height is split above and below, which moves the
    // top down by 3.75.
    ExpectBox(*page, {start.x(), start.y() + (562.5 - 740 / k) / 2, 740, 740 / k}, "tie on the right edge: dy");
    const QRectF tied = page->CropBox();
    Drag(*page, "1", 10, -10);
    // For this corner 10 to the right is inward and 10 up is outward, so the two cancel. On the
    // top-right corner 10 right and 10 down cancel in the same way.
    ExpectBox(*page, tied, "top-left against the diagonal does nothing");
    Drag(*page, "3", 10, 10);
    ExpectBox(*page, tied, "top-right along the diagonal does nothing");
    Drag(*page, "5", -20, -10);
    ExpectBox(*page, {tied.x(), tied.y(), 720, 720 / k}, "bottom-right keeps the top-left corner");
    Drag(*page, "7", -10, 6);
    // Left by 10 and down by 6 both pull this corner outward, so the width grows by (10 + 6) / 2 =
    // 8. The right edge stays, hence x falls by the same 8.
    ExpectBox(*page, {tied.x() - 8, tied.y(), 728, 728 / k}, "bottom-left grows by the mean move");
    for (int i = 0; i < 6; ++i)
        Drag(*page, "5", -100, -100);
    ExpectBox(*page, {tied.x() - 8, tied.y(), 128, 96}, "128 wide");
    Drag(*page, "5", -75, -75);
    // From 128 wide, 75 less would be 53, and 53 / k is 39.75 high. That is under 50, so the
    // height becomes 50 and the width 50 x 4 / 3 = 66.67.
    ExpectBox(*page, {tied.x() - 8, tied.y(), 50 * k, 50}, "a locked side below 50 becomes 50");
    Drag(*page, "5", -100, -100);
    ExpectBox(*page, {tied.x() - 8, tied.y(), 25.5 * k, 25.5},
              "under 51 picture pixels first: 51 / Density, not checked again");
    EXPECT_TRUE(BoxCovered(*page));
}

TEST_F(CropPageTest, AtLowDensityThePicturePixelsLimitTheBox)
{
    // 400 x 300 shown 1000 x 750: 0.4 picture pixels per unit.
    CropPage* page = Open(Testing::WriteTestPicture(Testing::Quarters(400, 300), QStringLiteral("d04.png")));
    ASSERT_NE(page, nullptr);
    ASSERT_NEAR(page->Density(), 0.4, 1e-6);
    for (int i = 0; i < 6; ++i)
        Drag(*page, "5", 0, -100);
    // 750 - 6 x 100 = 150 units, which at 0.4 is 60 picture pixels and still above the limit of
    // 52. One more step of 100 would leave 50 units, or 20 pixels.
    ExpectBox(*page, {16, 41, 1000, 150}, "60 picture pixels high");
    Drag(*page, "5", 0, -100);
    ExpectBox(*page, {16, 41, 1000, 52}, "refused under 52 picture pixels: 52 units, unchecked");

    RatioButton(*page, "48")->click();
    for (int i = 0; i < 8; ++i)
        Drag(*page, "5", -100, -100);
    EXPECT_NEAR(page->CropBox().height(), 51 / 0.4, 1e-3) << "locked: 51 picture pixels";
    EXPECT_NEAR(page->CropBox().width(), 51 / 0.4 * 4 / 3, 1e-3);
}

// Presses, moves in two steps and releases the left button on the canvas.
void MouseDrag(Platform::ToolCanvas& canvas, QPointF fromScene, QPointF by)
{
    QWidget* viewport = canvas.viewport();
    // The start is given in scene coordinates but the move is added in viewport pixels. The
    // expected boxes count on the canvas showing the scene unscaled, so that 40 pixels are 40
    // units.
    const QPointF from = canvas.mapFromScene(fromScene);
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    // The third argument is the button state after the event, so the left button is still down
    // during the moves and no button is on release.
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, from + by / 2, Qt::LeftButton);
    send(QEvent::MouseMove, from + by, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
}

TEST_F(CropPageTest, TheMouseDragsAHandleOrThePictureInsideTheBox)
{
    CropPage* page = Open(Testing::WriteTestPicture(Testing::Quarters(2000, 1500), QStringLiteral("mouse.png")));
    ASSERT_NE(page, nullptr);
    const QRectF box = page->CropBox();
    MouseDrag(*page->Canvas, box.bottomRight(), QPointF(-40, -30));
    ExpectBox(*page, {16, 41, 960, 720}, "the bottom-right handle");
    // The box is now smaller than the picture by 40 on the right and 30 below. The pan of -20, -10
    // fits into that room, so the box stays covered and nothing has to pull the picture back.
    const Placement before = PlacementOf(*page);
    // The middle of the box is the thirds guide, tag "0": the picture moves.
    MouseDrag(*page->Canvas, page->CropBox().center(), QPointF(-20, -10));
    ExpectBox(*page, {16, 41, 960, 720}, "the box stays");
    EXPECT_FLOAT_EQ(PlacementOf(*page).x, before.x - 20);
    EXPECT_FLOAT_EQ(PlacementOf(*page).y, before.y - 10);
    EXPECT_TRUE(BoxCovered(*page));
}

TEST_F(CropPageTest, ATurnKeepsTheBoxCoveredAndDoneCutsTheTurnedPictureAtPictureScale)
{
    const QImage source = Testing::Quarters(800, 600);
    CropPage* page = Open(Testing::WriteTestPicture(source, QStringLiteral("turn.png")));
    ASSERT_NE(page, nullptr);
    RatioButton(*page, "64")->click();
    page->RotateSlider->Value(10);
    EXPECT_FLOAT_EQ(page->ImageLayer()->Rotation(), 10);
    EXPECT_TRUE(BoxCovered(*page));
    // Dragging the picture away uncovers the box until the gesture ends.
    Platform::ManipulationDeltaRoutedEventArgs pan;
    pan.Delta.Translation = QPointF(-300, -200);
    // This handler has to take the whole 300 and 200 in one step, unlike the box handles, which
    // drop a jump over 100. Otherwise the box would not be uncovered below.
    page->ImagePanel_OnManipulationDelta(pan);
    EXPECT_FALSE(BoxCovered(*page));
    page->LayotRoot_OnManipulationCompleted();
    EXPECT_TRUE(BoxCovered(*page));

    // The picture point under the box's centre, in picture pixels.
    const QRectF box = page->CropBox();
    const QPointF centre = page->Border->mapToItem(page->ImageParamsGrid, QPointF(box.width() / 2, box.height() / 2));
    // The mapping above already took the turn out, so the centre only has to be scaled from page
    // units to source pixels. All expected values are read before Done, while the page still
    // stands as it was set.
    const double perUnit = source.width() / page->ImageParamsGrid->rect().width();
    const QPoint expectedFrom((centre * perUnit).toPoint());
    const QSize expectedSize = ShownSize(*page);
    EXPECT_EQ(expectedSize, QSize(int(box.width() * page->Density()), int(box.height() * page->Density())));

    page->Done->click();
    IO::Pipe<IO::WFile> pipe(ResultPipe);
    ASSERT_TRUE(PumpShellUntil([&] { return !pipe.IsEmpty(); }, 5000));
    const QImage result = ReadPicture(pipe.Read());
    EXPECT_EQ(result.size(), expectedSize);
    // Covered: no pixel of the result lies outside the picture.
    for (int y = 0; y < result.height(); y += 7)
        for (int x = 0; x < result.width(); x += 7)
            ASSERT_EQ(qAlpha(result.pixel(x, y)), 255) << x << "," << y;
    const QPoint near = expectedFrom;
    EXPECT_EQ(result.pixel(result.width() / 2, result.height() / 2), source.pixel(near))
        << "the centre comes from " << near.x() << "," << near.y();
}

TEST_F(CropPageTest, CtrlWheelZoomsAboutTheCentreAndAltWheelTurns)
{
    CropPage* page = Open(Testing::WriteTestPicture(Testing::Quarters(2000, 1500), QStringLiteral("wheel.png")));
    ASSERT_NE(page, nullptr);
    RatioButton(*page, "36")->click();
    const Placement start = PlacementOf(*page);
    const QPointF centre(start.x + start.width / 2, start.y + start.height / 2);
    Wheel(*page, 120, Qt::ControlModifier);
    Placement now = PlacementOf(*page);
    // A notch in multiplies the width by 1.04 and a notch out by 0.96, so the two do not cancel:
    // in, in and out gives 1.04 x 1.04 x 0.96, about 1.038 times the start.
    EXPECT_FLOAT_EQ(now.width, start.width * 1.04f);
    EXPECT_NEAR(now.x + now.width / 2, centre.x(), 1e-3);
    EXPECT_NEAR(now.y + now.height / 2, centre.y(), 1e-3);
    Wheel(*page, 120, Qt::ControlModifier);
    const float zoomed = PlacementOf(*page).width;
    Wheel(*page, -120, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(PlacementOf(*page).width, zoomed * 0.96f);
    EXPECT_NEAR(page->Density(), 2000 / (zoomed * 0.96f), 1e-6);
    const float before = PlacementOf(*page).width;
    Wheel(*page, 40, Qt::ControlModifier);
    Wheel(*page, 120, Qt::NoModifier);
    Wheel(*page, 120, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FLOAT_EQ(PlacementOf(*page).width, before) << "under 50, no modifier, two modifiers: nothing";

    // A long turn zooms at most five times per step, out at most to half, and
    // no step leaves fewer than 50 picture pixels across the box.
    const float wide = PlacementOf(*page).width;
    Wheel(*page, 12000, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(PlacementOf(*page).width, wide * 5);
    Wheel(*page, 12000, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(PlacementOf(*page).width, wide * 25);
    // From 1000 units at the start the picture is now about 1000 x 1.038 x 25 = 25960 wide for its
    // 2000 pixels, or 0.077 pixels per unit. Another fivefold step would leave a fifth of the
    // pixels read here, so the next turn is refused whole and not cut down to a zoom that would
    // still fit.
    EXPECT_GE(ShownSize(*page).width(), 50);
    Wheel(*page, 12000, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(PlacementOf(*page).width, wide * 25) << "under 50 picture pixels: refused";
    Wheel(*page, -12000, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(PlacementOf(*page).width, wide * 12.5f);
    EXPECT_TRUE(BoxCovered(*page));

    // The dial's first step only places its ruler.
    Wheel(*page, 120, Qt::AltModifier);
    Wheel(*page, 120, Qt::AltModifier);
    // Two notches were sent, but the angle is that of the second alone.
    EXPECT_NEAR(page->ImageLayer()->Rotation(), 12 / page->RotateSlider->Delta(), 1e-5);
    EXPECT_TRUE(BoxCovered(*page));
}

TEST_F(CropPageTest, TheOpenersRatioHidesTheRowAndAnIndexOutsideItCountsAsNone)
{
    const IO::WFile file = Testing::WriteTestPicture(Testing::Quarters(2000, 1500), QStringLiteral("index.png"));
    struct Case {
        int index;
        bool rowShown;
        const char* size;
    };
    // Index 1 is in the row: it fixes a square, so the row is hidden and the box is locked at 750
    // x 750 units, or 1500 x 1500 pixels. 6 and -1 lie outside it, so the box starts as the whole
    // picture with the free button checked, though SelectionIndex still returns the number passed
    // in.
    for (const Case& c : {Case{1, false, "1500 x 1500"}, Case{6, true, "2000 x 1500"}, Case{-1, true, "2000 x 1500"}}) {
        CropPage* page = Open(file, {{"SelectionIndex", c.index}});
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->SelectionIndex(), c.index);
        EXPECT_EQ(page->RBGrid->isVisibleTo(page), c.rowShown) << c.index;
        EXPECT_EQ(page->IsFixeSize(), !c.rowShown) << c.index;
        EXPECT_EQ(page->firstradiobutton->isChecked(), c.rowShown) << c.index;
        EXPECT_EQ(page->SizeView->text().toStdString(), c.size) << c.index;
        Testing::RootFrame().GoBack();
        // The old page has to be out of the frame before the next case opens another of the same
        // type, or the next wait could be met by a page that is already loaded.
        PumpShellUntil([] { return !qobject_cast<CropPage*>(Testing::RootFrame().Content()); });
    }
}

TEST_F(CropPageTest, AFailedSaveLeavesThePageAsItWasAndTheNextDoneSaves)
{
    CropPage* page = Open(Testing::WriteTestPicture(Testing::Quarters(800, 600), QStringLiteral("fail.png")));
    ASSERT_NE(page, nullptr);
    RatioButton(*page, "36")->click();
    page->RotateSlider->Value(5);
    const Placement before = PlacementOf(*page);
    const QTransform measured = page->ImageParamsGrid->sceneTransform();

    // The temporary file cannot be written: its folder is a file.
    QFile blocker(IO::WFile(QStringLiteral("Temp/blocker")).FileFullPath());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // Closing leaves an empty file named blocker. The generator then asks for blocker/result.png,
    // and no folder of that name can exist beside the file.
    blocker.close();
    IO::TempStream::TempFileNameGenerator = [] { return QStringLiteral("blocker/result.png"); };
    std::vector<QString> told;
    // The hook holds a reference to the local list, so it is cleared as soon as the wait is over,
    // before told goes out of scope.
    ToolPageMessage::ShowError = [&told](QString message) { told.push_back(message); };
    page->Done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return page->Done->isEnabled(); }, 5000));
    ToolPageMessage::ShowError = nullptr;
    // Done would otherwise do nothing a user could see.
    EXPECT_EQ(told, std::vector<QString>{AppResources::msg_picture_not_saved()});
    IO::Pipe<IO::WFile> pipe(ResultPipe);
    EXPECT_TRUE(pipe.IsEmpty());
    EXPECT_EQ(Testing::RootFrame().Content(), page);
    EXPECT_EQ(PlacementOf(*page), before);
    EXPECT_EQ(page->ImageParamsGrid->sceneTransform(), measured);
    EXPECT_TRUE(BoxCovered(*page));

    IO::TempStream::TempFileNameGenerator = nullptr;
    const QSize promised = ShownSize(*page);
    page->Done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !pipe.IsEmpty(); }, 5000));
    const QImage result = ReadPicture(pipe.Read());
    EXPECT_EQ(result.size(), promised);
    // A corner is where a turned picture would first leave an empty wedge in the cut.
    EXPECT_EQ(qAlpha(result.pixel(0, 0)), 255);
}

class CropThroughTheEditorTest : public CropPageTest {};

TEST_F(CropThroughTheEditorTest, DoneAddsTheCutCloseAddsNothingAndABadPictureGoesBack)
{
    const IO::WFile file = Testing::WriteTestPicture(Testing::Quarters(640, 480), QStringLiteral("road.png"));
    Editor* editor = Testing::OpenEditorWith(file);
    ASSERT_NE(editor, nullptr);
    auto* page = Testing::OpenFromToolStrip<CropPage>("NormalCropButton");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return page->IsPictureLoaded(); }, 5000));
    // The whole picture at first: the cut is the picture itself.
    EXPECT_EQ(ShownSize(*page), QSize(640, 480));
    page->Done->click();
    ASSERT_TRUE(PumpShellUntil([] {
        const Editor* shown = Testing::ShownEditor();
        return shown && shown->LastImageFile().size() == 2 && shown->ShownFile() == shown->LastImageFile()[1];
    }, 5000));
    editor = Testing::ShownEditor();
    const IO::WFile cut = editor->LastImageFile()[1];
    EXPECT_EQ(QImageReader(cut.FileFullPath()).format(), "png");
    // With the box over the whole picture and no turn, the cut must match the source pixel for
    // pixel, whatever scale the page shows it at.
    EXPECT_EQ(ReadPicture(cut), ReadPicture(file));

    // Close hands nothing back.
    page = Testing::OpenFromToolStrip<CropPage>("NormalCropButton");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return page->IsPictureLoaded(); }, 5000));
    // Box and dial are both changed, so Close has something to lose and the count of 0 questions
    // below means something.
    Drag(*page, "4", -30, 0);
    page->RotateSlider->Value(4);
    page->Close->click();
    ASSERT_TRUE(PumpShellUntil([] { return Testing::ShownEditor() != nullptr; }));
    editor = Testing::ShownEditor();
    // Nothing signals that no cut was sent, so the shell runs on for a moment to let a late one
    // arrive before the list is counted.
    Testing::PumpShell(100);
    EXPECT_EQ(editor->LastImageFile().size(), 2u);
    EXPECT_EQ(questions, 0) << "a crop is left without the discard question";

    // A picture that does not decode: a message, and back to an unchanged editor.
    Testing::ExpectASpoiltPictureGoesBack([] { Testing::OpenFromToolStrip<CropPage>("NormalCropButton"); },
                                          app.app->Window());
}

} // namespace
} // namespace Quorbel::Editor
