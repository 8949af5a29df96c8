#include "editor/canvas/PointerRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

namespace Quorbel::Editor {
namespace {

using Platform::CompositeTransform;
using Platform::PointerPoint;

// The grid sits off the page's corner and the panel off the grid's, so that a
// mapping that forgot either would miss.
constexpr PanelPlacement Placement{{20, 30}, {5, 8}};

QPointF PageFromPanel(const CompositeTransform& transform, QPointF p)
{
    return transform.ToTransform().map(p + Placement.PanelPosition) + Placement.GridPosition;
}

QPointF PanelFromPage(const CompositeTransform& transform, QPointF p)
{
    return transform.ToTransform().inverted().map(p - Placement.GridPosition) - Placement.PanelPosition;
}

void ExpectNear(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

struct Finger {
    std::uint32_t id;
    QPointF position;
};

// A page's side of the gesture: input frames numbered as the UI layer does,
// presses and moves as its pointer handlers would pass them on.
struct PinchPage {
    PointerRecords records;
    CompositeTransform transform;
    ZoomBounds bounds;
    std::uint32_t frame = 0;
    int steps = 0;

    PointerPoint Point(Finger finger) const
    {
        PointerPoint point;
        point.PointerId = finger.id;
        point.FrameId = frame;
        point.Position = finger.position;
        return point;
    }

    void Press(std::initializer_list<Finger> fingers)
    {
        ++frame;
        for (const Finger& finger : fingers)
            records.Press(Point(finger));
    }

    void PressOneOfTwo(std::initializer_list<Finger> fingers)
    {
        ++frame;
        for (const Finger& finger : fingers)
            records.PressOneOfTwo(Point(finger));
    }

    // One touch event in which these fingers moved.
    void Move(std::initializer_list<Finger> fingers)
    {
        ++frame;
        for (const Finger& finger : fingers) {
            if (records.IsPinching() && records.ZoomTranslate(Point(finger), transform, Placement, bounds))
                ++steps;
        }
    }
};

TEST(PointerRecords, SpreadingTheFingersZoomsAboutTheirMidpoint)
{
    PinchPage page;
    page.Press({{2, {100, 200}}, {3, {200, 200}}});
    const QPointF underMidpoint = PanelFromPage(page.transform, {150, 200});

    // 100 → 150 px apart in one frame.
    page.Move({{2, {75, 200}}, {3, {225, 200}}});
    EXPECT_EQ(page.steps, 1) << "one step a frame, on its second pointer";
    EXPECT_DOUBLE_EQ(page.transform.ScaleX, 1.5);
    EXPECT_DOUBLE_EQ(page.transform.ScaleY, 1.5);
    ASSERT_TRUE(page.records.firstMidlePoint);
    ExpectNear(*page.records.firstMidlePoint, underMidpoint);
    ExpectNear(PageFromPanel(page.transform, underMidpoint), {150, 200});

    // The same picture point follows the midpoint through a spread off-centre.
    page.Move({{2, {60, 260}}, {3, {300, 260}}});
    EXPECT_DOUBLE_EQ(page.transform.ScaleX, 1.5 * 240 / 150);
    ExpectNear(PageFromPanel(page.transform, underMidpoint), {180, 260});
    EXPECT_EQ(page.records.oldPointerList.at(3).Position, QPointF(225, 200));
    EXPECT_EQ(page.records.pointerList.at(3).Position, QPointF(300, 260));
}

TEST(PointerRecords, ScaleBoundsAreStopsUnlessTheyClamp)
{
    struct Case {
        double scale;
        double toDistance;
        double expected;
        ZoomBounds bounds = {};
    };
    // A floor of 0.3 and no ceiling, holding the scale on the bound.
    const ZoomBounds floor{.MaxScale = std::numeric_limits<double>::infinity(), .MinScale = 0.3, .Clamp = true};
    const Case cases[] = {
        {8.2, 150, 8.2},    // beyond the top: no further out
        {8.2, 50, 4.1},     // but back in
        {0.45, 50, 0.45},   // beyond the bottom: no further in
        {0.45, 150, 0.675}, // but back out
        {7.9, 150, 11.85},  // one step may carry it past
        {0.6, 40, 0.24},
        {0.35, 50, 0.3, floor}, // a clamped step ends on the bound
        {0.3, 50, 0.3, floor},
        {0.3, 200, 0.6, floor},
        {10, 200, 20, floor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        SCOPED_TRACE(c.toDistance);
        SCOPED_TRACE(c.bounds.Clamp);
        PinchPage page;
        page.bounds = c.bounds;
        page.transform.ScaleX = page.transform.ScaleY = c.scale;
        page.transform.TranslateX = -300;
        page.Press({{2, {100, 100}}, {3, {200, 100}}});
        const QPointF underMidpoint = PanelFromPage(page.transform, {150, 100});
        page.Move({{2, {150 - c.toDistance / 2, 100}}, {3, {150 + c.toDistance / 2, 100}}});
        EXPECT_NEAR(page.transform.ScaleX, c.expected, 1e-12);
        EXPECT_EQ(page.transform.ScaleY, page.transform.ScaleX);
        ExpectNear(PageFromPanel(page.transform, underMidpoint), {150, 100});
    }

    // A page's own bounds.
    PinchPage page;
    page.bounds = {.MaxScale = 2, .MinScale = 1, .Clamp = false};
    page.transform.ScaleX = page.transform.ScaleY = 2.5;
    page.Press({{2, {100, 100}}, {3, {200, 100}}});
    page.Move({{2, {50, 100}}, {3, {250, 100}}});
    EXPECT_DOUBLE_EQ(page.transform.ScaleX, 2.5);
}

TEST(PointerRecords, BothFingersMovingTogetherPan)
{
    PinchPage page;
    page.transform.ScaleX = page.transform.ScaleY = 2;
    page.Press({{2, {100, 100}}, {3, {200, 100}}});
    // The first paired step sets the anchor under the current midpoint.
    page.Move({{2, {110, 100}}, {3, {210, 100}}});
    const double x = page.transform.TranslateX;
    const double y = page.transform.TranslateY;
    page.Move({{3, {240, 90}}, {2, {140, 90}}});
    page.Move({{2, {150, 70}}, {3, {250, 70}}});
    EXPECT_EQ(page.steps, 3);
    EXPECT_DOUBLE_EQ(page.transform.ScaleX, 2);
    EXPECT_NEAR(page.transform.TranslateX - x, 40, 1e-9);
    EXPECT_NEAR(page.transform.TranslateY - y, -30, 1e-9);
}

TEST(PointerRecords, FingersWithoutADistanceKeepTheScaleAndStillPan)
{
    struct Case {
        const char* name;
        Finger first;
        Finger second;
    };
    // From one spot apart; and (a finite factor of 0) together onto one spot.
    const Case cases[] = {
        {"previous distance 0", {2, {100, 100}}, {3, {100, 100}}},
        {"current distance 0", {2, {80, 100}}, {3, {120, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PinchPage page;
        page.Press({c.first, c.second});
        const bool fromOneSpot = c.first.position == c.second.position;
        const QPointF next = fromOneSpot ? QPointF(90, 100) : QPointF(100, 100);
        const QPointF nextOther = fromOneSpot ? QPointF(110, 100) : QPointF(100, 100);
        page.Move({{2, next}, {3, nextOther}});
        EXPECT_EQ(page.steps, 1);
        EXPECT_EQ(page.transform.ScaleX, 1);
        ASSERT_TRUE(page.records.firstMidlePoint);
        const QPointF anchor = *page.records.firstMidlePoint;
        ExpectNear(PageFromPanel(page.transform, anchor), {100, 100});

        // The records moved on: the next factor is taken from this frame's distance.
        const double from = std::abs(nextOther.x() - next.x());
        page.Move({{2, {130 - from, 150}}, {3, {130 + from, 150}}});
        EXPECT_TRUE(std::isfinite(page.transform.TranslateX));
        EXPECT_DOUBLE_EQ(page.transform.ScaleX, fromOneSpot ? 2 : 1);
        ExpectNear(PageFromPanel(page.transform, anchor), {130, 150});
    }
}

TEST(PointerRecords, FingersPairOnlyWithinOneInputFrame)
{
    PinchPage page;
    page.Press({{2, {100, 100}}, {3, {200, 100}}});
    // Each finger in a frame of its own: nothing pairs, but the records move on.
    page.Move({{2, {50, 100}}});
    page.Move({{3, {250, 100}}});
    EXPECT_EQ(page.steps, 0);
    EXPECT_EQ(page.transform.ScaleX, 1);
    EXPECT_EQ(page.records.pointerList.at(2).Position, QPointF(50, 100));
    page.Move({{2, {25, 100}}, {3, {275, 100}}});
    EXPECT_EQ(page.steps, 1);
    EXPECT_DOUBLE_EQ(page.transform.ScaleX, 250.0 / 200);

    // A pointer that is not tracked changes nothing.
    PointerPoint stranger = page.Point({9, {0, 0}});
    const auto before = page.records.pointerList;
    EXPECT_FALSE(page.records.ZoomTranslate(stranger, page.transform, Placement));
    EXPECT_EQ(page.records.pointerList.size(), before.size());
    EXPECT_FALSE(page.records.pointerList.contains(9));
}

TEST(PointerRecords, WhereALiftEndsTheGesture)
{
    PinchPage page;
    page.Press({{2, {100, 100}}});
    page.Press({{3, {200, 100}}});
    page.Move({{2, {90, 100}}, {3, {210, 100}}});
    ASSERT_EQ(page.steps, 1);
    const QPointF firstAnchor = *page.records.firstMidlePoint;

    // A third finger: no step while three are recorded.
    page.Press({{4, {150, 300}}});
    EXPECT_EQ(page.records.pointerList.size(), 3U);
    const CompositeTransform held = page.transform;
    page.Move({{2, {50, 100}}, {3, {250, 100}}, {4, {150, 320}}});
    EXPECT_EQ(page.steps, 1);
    EXPECT_EQ(page.transform.ScaleX, held.ScaleX);
    EXPECT_EQ(page.transform.TranslateX, held.TranslateX);

    // Lifting one finger forgets them all; the rest move nothing.
    page.records.Forget();
    EXPECT_FALSE(page.records.isPressed);
    EXPECT_TRUE(page.records.pointerList.empty());
    EXPECT_TRUE(page.records.oldPointerList.empty());
    page.Move({{2, {0, 100}}, {3, {300, 100}}});
    EXPECT_EQ(page.steps, 1);

    // Pressed anew, the pinch starts over with an anchor of its own; a press
    // of a tracked pointer replaces its record.
    page.Press({{2, {100, 100}}, {3, {200, 100}}});
    EXPECT_FALSE(page.records.firstMidlePoint);
    page.Press({{2, {120, 100}}});
    EXPECT_EQ(page.records.pointerList.at(2).Position, QPointF(120, 100));
    EXPECT_EQ(page.records.oldPointerList.at(2).Position, QPointF(120, 100));
    page.Move({{2, {100, 140}}, {3, {220, 140}}});
    ASSERT_TRUE(page.records.firstMidlePoint);
    EXPECT_NE(*page.records.firstMidlePoint, firstAnchor);
}

TEST(PointerRecords, AddPageKeepsTwoPointersAndForgetsOnlyTheLiftedOne)
{
    PinchPage page;
    page.PressOneOfTwo({{2, {100, 100}}, {3, {200, 100}}});
    EXPECT_TRUE(page.records.isPressed);
    // A tracked pointer pressed again is ignored, its record kept.
    EXPECT_FALSE(page.records.PressOneOfTwo(page.Point({2, {500, 500}})));
    EXPECT_EQ(page.records.pointerList.at(2).Position, QPointF(100, 100));

    // A third finger is not tracked, and the pinch goes on with the first two.
    page.PressOneOfTwo({{4, {150, 300}}});
    EXPECT_FALSE(page.records.pointerList.contains(4));
    EXPECT_FALSE(page.records.oldPointerList.contains(4));
    page.Move({{2, {50, 100}}, {4, {150, 250}}, {3, {250, 100}}});
    EXPECT_EQ(page.steps, 1);
    EXPECT_DOUBLE_EQ(page.transform.ScaleX, 2);

    // Lifting one finger forgets it alone and stops the pinch until a press.
    page.records.Release(3);
    EXPECT_FALSE(page.records.isPressed);
    ASSERT_EQ(page.records.pointerList.size(), 1U);
    EXPECT_EQ(page.records.pointerList.at(2).Position, QPointF(50, 100));
    EXPECT_EQ(page.records.oldPointerList.size(), 1U);
    page.Move({{2, {40, 100}}});
    EXPECT_EQ(page.records.pointerList.at(2).Position, QPointF(50, 100)) << "no step without a press";

    // A new second finger: a new anchor, and the finger that stayed down pairs
    // only once it has moved again in the new finger's frame.
    page.PressOneOfTwo({{5, {250, 100}}});
    EXPECT_TRUE(page.records.IsPinching());
    EXPECT_FALSE(page.records.firstMidlePoint);
    page.Move({{5, {300, 100}}});
    EXPECT_EQ(page.steps, 1);
    EXPECT_EQ(page.transform.ScaleX, 2);
    page.Move({{2, {0, 100}}, {5, {400, 100}}});
    EXPECT_EQ(page.steps, 2);
    EXPECT_DOUBLE_EQ(page.transform.ScaleX, 2 * 400.0 / 250);
    ASSERT_TRUE(page.records.firstMidlePoint);
}

} // namespace
} // namespace Quorbel::Editor
