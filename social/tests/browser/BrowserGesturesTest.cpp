/*
 * Drives BrowserGestures directly, without a window or an event loop, by feeding it finger steps,
 * pinch factors and wheel deltas and reading back what it holds. A manipulation runs Started, then
 * Delta once per step, then Completed, which answers the outcome; DoubleTap and Wheel act on their
 * own. The zoom outlives a manipulation, so each table case makes a new object to start again at
 * scale 1. The expected numbers are fractions of one shared view size.
 */
#include "social/browser/BrowserGestures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Quorbel {
namespace {

using Outcome = BrowserGestures::Outcome;
using Wheel = BrowserGestures::WheelAction;

// The thresholds in the tests follow from this size: 0.3 of the width is 300, a third of the
// height is 200.
constexpr QSizeF View(1000, 600);

// One manipulation of single-finger steps; answers its outcome.
Outcome Drag(BrowserGestures& gestures, const std::vector<QPointF>& steps, bool canOpenRelated)
{
    gestures.Started();
    // Delta answers true when the manipulation has to end at once; the steps left are dropped, but
    // Completed still runs, as it gives the outcome.
    for (const QPointF step : steps)
        if (gestures.Delta(step, 1.0, {}, canOpenRelated))
            break;
    return gestures.Completed(canOpenRelated);
}

TEST(BrowserGesturesTest, DragsPageOrPullTheRelatedSectionAlongTheirDominantAxis)
{
    // Steps add up: twice -150 lands on 300 and springs back, while -150 and -151 make 301 and
    // page on, so the threshold itself does not count as passed. The tie of -350 and -350 is past
    // both thresholds, so only the choice of axis decides its outcome.
    struct Case {
        const char* name;
        std::vector<QPointF> steps;
        bool canOpenRelated;
        Outcome outcome;
    } const cases[] = {
        {"0.3 W to the left springs back", {{-150, 0}, {-150, 0}}, false, Outcome::SpringBack},
        {"a little more pages on", {{-150, 0}, {-151, 0}}, false, Outcome::GoNext},
        {"to the right pages back", {{301, 0}}, false, Outcome::GoPrevious},
        {"diagonal, horizontal dominant", {{-400, -150}}, true, Outcome::GoNext},
        {"diagonal, vertical dominant", {{-250, -260}}, true, Outcome::OpenRelated},
        {"equal axes count as vertical", {{-350, -350}}, true, Outcome::OpenRelated},
        {"up past a third opens the section", {{0, -201}}, true, Outcome::OpenRelated},
        {"up a third only springs back", {{0, -200}}, true, Outcome::SpringBack},
        {"up where related photos are not allowed", {{0, -400}}, false, Outcome::SpringBack},
        {"down never opens it", {{0, 400}}, true, Outcome::SpringBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrowserGestures gestures(View);
        EXPECT_EQ(Drag(gestures, c.steps, c.canOpenRelated), c.outcome);
        // Has to agree both ways: a drag that pages or springs back must not be taken for one that
        // opened the section.
        EXPECT_EQ(gestures.OpenedByDrag(), c.outcome == Outcome::OpenRelated);
    }
}

TEST(BrowserGesturesTest, TheStripFollowsTheFingerOnlyWhereItMay)
{
    BrowserGestures gestures(View);
    // No manipulation here is completed, so each Started has to clear what the one before left:
    // StripX goes from -120 back to 0.
    gestures.Started();
    gestures.Delta({-120, 30}, 1.0, {}, true);
    EXPECT_EQ(gestures.StripX(), -120);
    // The 30 downward is dropped, since the horizontal axis leads.
    EXPECT_EQ(gestures.StripY(), 0);

    gestures.Started();
    gestures.Delta({0, -100}, 1.0, {}, true);
    EXPECT_EQ(gestures.StripX(), 0);
    // Upward the strip goes at half the finger's pace, -100 giving -50, while the pull keeps the
    // full distance.
    EXPECT_EQ(gestures.StripY(), -50);
    EXPECT_EQ(gestures.RelatedPull(), -100);

    gestures.Started();
    gestures.Delta({0, -100}, 1.0, {}, false);
    EXPECT_EQ(gestures.StripY(), 0);
    EXPECT_EQ(gestures.RelatedPull(), 0);
}

TEST(BrowserGesturesTest, ASwipeAcrossTheWholeWidthEndsAtOnce)
{
    BrowserGestures gestures(View);
    gestures.Started();
    EXPECT_FALSE(gestures.Delta({-900, 0}, 1.0, {}, false));
    // -900 is still within the width of 1000; the next step makes it -1001, and Delta asks to end.
    EXPECT_TRUE(gestures.Delta({-101, 0}, 1.0, {}, false));
    EXPECT_EQ(gestures.Completed(false), Outcome::GoNext);
}

TEST(BrowserGesturesTest, PinchZoomsAboutItsCentreWithinItsBounds)
{
    // The factors multiply: 2 * 2 * 2 would be 8 and is held at 5, and 0.5 is held at 1. The scale
    // listed is the one after Completed, which takes the slight 1.05 back to 1 and answers
    // ZoomEnded, but keeps 1.2.
    struct Case {
        std::vector<double> steps;
        double scale;
        Outcome outcome;
    } const cases[] = {
        {{1.05}, 1.0, Outcome::ZoomEnded},
        {{1.2}, 1.2, Outcome::None},
        {{2, 2, 2}, 5.0, Outcome::None},
        {{0.5}, 1.0, Outcome::ZoomEnded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        BrowserGestures gestures(View);
        gestures.Started();
        const QPointF centre(300, 200);
        for (const double step : c.steps)
            gestures.Delta({}, step, centre, false);
        // The point under the fingers stays under them.
        EXPECT_NEAR(gestures.Offset().x(), -(gestures.Scale() - 1) * centre.x(), 1e-9);
        // From offset 0 the rule is -(scale - 1) * centre, so 1.2 about (300, 200) gives (-60,
        // -40). It is checked before Completed, which may still reset the scale.
        EXPECT_NEAR(gestures.Offset().y(), -(gestures.Scale() - 1) * centre.y(), 1e-9);
        EXPECT_EQ(gestures.Completed(false), c.outcome);
        EXPECT_DOUBLE_EQ(gestures.Scale(), c.scale);
    }
}

TEST(BrowserGesturesTest, AZoomedPhotoPansInsteadOfPaging)
{
    BrowserGestures gestures(View);
    gestures.Started();
    // Zooming about the corner (0, 0) leaves the offset at 0, so the pan below can be read from it
    // directly.
    gestures.Delta({}, 2.0, {0, 0}, false);
    gestures.Completed(false);
    gestures.Started();
    gestures.Delta({-600, 0}, 1.0, {}, false);
    EXPECT_EQ(gestures.Offset(), QPointF(-600, 0));
    EXPECT_EQ(gestures.Completed(false), Outcome::None);
    // Once zoomed, a plain notch zooms too; at scale 1 the same notch would page on.
    EXPECT_EQ(gestures.Wheel(false, Qt::NoModifier, {0, -120}, {}), Wheel::Zoom);
}

TEST(BrowserGesturesTest, DoubleTapZoomsThreeTimesAboutTheTapAndBack)
{
    BrowserGestures gestures(View);
    const QPointF tap(200, 100);
    gestures.DoubleTap(tap);
    EXPECT_EQ(gestures.Scale(), 3.0);
    // -(3 - 1) * tap, here (-400, -200): the rule of the pinch.
    EXPECT_EQ(gestures.Offset(), -2 * tap);
    gestures.DoubleTap(tap);
    EXPECT_FALSE(gestures.IsZoomed());
    EXPECT_EQ(gestures.Offset(), QPointF());
}

TEST(BrowserGesturesTest, TheWheelPagesOrZoomsByFourThirdsANotch)
{
    // A notch is 120, and the factor is 4/3 to the power of delta / 120, so 30 gives the power
    // 0.25. Ten notches would make about 17.8 and are held at 5. A notch out at scale 1 still
    // answers Zoom though nothing changes, whereas a zero delta answers None. Control has to be
    // the only modifier.
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        QPoint delta;
        Wheel action;
        double scale;
    } const cases[] = {
        {"notch down pages on", Qt::NoModifier, {0, -120}, Wheel::GoNext, 1.0},
        {"notch up pages back", Qt::NoModifier, {0, 120}, Wheel::GoPrevious, 1.0},
        {"sideways pages nowhere", Qt::NoModifier, {120, 0}, Wheel::None, 1.0},
        {"Control notch in", Qt::ControlModifier, {0, 120}, Wheel::Zoom, 4.0 / 3.0},
        {"Control small trackpad step", Qt::ControlModifier, {0, 30}, Wheel::Zoom, std::pow(4.0 / 3.0, 0.25)},
        {"Control zero changes nothing", Qt::ControlModifier, {0, 0}, Wheel::None, 1.0},
        {"Control notch out stays at 1", Qt::ControlModifier, {0, -120}, Wheel::Zoom, 1.0},
        {"Control far in stops at 5", Qt::ControlModifier, {0, 120 * 10}, Wheel::Zoom, 5.0},
        {"Control with Shift pages", Qt::ControlModifier | Qt::ShiftModifier, {0, -120}, Wheel::GoNext, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrowserGestures gestures(View);
        EXPECT_EQ(gestures.Wheel(false, c.modifiers, c.delta, {100, 100}), c.action);
        EXPECT_NEAR(gestures.Scale(), c.scale, 1e-12);
    }
}

TEST(BrowserGesturesTest, AWheelNotchInAndOutCancelOutAboutThePointer)
{
    BrowserGestures gestures(View);
    const QPointF pointer(400, 300);
    gestures.Wheel(false, Qt::ControlModifier, {0, 240}, pointer);
    EXPECT_NEAR(gestures.Scale(), 16.0 / 9.0, 1e-12);
    // Takes offset and scale off again. At scale 1 the photo point under the pointer had the
    // pointer's own coordinates, so it has to come out the same.
    const QPointF photoPoint = (pointer - gestures.Offset()) / gestures.Scale();
    EXPECT_NEAR(photoPoint.x(), pointer.x(), 1e-9);
    // A step without vertical delta leaves the zoom as it is.
    EXPECT_EQ(gestures.Wheel(false, Qt::ControlModifier, {0, 0}, pointer), Wheel::None);
    EXPECT_NEAR(gestures.Scale(), 16.0 / 9.0, 1e-12);
    gestures.Wheel(false, Qt::ControlModifier, {0, -120}, pointer);
    gestures.Wheel(false, Qt::ControlModifier, {0, -120}, pointer);
    // Rounding may leave the product a hair off 1; it still has to count as not zoomed.
    EXPECT_FALSE(gestures.IsZoomed());
    EXPECT_EQ(gestures.Offset(), QPointF());
}

TEST(BrowserGesturesTest, TheWheelRestsWhileTheRelatedSectionIsOpen)
{
    BrowserGestures gestures(View);
    // True as the first argument says that the section is open, which stops both paging and the
    // Control zoom.
    EXPECT_EQ(gestures.Wheel(true, Qt::NoModifier, {0, -120}, {}), Wheel::None);
    EXPECT_EQ(gestures.Wheel(true, Qt::ControlModifier, {0, 120}, {}), Wheel::None);
    EXPECT_FALSE(gestures.IsZoomed());
}

} // namespace
} // namespace Quorbel
