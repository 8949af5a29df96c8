/*
 * Checks the arithmetic behind point retouching with plain numbers: zoom steps, the ring's size
 * and place, and where the magnifier reads and sits. The tests call free functions and compare
 * what they return, so no page or widget is opened. WheelZoom, RefitRing and ClampToPicture return
 * an optional, which stays empty when there is nothing to compute, such as a picture without a
 * size.
 */
#include "effects/point-retouch/RetouchGeometry.h"

#include <gtest/gtest.h>

namespace Quorbel::Editor::Effects::RetouchGeometry {
namespace {

TEST(RetouchGeometry, WheelZoomsFourPercentANotchWithinItsRange)
{
    // The expected values fit whole steps of 50 delta units at 2 percent each: 120 holds two, 250
    // holds five, and 49 holds none and gives no value. 0.51 * 0.96 would be 0.4896, so that case
    // ends on 0.5.
    struct Case {
        double scale;
        int delta;
        std::optional<double> expected;
    } const cases[] = {
        {1, 120, 1.04},  {1, -120, 0.96}, {5, 120, 5},  {0.51, -120, 0.5},
        {2, 49, std::nullopt}, {2, -49, std::nullopt}, {1, 250, 1.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.delta);
        const std::optional<double> got = WheelZoom(c.scale, c.delta);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.expected, 1e-12);
        }
    }
}

TEST(RetouchGeometry, HandleResizesFromItsCentreWithoutAJumpAndStopsAtTheBounds)
{
    struct Case {
        double px;
        double expected;
    } const cases[] = {
        {20, 80},                      // a press on the handle's centre
        {20 + 10 * HandleTravel, 90},  // ten units of growth
        {1000, MaxRing},
        {-1000, MinRing},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ResizedRing(80, c.px, HandleSize), c.expected, 1e-9) << c.px;
}

TEST(RetouchGeometry, RefitKeepsTheRingOnTheSamePartOfThePicture)
{
    // Half the width and the height: the ring halves, its offset too.
    const std::optional<RingFit> half = RefitRing({80, 80}, {400, 200}, {200, 100});
    ASSERT_TRUE(half);
    EXPECT_DOUBLE_EQ(half->ring.width(), 40);
    EXPECT_DOUBLE_EQ(half->divisor, 2);
    // Nothing before the first layout or for a ring of size 0.
    EXPECT_FALSE(RefitRing({80, 80}, {0, 0}, {200, 100}));
    EXPECT_FALSE(RefitRing({0, 0}, {400, 200}, {200, 100}));
}

TEST(RetouchGeometry, ACentreBeyondThePictureStopsOnItsEdgeAndNothingMovesBeforeLayout)
{
    // The picture element at (10, 20), zoomed 2: 100 x 50 units cover 200 x 100.
    const QTransform toCanvas = QTransform::fromScale(2, 2) * QTransform::fromTranslate(10, 20);
    // (500, 60) maps back to (245, 20) in the picture. Its x is cut to 100, and mapping forward
    // again gives 100 * 2 + 10 = 210.
    const std::optional<ClampedCentre> beyond = ClampToPicture(toCanvas, {100, 50}, {500, 60});
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->picture, QPointF(100, 20));
    EXPECT_EQ(beyond->canvas, QPointF(210, 60));
    const std::optional<ClampedCentre> inside = ClampToPicture(toCanvas, {100, 50}, {50, 60});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->canvas, QPointF(50, 60));
    EXPECT_FALSE(ClampToPicture(toCanvas, {0, 0}, {50, 60}));
    // A scale of 0 cannot be inverted, so no picture point can be found.
    EXPECT_FALSE(ClampToPicture(QTransform::fromScale(0, 0), {100, 50}, {50, 60}));
}

TEST(RetouchGeometry, MagnifierShowsTheRingsSquareOfPixels)
{
    // Zoom 2, a ring of 30 units, 4 pixels a unit: 60 pixels across.
    const QRectF source = MagnifierSource({10, 20}, 30, 4, 2);
    EXPECT_EQ(source, QRectF(40, 80, 60, 60));
}

TEST(RetouchGeometry, MagnifierSitsAboveTheRingOrBesideItAtTheTopAndTheSides)
{
    const QSizeF magnifier(100, 100), ring(30, 30), picture(400, 300);
    const double top = -150;
    // Both distances are 98.33: the magnifier's size over 1.2 plus half the ring. At y -140 the
    // place above would be -238.33, past the top of -150, so the magnifier stays at the top and
    // moves sideways.
    const double beside = 100 / 1.2 + 15;
    const double above = -100 / 1.2 - 15;
    struct Case {
        const char* where;
        QPointF ring;
        QPointF expected;
    } const cases[] = {
        {"centre", {0, 0}, {0, above}},
        {"left edge", {-180, 0}, {-180 + beside, above}},
        {"right edge", {180, 0}, {180 - beside, above}},
        {"top", {0, -140}, {-beside, top}},
        {"top left", {-180, -140}, {-180 + beside, top}},
    };
    for (const Case& c : cases) {
        const QPointF got = MagnifierOffset(c.ring, magnifier, ring, picture, top);
        EXPECT_NEAR(got.x(), c.expected.x(), 1e-9) << c.where;
        EXPECT_NEAR(got.y(), c.expected.y(), 1e-9) << c.where;
    }
}

} // namespace
} // namespace Quorbel::Editor::Effects::RetouchGeometry
