/*
 * Checks the projective maths of Transforation3D against answers worked out elsewhere. Random
 * quads go through CheckConvexity first, and those that pass are given to GetMarix, whose matrix
 * must carry the rectangle's corners onto the quad and agree with QTransform::quadToQuad at inner
 * points. The remaining tests use fixed figures whose results can be worked by hand, including
 * corners that admit no projective map.
 */
#include "editor/sprites/Transforation3D.h"

#include <QPolygonF>
#include <QTransform>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace Quorbel::Editor {
namespace {

using Platform::Matrix3D;

// Compares the axes separately, so tolerance bounds x and y on their own, not the distance between
// the points.
void ExpectNear(QPointF actual, QPointF expected, double tolerance)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

// A convex four-sided figure listed clockwise on screen: one point in each
// quadrant around a centre, at random radii.
std::array<QPointF, 4> RandomConvexQuad(std::mt19937& random)
{
    std::uniform_real_distribution<double> radius(20, 400);
    // Times 45 this turns a corner by at most 27 degrees, so it keeps to its own quadrant and the
    // clockwise order holds. The radii are independent: a corner at 20 between neighbours at 400
    // is pushed in, which is why the caller still asks CheckConvexity.
    std::uniform_real_distribution<double> jitter(-0.6, 0.6);
    std::uniform_real_distribution<double> centre(-500, 500);
    const QPointF c(centre(random), centre(random));
    std::array<QPointF, 4> quad;
    for (int i = 0; i < 4; ++i) {
        // Top-left, top-right, bottom-right, bottom-left with y downwards.
        const double angle = (-135 + 90 * i + jitter(random) * 45) * std::numbers::pi / 180;
        const double r = radius(random);
        quad[i] = c + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return quad;
}

TEST(Transforation3D, GetMarixCarriesTheRectangleOntoRandomConvexQuads)
{
    // A fixed seed repeats the run, so the traced n leads back to the failing quad.
    std::mt19937 random(20261228);
    std::uniform_real_distribution<double> side(1, 3000);
    int checked = 0;
    for (int n = 0; n < 500; ++n) {
        const auto q = RandomConvexQuad(random);
        if (!Transforation3D::CheckConvexity(q))
            continue;
        ++checked;
        const double w = side(random);
        const double h = side(random);
        SCOPED_TRACE(n);
        const Matrix3D m = Transforation3D::GetMarix(w, h, q[0], q[1], q[2], q[3]);
        // Same order as q, so index i pairs a rectangle corner with its target.
        const std::array<QPointF, 4> corners{QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)};
        for (int i = 0; i < 4; ++i)
            ExpectNear(Transforation3D::TransformPoint(corners[i], m), q[i], 1e-6);

        // The same map as Qt's own quad-to-quad solution, point for point.
        QTransform reference;
        ASSERT_TRUE(QTransform::quadToQuad(QPolygonF({corners[0], corners[1], corners[2], corners[3]}),
                                           QPolygonF({q[0], q[1], q[2], q[3]}), reference));
        const QTransform ours = m.ToTransform();
        for (const QPointF inside : {QPointF(w / 2, h / 2), QPointF(w / 3, h / 5), QPointF(w * 0.9, h * 0.2)})
            ExpectNear(ours.map(inside), reference.map(inside), 1e-6);
        ExpectNear(Transforation3D::TransformPoint({w / 3, h / 5}, m), reference.map(QPointF(w / 3, h / 5)), 1e-6);
    }
    // Guards the loop itself: if CheckConvexity refused nearly everything, the checks above would
    // pass without having run.
    EXPECT_GT(checked, 400);
}

TEST(Transforation3D, GetMarixOfTheRectangleItselfAndOfDegenerateCorners)
{
    const Matrix3D same = Transforation3D::GetMarix(200, 100, {0, 0}, {200, 0}, {200, 100}, {0, 100});
    EXPECT_EQ(same, Matrix3D::Identity());

    // Moving only the bottom-right corner by (+W/2, +H/2) is a true perspective.
    const Matrix3D perspective = Transforation3D::GetMarix(200, 100, {0, 0}, {200, 0}, {300, 150}, {0, 100});
    // An affine map that fixes the other three corners must leave the fourth at (200, 100).
    // Reaching (300, 150) takes a divisor that varies with x and y, hence both terms.
    EXPECT_NE(perspective.M14, 0);
    EXPECT_NE(perspective.M24, 0);
    ExpectNear(Transforation3D::TransformPoint({200, 100}, perspective), {300, 150}, 1e-9);

    // tb, tc and td on one line: no projective map; the translation by ta.
    Matrix3D translation;
    translation.OffsetX = 7;
    translation.OffsetY = -3;
    EXPECT_EQ(Transforation3D::GetMarix(200, 100, {7, -3}, {10, 10}, {20, 20}, {30, 30}), translation);
}

TEST(Transforation3D, ConvexityOfCommonFigures)
{
    struct Case {
        const char* name;
        std::vector<QPointF> points;
        bool convex;
    };
    // Turns of both signs make a figure non-convex; zero turns don't count against it. The dart's
    // cross products are 30, -40, 30 and 100, so it fails.
    const Case cases[] = {
        {"square clockwise", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
        {"square counter-clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true},
        {"trapezoid", {{3, 0}, {7, 0}, {10, 10}, {0, 10}}, true},
        {"bow-tie", {{0, 0}, {10, 0}, {0, 10}, {10, 10}}, false},
        {"dart (one corner pushed in)", {{0, 0}, {10, 0}, {3, 3}, {0, 10}}, false},
        {"four points on one line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, true},
        {"three corners on a line, the rest convex", {{0, 0}, {5, 0}, {10, 0}, {5, 10}}, true},
        {"empty", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Transforation3D::CheckConvexity(c.points), c.convex);
    }
}

TEST(Transforation3D, CrossProductAndAngle)
{
    // The middle argument is the vertex: (1, 0) × (0, 1) gives 1, and swapping the arms flips the
    // sign.
    EXPECT_EQ(Transforation3D::CrossProductLength({1, 0}, {0, 0}, {0, 1}), 1);
    EXPECT_EQ(Transforation3D::CrossProductLength({0, 1}, {0, 0}, {1, 0}), -1);
    EXPECT_EQ(Transforation3D::CrossProductLength({0, 0}, {1, 2}, {2, 4}), 0);

    // Degrees from the first point to the second with y downwards, so straight down is 90 and up
    // to the right is negative.
    EXPECT_DOUBLE_EQ(Transforation3D::GetAngle({0, 0}, {0, 10}), 90);
    EXPECT_DOUBLE_EQ(Transforation3D::GetAngle({10, 10}, {0, 10}), 180);
    EXPECT_DOUBLE_EQ(Transforation3D::GetAngle({0, 0}, {10, -10}), -45);
}

} // namespace
} // namespace Quorbel::Editor
