// The zoom, pan and ring input shared by the point-retouch pages, driven on
// the red-eye page through its pointer handlers.
#include "effects/tests/point-retouch/RetouchPageFixture.h"

#include "effects/point-retouch/RedEye_Page.h"
#include "effects/point-retouch/RetouchGeometry.h"

#include <cmath>

namespace Quorbel::Editor::Effects {
namespace {

using Testing::PointerAt;

// Opens the red-eye page once per test and feeds its pointer handlers directly. Positions passed
// to Press, Move and Release are page points, so canvas points go through PageOf first.
class RetouchViewTest : public Testing::RetouchPageFixture {
protected:
    // The base SetUp registers the editor page that Open relies on, so it runs first. A failed
    // ASSERT here keeps the test body from running, which is why the tests use page without a null
    // check.
    void SetUp() override
    {
        RetouchPageFixture::SetUp();
        page = Open<RedEye_Page>("RedEye_Page", Testing::RedDiscs());
        ASSERT_NE(page, nullptr);
    }
    void Press(QPointF at, std::uint32_t id, std::uint32_t frame = 0, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        auto e = PointerAt(page, at, id, frame, m);
        page->imageDesq_PointerPressed(e);
    }
    // The frame number pairs the fingers: two moves with the same number count as one step of a
    // pinch, so a test must choose it on purpose.
    void Move(QPointF at, std::uint32_t id, std::uint32_t frame, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        auto e = PointerAt(page, at, id, frame, m);
        page->imageDesq_PointerMoved(e);
    }
    // Several tests release at the default point (0, 0). Their later checks on the ring's place
    // and size hold because a release is not taken as a last move.
    void Release(QPointF at, std::uint32_t id, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        auto e = PointerAt(page, at, id, 0, m);
        page->imageDesq_PointerReleased(e);
    }
    // Sets both axes and brushZoom together, since the tests expect the picture's scale and
    // brushZoom to stay equal.
    void SetZoom(double zoom)
    {
        page->swapChainTransform.ScaleX = zoom;
        page->swapChainTransform.ScaleY = zoom;
        page->brushZoom = zoom;
    }
    double Scale() const { return page->swapChainTransform.ScaleX; }

