/*
 * Checks the geometry of single CollageShapeItem cells without a view or a scene: corners after
 * borders and moved edges, rounded outlines, centres, limits, and how a photo is placed, zoomed
 * and turned. A cell is made from corners in shares of the canvas plus the canvas size, is changed
 * through its setters, and is then read back in canvas pixels. Two steps are explicit: setnewpts
 * brings moved edges into the corners, and SetBounds is called after pan or zoom changes before
 * PictureRect is read.
 */
#include "composition/collage/CollageShapeItem.h"
#include "composition/collage/DeformerHelper.h"

#include <QImage>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Quorbel::Editor::Collage {
namespace {

// Corners run top left, bottom left, bottom right, top right. Edge i starts at corner i, so edge 0
// is the left side and edge 1 the bottom.
const std::vector<QPointF> WholeSquare{{0, 0}, {0, 1}, {1, 1}, {1, 0}};

void ExpectNear(QPointF actual, QPointF expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << "y";
}

TEST(CollageCellGeometryTest, OneCellOverTheWholeCanvasInsetsByTheBorderAndReportsItsLargestBorder)
{
    CollageShapeItem cell(WholeSquare, QSizeF(1024, 1024));
    EXPECT_DOUBLE_EQ(cell.minrad(), 512);
    // A side on the canvas edge moves in by twice the border, so at 231 the inset is 462 and 1024
    // - 924 = 100 pixels of the cell remain.
    EXPECT_DOUBLE_EQ(cell.MaxBorder(), 231);

    cell.SetBorder(20);
    const std::vector<QPointF> expected{{40, 40}, {40, 984}, {984, 984}, {984, 40}};
    ASSERT_EQ(cell.newpts().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ExpectNear(cell.newpts()[i], expected[i]);
}

TEST(CollageCellGeometryTest, TwoCellsSplittingTheCanvasKeepTwiceTheBorderBetweenThem)
{
    const QSizeF size(1000, 600);
    CollageShapeItem left({{0, 0}, {0, 1}, {0.5, 1}, {0.5, 0}}, size);
    CollageShapeItem right({{0.5, 0}, {0.5, 1}, {1, 1}, {1, 0}}, size);
    left.SetBorder(15);
    right.SetBorder(15);
    // A shared side moves in by the border once, a side on the canvas edge twice. With 15 the
    // inner sides land at 485 and 515, a gap of 30 that matches the 30 left at the canvas edge.
    const double leftEdge = left.newpts()[2].x();
    const double rightEdge = right.newpts()[0].x();
    EXPECT_NEAR(rightEdge - leftEdge, 30, 1e-9);
    EXPECT_NEAR((rightEdge + leftEdge) / 2, 500, 1e-9);
    // And the same gap to the canvas edge.
    EXPECT_NEAR(left.newpts()[0].x(), 30, 1e-9);
    EXPECT_NEAR(right.newpts()[2].x(), 970, 1e-9);
}

TEST(CollageCellGeometryTest, RadiusIsClampedAndFullRadiusMakesASquareACircle)
{
    CollageShapeItem cell(WholeSquare, QSizeF(400, 400));
    // Values outside 0 to 1 are stored as the nearer limit.
    for (const auto& [given, stored] : {std::pair{1.5, 1.0}, {-1.0, 0.0}, {0.25, 0.25}}) {
        cell.SetRadius(given);
        EXPECT_DOUBLE_EQ(cell.Radius(), stored) << given;
    }
    cell.SetRadius(0);
    EXPECT_TRUE(cell.Outline().contains(QPointF(1, 1)));

    cell.SetRadius(1);
    const QPainterPath& circle = cell.Outline();
    // Every point of the outline lies on the circle about the middle.
    for (double t = 0; t < 1; t += 0.05) {
        const QPointF p = circle.pointAtPercent(t);
        // Half a pixel of tolerance leaves room for curves that approximate a circle.
        EXPECT_NEAR(std::hypot(p.x() - 200, p.y() - 200), 200, 0.5) << t;
    }
    // (5, 5) is about 276 from the middle, beyond the radius of 200; (200, 5) is 195 away and so
    // inside.
    EXPECT_FALSE(circle.contains(QPointF(5, 5)));
    EXPECT_TRUE(circle.contains(QPointF(200, 5)));
}

TEST(CollageCellGeometryTest, AMovedEdgeSlidesItsCornersAlongTheSideEdges)
{
    // A 400 × 200 cell; edge 1 runs along the bottom from (0,200) to (400,200).
    for (const double move : {10.0, -10.0}) {
        CollageShapeItem cell(WholeSquare, QSizeF(400, 200));
        DeformerHelper helper{&cell, 1, move};
        // The cell stores the helper's address, so the helper must stay alive while setnewpts
        // reads it.
        cell.DeformerHelpers.push_back(&helper);
        cell.setnewpts();
        // A positive move goes into the cell, to y = 190; a negative one goes outwards, to y =
        // 210. Corner 0 does not touch edge 1 and stays.
        ExpectNear(cell.newpts()[1], QPointF(0, 200 - move));
        ExpectNear(cell.newpts()[2], QPointF(400, 200 - move));
        ExpectNear(cell.newpts()[0], QPointF(0, 0));
    }
}

TEST(CollageCellGeometryTest, CentresOfATriangleAndARectangle)
{
    // Right triangle 3-4-5 scaled by 100: incentre at (100, 100) from the right angle.
    const std::vector<QPointF> triangle{{0, 0}, {0, 400}, {300, 400}};
    // The inradius is (300 + 400 - 500) / 2 = 100, measured from the right angle at (0, 400),
    // which gives (100, 300).
    const QPointF incentre = CollageShapeItem::GetCanter(triangle);
    ExpectNear(incentre, QPointF(100, 300), 1e-6);

    const std::vector<QPointF> rectangle{{0, 0}, {0, 200}, {400, 200}, {400, 0}};
    ExpectNear(CollageShapeItem::GetCanter(rectangle), QPointF(200, 100));
}

TEST(CollageCellGeometryTest, EdgeMoveLimitsOfASquareAndATriangle)
{
    CollageShapeItem square(WholeSquare, QSizeF(300, 300));
    const auto [low, high] = square.GetMaxDeform(0);
    // The lowest double stands for no limit outwards. Inwards the left side may go 200, which
    // leaves the square 100 wide.
    EXPECT_EQ(low, std::numeric_limits<double>::lowest());
    EXPECT_NEAR(high, 200, 1e-9);

    // An equilateral triangle of side 300, counter-clockwise on screen.
    const double h = 300 * std::sqrt(3.0) / 2;
    CollageShapeItem triangle({{0.5, 0}, {0, h / 300}, {1, h / 300}}, QSizeF(300, 300));
    // Two thirds of the height of 259.808 is 173.205; at that point the triangle has shrunk to a
    // side of 100.
    EXPECT_NEAR(triangle.GetMaxDeform(0).second, 173.205, 1e-3);
}

TEST(CollageCellGeometryTest, ShortEdgesGiveANegativeLargestBorder)
{
    CollageShapeItem cell({{0, 0}, {0, 0.05}, {1, 0.05}, {1, 0}}, QSizeF(1000, 1000));
    // The cell is 50 pixels high. The result is not cut off at 0, so code using it has to expect a
    // negative value.
    EXPECT_LT(cell.MaxBorder(), 0);
}

TEST(CollageCellGeometryTest, APhotoCoversItsCellAndPansByItsOverhang)
{
    CollageShapeItem cell(WholeSquare, QSizeF(300, 300));
    QImage photo(2000, 1000, QImage::Format_RGB32);
    photo.fill(Qt::red);
    cell.SetBitmapSource(photo);
    // The ratio is height over width, 1000 / 2000.
    EXPECT_DOUBLE_EQ(cell.AcseptRotio(), 0.5);
    // Centred: 600 × 300, 150 over on each side.
    EXPECT_EQ(cell.PictureRect(), QRectF(-150, 0, 600, 300));
    // A translation is a share of the overhang, not a distance. At 1 the photo moves right by the
    // full 150; vertically there is no overhang yet, so the 1 has no effect until the zoom below.
    cell.SetTranslateX(1);
    cell.SetTranslateY(1);
    cell.SetBounds();
    EXPECT_EQ(cell.PictureRect(), QRectF(0, 0, 600, 300));
    cell.SetZoom(2);
    cell.SetTranslateX(0);
    cell.SetBounds();
    // 1200 × 600: 450 over left and right, 150 above and below.
    EXPECT_EQ(cell.PictureRect(), QRectF(-450, 0, 1200, 600));
}

TEST(CollageCellGeometryTest, TurnsAreStoredWithinAFullTurnAndEmptyingResetsThePlacement)
{
    CollageShapeItem cell(WholeSquare, QSizeF(300, 300));
    for (const auto& [given, stored] : {std::pair{-30.0, 330.0}, {725.0, 5.0}, {360.0, 0.0}}) {
        cell.SetRotation(given);
        EXPECT_DOUBLE_EQ(cell.Rotation(), stored) << given;
    }
    QImage photo(40, 20, QImage::Format_RGB32);
    cell.SetBitmapSource(photo);
    cell.SetZoom(3);
    cell.SetTranslateX(0.5);
    cell.Mirror();
    cell.SetRotation(40);
    // A null image empties the cell, which also resets turn, zoom, pan and mirroring, so the next
    // photo starts afresh.
    cell.SetBitmapSource(QImage());
    EXPECT_DOUBLE_EQ(cell.Rotation(), 0);
    EXPECT_DOUBLE_EQ(cell.Zoom(), 1);
    EXPECT_DOUBLE_EQ(cell.TranslateX(), 0);
    EXPECT_FALSE(cell.IsMirroored());
    ExpectNear(cell.IconPosition(), QPointF(120, 120));
}

TEST(CollageCellGeometryTest, WheelStepsQuarterTurnsAndZoomLimits)
{
    CollageShapeItem cell(WholeSquare, QSizeF(300, 300));
    cell.SetBitmapSource(QImage(40, 20, QImage::Format_RGB32));
    // Scale multiplies the zoom and keeps it within 1 to 5: 1 * 10 is held at 5, and 2 * 0.1 at 1.
    cell.Scale(10);
    EXPECT_DOUBLE_EQ(cell.Zoom(), 5);
    cell.SetZoom(2);
    cell.Scale(0.1);
    EXPECT_DOUBLE_EQ(cell.Zoom(), 1);

    // The sign of the delta picks the direction and a zero delta turns the same way as a negative
    // one, to 10.
    for (const auto& [delta, stored] : {std::pair{120, 350.0}, {-120, 10.0}, {0, 10.0}}) {
        cell.SetRotation(0);
        cell.StepRotation(delta);
        EXPECT_DOUBLE_EQ(cell.Rotation(), stored) << delta;
    }
    cell.SetRotation(0);
    for (const double expected : {270.0, 180.0, 90.0, 0.0}) {
        cell.Rotate();
        EXPECT_DOUBLE_EQ(cell.Rotation(), expected);
    }
    // Off the quarters a turn first snaps down to one.
    cell.SetRotation(100);
    cell.Rotate();
    // 100 snaps to 90, and the quarter turn back from there ends at 0.
    EXPECT_DOUBLE_EQ(cell.Rotation(), 0);
}

} // namespace
} // namespace Quorbel::Editor::Collage
