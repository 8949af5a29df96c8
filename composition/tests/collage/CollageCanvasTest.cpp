/*
 * Drives a MyGrid inside a real ToolCanvas with synthetic mouse and wheel events and checks which
 * cell is selected, which photo it holds and what Render paints. The fixture puts the grid into
 * the view's scene at half scale, and Build fills it by calling Create for the cells, then
 * AutoInit for the photos, then running the event loop until loading ends. Positions are given in
 * the grid's own pixels and mapped to the viewport by At. Some tests also lend the grid the
 * fixture's photo list through PagePhotos, so that edits made in the grid can be read back from
 * it.
 */
#include "composition/collage/CollageShapeItem.h"
#include "composition/collage/ItemSwaper.h"
#include "composition/collage/MyGrid.h"

#include "resources/Detail.h"
#include "editor/tests/support/PictureFiles.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>

namespace Quorbel::Editor::Collage {
namespace {

using Quorbel::Testing::PumpShellUntil;

// A square template of columns × rows equal cells.
std::shared_ptr<Resources::Detail> GridTemplate(int columns, int rows)
{
    // Cells are listed row by row from the top left. A cell's corners run top left, bottom left,
    // bottom right, top right, in shares of the canvas: with 2 columns and 1 row the second cell
    // is "0.5,0 0.5,1 1,1 1,0".
    auto detail = std::make_shared<Resources::Detail>();
    detail->width = 1;
    detail->height = 1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const double x0 = double(c) / columns, x1 = double(c + 1) / columns;
            const double y0 = double(r) / rows, y1 = double(r + 1) / rows;
            detail->paths.push_back(QStringLiteral("%1,%2 %1,%3 %4,%3 %4,%2").arg(x0).arg(y0).arg(y1).arg(x1));
        }
    detail->cellCount = columns * rows;
    return detail;
}

// Owns the application, the view and the photo list for one test and offers gestures in canvas
// coordinates.
class CollageCanvasTest : public testing::Test {
protected:
    void SetUp() override
    {
        view.resize(600, 600);
        grid = new MyGrid;
        // The scene takes ownership of the grid here, so the fixture keeps a plain pointer and
        // does not delete it.
        view.Scene()->addItem(grid);
        // 1024 canvas pixels on 512 view pixels.
        grid->setScale(0.5);
        view.show();
        // The hook is static and captures this fixture, so TearDown has to clear it before the
        // fixture goes away.
        MyGrid::SelectPhoto = [this] { ++chooserOpenings; };
    }
    void TearDown() override { MyGrid::SelectPhoto = nullptr; }