    RedEye_Page* page = nullptr;
};

TEST_F(RetouchViewTest, PinchZoomsBetweenItsStopsAndPansWhenTheFingersTouched)
{
    // 5.9 lies just under the stop of 6. The stop is tested before a step and does not cut its
    // result, so 5.9 * 60 / 40 = 8.85 is accepted whole.
    SetZoom(5.9);
    Press({100, 100}, 2, 1);
    Press({140, 100}, 3, 2);
    // One frame: 40 apart becomes 60 apart.
    Move({90, 100}, 2, 10);
    Move({150, 100}, 3, 10);
    EXPECT_NEAR(Scale(), 8.85, 1e-9);
    EXPECT_NEAR(page->brushZoom, 8.85, 1e-9);
    // Beyond 6 spreading stops; pinching in still applies.
    Move({80, 100}, 2, 11);
    Move({170, 100}, 3, 11);
    EXPECT_NEAR(Scale(), 8.85, 1e-9);
    // The refused spread to 90 still became the new reference distance, so closing to 75 scales by
    // 75 / 90 and not by 75 / 60.
    Move({85, 100}, 2, 12);
    Move({160, 100}, 3, 12);
    EXPECT_NEAR(Scale(), 8.85 * 75 / 90, 1e-9);
    // Fingers that report in different frames never zoom.
    Move({70, 100}, 2, 13);
    Move({180, 100}, 3, 14);
    EXPECT_NEAR(Scale(), 8.85 * 75 / 90, 1e-9);
    Release({70, 100}, 2);
    Release({180, 100}, 3);
    EXPECT_TRUE(page->records.pointerList.empty());

    // Fingers on one spot: no factor, the pan still follows their midpoint.
    SetZoom(1);
    const double panX = page->swapChainTransform.TranslateX;
    Press({100, 100}, 4, 20);
    Press({100, 100}, 5, 21);
    // The midpoint travels from 100 to 120, but the first shared frame only sets where the pan
    // starts. The 10 units between frames 22 and 23 are what the picture moves.
    Move({110, 100}, 4, 22);
    Move({110, 100}, 5, 22);
    Move({120, 100}, 4, 23);
    Move({120, 100}, 5, 23);
    EXPECT_DOUBLE_EQ(Scale(), 1);
    EXPECT_NEAR(page->swapChainTransform.TranslateX - panX, 10, 1e-9);
}

TEST_F(RetouchViewTest, CtrlWheelZoomsAndCtrlDragPansPictureAndRingByTheMoveTimesTheZoom)
{
    auto wheel = PointerAt(page, {50, 50});
    wheel.Pointer.Properties.MouseWheelDelta = 120;
    page->PointerWheelChanged(wheel);
    // The same event without Ctrl leaves the scale alone; only the modifier differs in the second
    // call.
    EXPECT_DOUBLE_EQ(Scale(), 1);
    wheel.KeyModifiers = Qt::ControlModifier;
    page->PointerWheelChanged(wheel);
    EXPECT_NEAR(Scale(), 1.04, 1e-12);
    EXPECT_NEAR(page->brushZoom, 1.04, 1e-12);

    SetZoom(2);
    const QPointF ring = page->Ring().Offset();
    const double panX = page->swapChainTransform.TranslateX, panY = page->swapChainTransform.TranslateY;
    Press({50, 50}, 1, 0, Qt::ControlModifier);
    Move({60, 55}, 1, 0, Qt::ControlModifier);
    // The move of (10, 5) is multiplied by the zoom of 2. The ring gets the same shift, or it
    // would slide off the part of the picture it marks.
    EXPECT_DOUBLE_EQ(page->swapChainTransform.TranslateX - panX, 20);
    EXPECT_DOUBLE_EQ(page->swapChainTransform.TranslateY - panY, 10);
    EXPECT_EQ(page->Ring().Offset() - ring, QPointF(20, 10));
    Release({60, 55}, 1, Qt::ControlModifier);

    // A pointer pressed, then released with Ctrl held, is forgotten too: the
    // next finger is a one-finger gesture, not a pinch.
    Press({30, 30}, 6, 30);
    Release({30, 30}, 6, Qt::ControlModifier);
    Press({40, 40}, 7, 31);
    EXPECT_EQ(page->records.pointerList.size(), 1u);
    EXPECT_FALSE(page->records.IsPinching());
}

TEST_F(RetouchViewTest, RingStopsOnThePicturesEdgeAndItsHandleResizesWithoutAJump)
{
    const RingFrame frame = page->Frame();
    const QRectF picture = page->PictureRect();
    // Dragged by the pointer far past the right edge.
    const QPointF centre = page->Ring().Centre(frame);
    Press(PageOf(*page, centre), 1, 1);
    Move(PageOf(*page, centre + QPointF(5000, 0)), 1, 2);
    // PictureCentre counts from the picture's own left edge and Centre from the canvas, so the
    // same stop reads as the width in one and as the right edge in the other.
    EXPECT_DOUBLE_EQ(page->Ring().PictureCentre().x(), picture.width());
    EXPECT_DOUBLE_EQ(page->Ring().Centre(frame).x(), picture.right());
    Release({}, 1);

    // The handle: a press on its centre changes nothing, a drag grows the
    // ring by the travel ratio, far out it stops at 470 and far in at 13.
    const double before = page->Ring().Diameter();
    const QPointF handle = frame.canvasCentre + page->Ring().HandleOffset();
    Press(PageOf(*page, handle), 1, 3);
    // The step is diagonal, yet the expected growth counts 0.5 once: only the horizontal distance
    // resizes the ring.
    Move(PageOf(*page, handle + QPointF(0.5, 0.5)), 1, 4);
    EXPECT_NEAR(page->Ring().Diameter(), before + 0.5 / RetouchGeometry::HandleTravel, 1e-9);
    Move(PageOf(*page, handle + QPointF(4000, 0)), 1, 5);
    EXPECT_DOUBLE_EQ(page->Ring().Diameter(), 470);
    Release({}, 1);
    // The handle moves as the ring grows, so its place is computed again before the second press;
    // the old point would miss it.
    const QPointF grown = page->Frame().canvasCentre + page->Ring().HandleOffset();
    Press(PageOf(*page, grown), 1, 6);
    Move(PageOf(*page, grown - QPointF(4000, 0)), 1, 7);
    EXPECT_DOUBLE_EQ(page->Ring().Diameter(), 13);
}

TEST_F(RetouchViewTest, ASmallRingUnderItsHandleMovesFromItsCentreAndResizesFromTheHandle)
{
    const RingFrame frame = page->Frame();
    const QPointF handle = frame.canvasCentre + page->Ring().HandleOffset();
    Press(PageOf(*page, handle), 1, 1);
    Move(PageOf(*page, handle - QPointF(4000, 0)), 1, 2);
    Release({}, 1);
    ASSERT_DOUBLE_EQ(page->Ring().Diameter(), 13);
    const QPointF centre = page->Ring().Centre(frame);
    const QPointF small = frame.canvasCentre + page->Ring().HandleOffset();
    // These two checks secure the setup: the centre hits the ring and also lies under the handle,
    // so the press below really has to choose between them.
    ASSERT_TRUE(page->Ring().HitsRing(frame, centre));
    ASSERT_LT(std::abs(small.x() - centre.x()), RetouchGeometry::HandleSize / 2) << "the handle lies over the centre";

    // A press on the centre moves the ring and keeps its size.
    Press(PageOf(*page, centre), 1, 3);
    Move(PageOf(*page, centre + QPointF(-30, -20)), 1, 4);
    Release({}, 1);
    EXPECT_DOUBLE_EQ(page->Ring().Diameter(), 13);
    EXPECT_NEAR(page->Ring().Centre(frame).x(), centre.x() - 30, 1e-6);
    EXPECT_NEAR(page->Ring().Centre(frame).y(), centre.y() - 20, 1e-6);

    // The handle's own centre still resizes it.
    const QPointF moved = frame.canvasCentre + page->Ring().HandleOffset();
    Press(PageOf(*page, moved), 1, 5);
    Move(PageOf(*page, moved + QPointF(20, 0)), 1, 6);
    Release({}, 1);
    EXPECT_GT(page->Ring().Diameter(), 13);
}

TEST_F(RetouchViewTest, AResizeKeepsTheRingOnTheSamePartOfThePicture)
{
    // The ring is put on the left pupil, away from the middle. A ring in the middle would keep its
    // share of the width even if it were not refitted.
    page->Ring().DragTo(page->Frame(), CanvasOf(*page, {60, 60}));
    const double before = page->PictureRect().width();
    // Both coordinates are divided by the width. That works for y too, because the picture keeps
    // its proportions when it is resized.
    const QPointF part(page->Ring().PictureCentre().x() / before, page->Ring().PictureCentre().y() / before);
    const double diameter = page->Ring().Diameter() / before;
    page->window()->resize(page->window()->size() * 3 / 2);
    // The new layout arrives through the event loop, so the test waits until the picture's width
    // has changed.
    ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return page->PictureRect().width() != before; }));
    const double after = page->PictureRect().width();
    // The frame is read after the resize, as the old one would map with the former scale. Mapping
    // the canvas centre back through it shows that the ring as drawn sits on the same part.
    const RingFrame frame = page->Frame();
    const QPointF centre = frame.pictureToCanvas.inverted().map(page->Ring().Centre(frame));
    EXPECT_NEAR(centre.x() / after, part.x(), 1e-6);
    EXPECT_NEAR(centre.y() / after, part.y(), 1e-6);
    EXPECT_NEAR(page->Ring().Diameter() / after, diameter, 1e-6);
}

} // namespace
} // namespace Quorbel::Editor::Effects
