// The motion surface: an outlined area repeated along the drag, in the blend
// mode and count chosen, straight or along the finger's path.
#include "platform/tests/tool-libraries/ToolTestSupport.h"
#include "platform/tool-libraries/Driftel/DriftelMain.h"

#include <gtest/gtest.h>

namespace {

using Driftel::DriftelMain;
using ToolTesting::PngStream;

// A white 200 × 100 picture with a red square from (20, 40) to (40, 60), on a
// panel of the same size (one panel unit per pixel).
std::unique_ptr<DriftelMain> Surface(QColor background = Qt::white)
{
    auto motion = std::make_unique<DriftelMain>(900, 200.f, 100.f, 800000);
    QImage picture(200, 100, QImage::Format_ARGB32);
    picture.fill(background);
    for (int y = 40; y < 60; ++y)
        for (int x = 20; x < 40; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    auto stream = PngStream(picture);
    // The buffer is gone once this function returns, so the gestures and the result work from what
    // the surface has read by then.
    motion->SetImageStream(stream.get());
    motion->SizeChanged(200, 100);
    return motion;
}

// Sends the points as one gesture: phase 0 for the first, 2 for the last and 1 for those between,
// so three points give 0, 1, 2. A single point sends just the press, so a complete gesture needs
// at least two.
void Gesture(DriftelMain& motion, const std::vector<QPointF>& points)
{
    for (std::size_t i = 0; i < points.size(); ++i)
        motion.OnPressed(points[i].x(), points[i].y(), i == 0 ? 0 : (i + 1 == points.size() ? 2 : 1));
}

// The path ends where it began, closing the outline around the red square. Panel and picture
// coordinates agree here because the surface is neither zoomed nor moved.
void OutlineTheSquare(DriftelMain& motion)
{
    Gesture(motion, {{20, 40}, {40, 40}, {40, 60}, {20, 60}, {20, 40}});
}

QImage Result(DriftelMain& motion)
{
    // Done comes before GetBitmap, and the bitmap is made beforehand in the size of the picture.
    motion.Done(true);
    QImage bitmap(200, 100, QImage::Format_ARGB32);
    motion.GetBitmap(bitmap);
    return bitmap;
}

TEST(DriftelMain, RepeatsTheOutlinedAreaAlongAStraightDrag)
{
    auto motion = Surface();
    EXPECT_FALSE(motion->MotionMode());
    OutlineTheSquare(*motion);
    ASSERT_TRUE(motion->GeometryIsFinished());
    // Finishing the outline switches the mode by itself, so the next gesture sets the trail and
    // does not draw a second outline.
    EXPECT_TRUE(motion->MotionMode());
    motion->SetShapesCount(4);
    Gesture(*motion, {{30, 50}, {60, 80}, {130, 50}}); // a bend the straight mode ignores
    const auto offsets = motion->CopyOffsets();
    ASSERT_EQ(offsets.size(), 4u);
    // Only the ends of the drag count: from (30, 50) to (130, 50) is 100 to the right. Four copies
    // divide it into 25, 50, 75 and 100.
    EXPECT_EQ(offsets.back(), QPointF(100, 0));
    EXPECT_EQ(offsets[1], QPointF(50, 0));

    const QImage result = Result(*motion);
    EXPECT_EQ(result.pixel(30, 50), qRgb(255, 0, 0)) << "the area itself";
    EXPECT_EQ(result.pixel(130, 50), qRgb(255, 0, 0)) << "the last copy is fully opaque";
    // The copy moved by 50 covers x 70 to 90 and its neighbours end at 65 and start at 95, so a
    // single copy lies over this pixel. Half red on white leaves green at about 128.
    EXPECT_NEAR(qGreen(result.pixel(80, 50)), 128, 2) << "half way the copy is half opaque";
    EXPECT_EQ(result.pixel(130, 20), qRgb(255, 255, 255)) << "only the area moves";
}

TEST(DriftelMain, AFreePathPlacesTheCopiesAlongTheFinger)
{
    auto motion = Surface();
    OutlineTheSquare(*motion);
    // Leaving the straight mode keeps the outline; the next gesture is still taken as a path for
    // the copies.
    motion->SetMotionMode(false);
    motion->SetShapesCount(2);
    Gesture(*motion, {{30, 50}, {130, 50}, {130, 90}}); // 100 right, then 40 down
    const auto offsets = motion->CopyOffsets();
    ASSERT_EQ(offsets.size(), 2u);
    EXPECT_EQ(offsets[0], QPointF(70, 0)) << "half of the 140 long path";
    // The last copy sits at the end of the path, all 140 units along it.
    EXPECT_EQ(offsets[1], QPointF(100, 40));
}

TEST(DriftelMain, BlendsTheCopiesInTheChosenMode)
{
    auto normal = Surface(Qt::blue);
    auto added = Surface(Qt::blue);
    for (auto* motion : {normal.get(), added.get()}) {
        OutlineTheSquare(*motion);
        // A single copy is the last one and so fully opaque, which leaves the blend mode as the
        // sole difference between the two results.
        motion->SetShapesCount(1);
        Gesture(*motion, {{30, 50}, {130, 50}});
    }
    added->SetBlendMode(10); // BlendModes::LinearDodge
    // The mode set before has to survive this call, and both calls come after the drag, so the
    // mode applies when the result is made.
    added->SetBlendMode(99); // no such mode: ignored
    EXPECT_EQ(Result(*normal).pixel(130, 50), qRgb(255, 0, 0));
    EXPECT_EQ(Result(*added).pixel(130, 50), qRgb(255, 0, 255)) << "red added to blue";
}

TEST(DriftelMain, AnOutlineTooSmallIsDroppedAndFadesOut)
{
    auto motion = Surface();
    Gesture(*motion, {{50, 50}, {51, 50}, {51, 51}});
    EXPECT_FALSE(motion->GeometryIsFinished());
    EXPECT_FALSE(motion->MotionMode());
    EXPECT_FALSE(motion->StopDraw()) << "the dropped outline still fades";
    int redraws = 0;
    // Each drawn frame moves the fade on. The cap of 100 turns a fade that does not end into a
    // failed check instead of a hang.
    while (!motion->StopDraw() && redraws < 100) {
        motion->BeginDraw();
        motion->EndDraw();
        ++redraws;
    }
    EXPECT_GT(redraws, 1);
    EXPECT_LT(redraws, 100);
    EXPECT_EQ(Result(*motion).pixel(30, 50), qRgb(255, 0, 0)) << "no trail without an area";
}

TEST(DriftelMain, ZoomKeepsThePointUnderTheCentreAndTranslateMoves)
{
    auto motion = Surface();
    const QPointF under = motion->PanelToPicture(QPointF(50, 30));
    motion->Zoom(2, 50, 30);
    const QPointF after = motion->PanelToPicture(QPointF(50, 30));
    EXPECT_NEAR(after.x(), under.x(), 1e-9);
    EXPECT_NEAR(after.y(), under.y(), 1e-9);
    const QPointF before = motion->PictureToPanel(QPointF(10, 10));
    motion->Translate(5, -3);
    // The shift is in panel units: it stays (5, -3) although the zoom of 2 is still in force.
    EXPECT_EQ(motion->PictureToPanel(QPointF(10, 10)), before + QPointF(5, -3));
}

} // namespace