    MyGrid::Photos MakePhotos(int count)
    {
        // Photos can be told apart three ways: photo i is 40 + i pixels wide, is painted with i *
        // 40 and has the origin "o" followed by i. The image is left null and just the file is
        // given, so the pixels have to be read from disk.
        MyGrid::Photos photos;
        for (int i = 0; i < count; ++i) {
            const IO::WFile file = Quorbel::Testing::WritePicture(Quorbel::Testing::Picture(40 + i, 30, i * 40),
                                                                 QStringLiteral("photo%1.png").arg(i), QStringLiteral("o%1").arg(i));
            photos.push_back({QImage(), file.OriginSources, file, QString()});
        }
        return photos;
    }
    void Build(int columns, int rows, int photoCount)
    {
        // The list is kept in the member, because tests that set PagePhotos hand out its address.
        photos = MakePhotos(photoCount);
        grid->Create(GridTemplate(columns, rows), true, photos, std::nullopt);
        grid->AutoInit(photos);
        // A failed ASSERT leaves Build but not the test that called it; the test goes on with
        // whatever cells exist.
        ASSERT_TRUE(PumpShellUntil([&] { return !grid->IsLoading(); }, 5000));
    }
    // A view point over the canvas pixel p.
    QPoint At(QPointF canvas) const { return view.mapFromScene(grid->mapToScene(canvas)); }
    void Press(QPointF canvas) { QTest::mousePress(view.viewport(), Qt::LeftButton, {}, At(canvas)); }
    void Move(QPointF canvas)
    {
        // The event reports the left button as held, which makes a move between Press and Release
        // a drag. It is sent synchronously, so its effect can be checked on the next line.
        QMouseEvent move(QEvent::MouseMove, At(canvas), view.viewport()->mapToGlobal(At(canvas)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
    }
    void Release(QPointF canvas) { QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, At(canvas)); }
    void Tap(QPointF canvas)
    {
        Move(canvas);
        Press(canvas);
        Release(canvas);
    }
    CollageShapeItem* Cell(int i) const { return grid->Cells().at(i); }

    // Declared first so that it is constructed before the view and destroyed after it.
    Quorbel::Testing::LaunchedApp app;
    Platform::ToolCanvas view;
    MyGrid* grid = nullptr;
    MyGrid::Photos photos;
    int chooserOpenings = 0;
};

TEST_F(CollageCanvasTest, ThePhotosFillTheCellsInOrderAndCellsLeftOverStayEmpty)
{
    Build(3, 1, 2);
    ASSERT_EQ(grid->Cells().size(), 3);
    // The widths 40 and 41 identify photos 0 and 1.
    EXPECT_EQ(Cell(0)->BitmapSource().width(), 40);
    EXPECT_EQ(Cell(1)->BitmapSource().width(), 41);
    EXPECT_FALSE(Cell(2)->HasPicture());
    EXPECT_FALSE(Cell(2)->File());
    // Origins are joined in cell order without a separator, and the empty cell adds nothing.
    EXPECT_EQ(grid->GetSources(), "o0o1");
}

TEST_F(CollageCanvasTest, TapsSelectDeselectAskForAPhotoAndClear)
{
    // Three cells side by side with gaps between them; the last one empty.
    Build(3, 1, 2);
    // The spacing opens a gap around x = 341, the border between the first two cells (1024 / 3),
    // which the last step taps.
    grid->SetDistance(0.5);
    const QPointF first(170, 512), second(512, 512), empty(853, 512);
    struct Step {
        QPointF at;
        int selected; // -1: none
        int openings;
    };
    // The steps build on one another: each starts from the selection the previous one left, and
    // openings is a running total. That is why the fifth step still expects 1 although it opens
    // nothing.
    const Step steps[] = {
        {first, 0, 0},    // nothing selected: a photo is selected
        {second, 1, 0},   // another photo takes the selection
        {second, -1, 0},  // the selected one again: deselected
        {empty, -1, 1},   // an empty cell asks for a photo
        {first, 0, 1},
        {empty, 0, 2},    // with a selection too
        {QPointF(341, 512), -1, 2}, // the gap between two cells: cleared
    };
    for (const Step& step : steps) {
        Tap(step.at);
        EXPECT_EQ(grid->SelectedControl(), step.selected < 0 ? nullptr : Cell(step.selected)) << step.at.x();
        EXPECT_EQ(chooserOpenings, step.openings) << step.at.x();
    }
    // Clearing the selection does not forget which cell asked for a photo.
    EXPECT_EQ(grid->WaitingCell(), Cell(2));
}

TEST_F(CollageCanvasTest, AHoldThenADropSwapsAndAnEarlyMovePansInstead)
{
    Build(2, 1, 2);
    const QPointF left(256, 512), right(768, 512);
    Tap(left);
    ASSERT_EQ(grid->SelectedControl(), Cell(0));
    // Copies taken before the gestures, to be compared with the cells' pictures afterwards.
    const QImage leftPicture = Cell(0)->BitmapSource();
    const QImage rightPicture = Cell(1)->BitmapSource();

    // A move at once: the lift is dropped and nothing is swapped.
    Press(left);
    // 40 canvas pixels are 20 in the view. Moving before the hold has run its time is what
    // separates a pan from a swap.
    Move(left + QPointF(40, 0));
    Move(right);
    Release(right);
    EXPECT_EQ(Cell(0)->BitmapSource(), leftPicture);
    EXPECT_EQ(Cell(1)->BitmapSource(), rightPicture);

    // Held until lifted, then dropped on the other cell.
    grid->SetSelectedControl(Cell(0));
    Press(left);
    // The button stays down and the pointer still while the event loop runs, which gives the hold
    // time to turn into a lift. Moving earlier would repeat the first half of the test.
    ASSERT_TRUE(PumpShellUntil([&] { return grid->Swapper()->IsMooving(); }, 2000));
    Move(left + QPointF(40, 0));
    Move(right);
    // The cell under the lifted photo is shown at half opacity as the drop target; the drop must
    // restore it to 1.
    EXPECT_DOUBLE_EQ(Cell(1)->opacity(), 0.5);
    Release(right);
    EXPECT_EQ(Cell(0)->BitmapSource(), rightPicture);
    EXPECT_EQ(Cell(1)->BitmapSource(), leftPicture);
    // The selection follows the photo that was dragged, not the cell it started from.
    EXPECT_EQ(grid->SelectedControl(), Cell(1));
    EXPECT_DOUBLE_EQ(Cell(1)->opacity(), 1.0);
}

TEST_F(CollageCanvasTest, ASwapCarriesTheFileSoDeleteDropsThePhotoShown)
{
    Build(2, 1, 2);
    // Delete edits the page's list through this pointer.
    grid->PagePhotos = &photos;
    // Now cell 0 shows photo 1. Deleting from cell 0 must therefore remove "o1" from the list;
    // removing by cell index would drop "o0" instead.
    MyGrid::Swap(Cell(0), Cell(1));
    EXPECT_EQ(Cell(0)->File()->FilePath(), photos[1].File.FilePath());
    EXPECT_EQ(Cell(0)->OriginSource(), "o1");

    grid->SetSelectedControl(Cell(0));
    grid->Delete();
    ASSERT_EQ(photos.size(), 1);
    EXPECT_EQ(photos[0].OriginSource, "o0");
    EXPECT_EQ(grid->GetSources(), "o0");
    EXPECT_FALSE(Cell(0)->HasPicture());
}

TEST_F(CollageCanvasTest, APhotoChosenForAnEmptyCellIsACopyAndLeadsThePagesList)
{
    Build(2, 1, 1);
    grid->PagePhotos = &photos;
    int changes = 0;
    grid->PhotosChanged = [&changes] { ++changes; };
    // Tapping the empty cell records it as the waiting cell, where the answer from the pipe is
    // placed.
    Tap(QPointF(768, 512));
    ASSERT_EQ(grid->WaitingCell(), Cell(1));
    const IO::WFile chosen = Quorbel::Testing::WritePicture(Quorbel::Testing::Picture(300, 200, 7), "chosen.png", "mine");
    QFile original(chosen.FileFullPath());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The bytes are kept to show later that taking the photo left the chosen file untouched.
    const QByteArray before = original.readAll();
    original.close();
    // The answer has to lie in the pipe before onActivate runs, since that call collects it.
    MyGrid::PhotoPipe().Write(chosen);
    auto answering = grid->onActivate();
    ASSERT_TRUE(PumpShellUntil([&] { return Cell(1)->HasPicture(); }, 5000));

    EXPECT_TRUE(MyGrid::PhotoPipe().IsEmpty());
    ASSERT_TRUE(Cell(1)->File());
    EXPECT_NE(Cell(1)->File()->FilePath(), chosen.FilePath());
    EXPECT_EQ(Cell(1)->OriginSource(), "mine");
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
    EXPECT_EQ(grid->SelectedControl(), Cell(1));
    ASSERT_EQ(photos.size(), 2);
    // The two orders differ: the page's list gets the new photo at its front, while GetSources
    // below goes by cells and names it last.
    EXPECT_EQ(photos.front().OriginSource, "mine");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid->GetSources(), "o0mine");
}

TEST_F(CollageCanvasTest, WheelZoomsWithControlUpToFiveAndTurnsWithAlt)
{
    Build(1, 1, 1);
    Tap(QPointF(512, 512));
    ASSERT_EQ(grid->SelectedControl(), Cell(0));
    // One notch of an ordinary mouse wheel is 120. The pixel delta stays empty, so the angle delta
    // alone carries the movement.
    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        const QPoint at = At(QPointF(512, 512));
        QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &event);
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_NEAR(Cell(0)->Zoom(), 1.1, 1e-9);
    // One notch multiplies the zoom by 1.1. With 31 notches in all it would reach about 19, but it
    // stops at 5, first hit at the 17th notch.
    for (int i = 0; i < 30; ++i)
        wheel(120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(Cell(0)->Zoom(), 5);
    wheel(120, Qt::AltModifier);
    // A notch upwards turns by -10 degrees, stored as 350. The two downwards then add 20, giving
    // 370, stored as 10.
    EXPECT_DOUBLE_EQ(Cell(0)->Rotation(), 350);
    wheel(-120, Qt::AltModifier);
    wheel(-120, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(Cell(0)->Rotation(), 10);
}

TEST_F(CollageCanvasTest, ShufflePairsTheVisibleCells)
{
    // Pairs of cell count and photos expected to move. Cells are swapped two by two, so with 5
    // cells one keeps its photo and 4 change. For 0 a single cell is built and hidden, as a cell
    // that is not visible takes no part.
    for (const auto& [cells, moved] : {std::pair{0, 0}, {1, 0}, {4, 4}, {5, 4}}) {
        Build(std::max(cells, 1), 1, cells);
        if (cells == 0)
            Cell(0)->setVisible(false);
        std::vector<QImage> before;
        for (CollageShapeItem* cell : grid->Cells())
            before.push_back(cell->BitmapSource());
        grid->SetSelectedControl(grid->Cells().front());
        grid->Shuffle();
        int changed = 0;
        // The photos differ in width, so a cell that received another photo compares unequal.
        for (int i = 0; i < grid->Cells().size(); ++i)
            changed += Cell(i)->BitmapSource() != before[size_t(i)];
        EXPECT_EQ(changed, moved) << cells;
        EXPECT_EQ(grid->SelectedControl(), nullptr) << cells;
    }
}

TEST_F(CollageCanvasTest, TheBorderSliderShareOfTheLargestBorder)
{
    Build(1, 1, 1);
    grid->SetDistance(0.12);
    // The largest border of one cell over the whole 1024 canvas is 231, and 0.12 * 231 = 27.72.
    EXPECT_NEAR(grid->CurrentBorder(), 27.72, 1e-9);
    grid->SetDistance(0);
    EXPECT_DOUBLE_EQ(grid->CurrentBorder(), 0);
}

TEST_F(CollageCanvasTest, RenderDrawsFilledCellsOnTheBackgroundAndLeavesEmptyOnesOut)
{
    Build(2, 1, 1);
    grid->SetBackground(Qt::red);
    // Selected on purpose, so that an outline leaking into the output would show at the edge
    // checked below.
    grid->SetSelectedControl(Cell(0));
    const QImage output = grid->Render(QSize(200, 200));
    ASSERT_EQ(output.size(), QSize(200, 200));
    // The empty right cell shows the background, not its black placeholder.
    EXPECT_EQ(output.pixelColor(150, 100), QColor(Qt::red));
    // The left cell holds the photo, no selection outline at its edge.
    const QColor inside = output.pixelColor(50, 100);
    EXPECT_NE(inside, QColor(Qt::red));
    EXPECT_NE(output.pixelColor(1, 100), QColor(0, 196, 245));
}

TEST_F(CollageCanvasTest, FrameBoxesAreTurnedAboutTheirCentresAndScaledToTheFramePicture)
{
    // A box turned a quarter about (200, 150), on a 320 × 200 frame picture.
    const IO::WFile picture = Quorbel::Testing::WritePicture(Quorbel::Testing::Picture(320, 200), "frame.png");
    // A record without a size is scaled by 0.5; one with a side of 1024 is scaled by picture width
    // over side, 320 / 1024 = 0.3125.
    for (const auto& [recordSide, scale] : {std::pair{0.0, 0.5}, {1024.0, 320.0 / 1024}}) {
        auto frame = std::make_shared<Resources::Detail>();
        frame->width = recordSide;
        frame->height = recordSide;
        Resources::ImageInfo box;
        box.posX = 100;
        box.posY = 100;
        box.width = 200;
        box.height = 100;
        box.angle = 90;
        frame->images.push_back({box});
        grid->Create(frame, false, {}, picture);
        ASSERT_TRUE(PumpShellUntil([&] { return grid->Cells().size() == 1; }, 5000)) << recordSide;
        // The canvas takes its width from the frame picture, whatever size the record states.
        EXPECT_DOUBLE_EQ(grid->Width(), 320);
        // The unscaled corners after the turn. The top left corner (100, 100) lies at (-100, -50)
        // from the centre; a clockwise quarter turn makes that (50, -100), hence (250, 50). With
        // 0.3125 its x becomes 78.125.
        const std::vector<QPointF> expected{{250, 50}, {150, 50}, {150, 250}, {250, 250}};
        const std::vector<QPointF>& corners = Cell(0)->pts();
        ASSERT_EQ(corners.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[i].x(), expected[i].x() * scale, 1e-6) << recordSide << " " << i;
            EXPECT_NEAR(corners[i].y(), expected[i].y() * scale, 1e-6) << recordSide << " " << i;
        }
    }
}

TEST_F(CollageCanvasTest, ANewLayoutAbandonsTheFrameStillBeingRead)
{
    auto frame = std::make_shared<Resources::Detail>();
    Resources::ImageInfo box;
    box.width = 100;
    box.height = 100;
    frame->images.push_back({box});
    const IO::WFile picture = Quorbel::Testing::WritePicture(Quorbel::Testing::Picture(320, 200), "frame.png");
    grid->Create(frame, false, {}, picture);
    // The grid asked for next wins, whenever the frame's file has been read.
    grid->Create(GridTemplate(2, 2), true, {}, std::nullopt);
    ASSERT_TRUE(PumpShellUntil([&] { return !grid->IsLoading(); }, 5000));
    // The extra wait gives a late frame read time to arrive; without it the test could end before
    // the abandoned read had a chance to replace the cells.
    QTest::qWait(300);
    EXPECT_EQ(grid->Cells().size(), 4);
    EXPECT_TRUE(grid->IsGrid());
    EXPECT_DOUBLE_EQ(grid->Width(), 1024);
}

} // namespace
} // namespace Quorbel::Editor::Collage
