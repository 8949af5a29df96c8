#include "platform/ui/PathMarkup.h"

#include <QLineF>

#include <gtest/gtest.h>

#include <functional>

namespace Quorbel::Platform {
namespace {

// The elements of a path as text, rounded to 1/1000, so a mismatch shows
// where the two paths part.
std::string Describe(const QPainterPath& path)
{
    std::string text = path.fillRule() == Qt::WindingFill ? "nonzero" : "evenodd";
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        const char* kind = e.isMoveTo() ? " M" : e.isLineTo() ? " L" : e.isCurveTo() ? " C" : ",";
        text += kind + QStringLiteral("%1,%2").arg(std::round(e.x * 1000) / 1000).arg(std::round(e.y * 1000) / 1000).toStdString();
    }
    return text;
}

TEST(PathMarkup, CommandsAbsoluteAndRelativeGiveTheExpectedPaths)
{
    struct Case {
        const char* markup;
        std::function<void(QPainterPath&)> expected;
    };
    const Case cases[] = {
        {"M 1,2 L 3,4", [](QPainterPath& p) { p.moveTo(1, 2); p.lineTo(3, 4); }},
        {"M1 2 3 4 5 6", [](QPainterPath& p) { p.moveTo(1, 2); p.lineTo(3, 4); p.lineTo(5, 6); }},
        {"m 1,1 2,0 0,2", [](QPainterPath& p) { p.moveTo(1, 1); p.lineTo(3, 1); p.lineTo(3, 3); }},
        {"M0,0 H10 V5 h-3 v-1", [](QPainterPath& p) {
             p.moveTo(0, 0); p.lineTo(10, 0); p.lineTo(10, 5); p.lineTo(7, 5); p.lineTo(7, 4); }},
        {"M-1.5e1,.5-2-.25", [](QPainterPath& p) { p.moveTo(-15, 0.5); p.lineTo(-2, -0.25); }},
        {"F1 M0,0 L4,0 L4,4 Z", [](QPainterPath& p) {
             p.setFillRule(Qt::WindingFill); p.moveTo(0, 0); p.lineTo(4, 0); p.lineTo(4, 4); p.closeSubpath(); }},
        {"F0 M0,0 L1,1", [](QPainterPath& p) { p.moveTo(0, 0); p.lineTo(1, 1); }},
        // After a close, relative commands start from the subpath's start.
        {"M5,5 l2,0 z l0,3", [](QPainterPath& p) {
             p.moveTo(5, 5); p.lineTo(7, 5); p.closeSubpath(); p.lineTo(5, 8); }},
        {"M0,0 C1,2 3,4 5,6 c1,0 1,1 2,2", [](QPainterPath& p) {
             p.moveTo(0, 0); p.cubicTo(1, 2, 3, 4, 5, 6); p.cubicTo(6, 6, 6, 7, 7, 8); }},
        // S reflects the last control point of a C or S, and is plain after a line.
        {"M0,0 C0,1 2,1 2,0 S4,-1 4,0 s2,1 2,0", [](QPainterPath& p) {
             p.moveTo(0, 0); p.cubicTo(0, 1, 2, 1, 2, 0); p.cubicTo(2, -1, 4, -1, 4, 0); p.cubicTo(4, 1, 6, 1, 6, 0); }},
        {"M0,0 L1,0 S2,1 3,0", [](QPainterPath& p) { p.moveTo(0, 0); p.lineTo(1, 0); p.cubicTo(1, 0, 2, 1, 3, 0); }},
        {"M0,0 Q1,1 2,0 T4,0 t2,0", [](QPainterPath& p) {
             p.moveTo(0, 0); p.quadTo(1, 1, 2, 0); p.quadTo(3, -1, 4, 0); p.quadTo(5, 1, 6, 0); }},
        {"M0,0 q1,1 2,0", [](QPainterPath& p) { p.moveTo(0, 0); p.quadTo(1, 1, 2, 0); }},
        // A zero radius draws a line; an arc to its own start draws nothing.
        {"M0,0 A0,5 0 0 1 10,0 A5,5 0 1 1 10,0", [](QPainterPath& p) { p.moveTo(0, 0); p.lineTo(10, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        QPainterPath expected;
        expected.setFillRule(Qt::OddEvenFill);
        c.expected(expected);
        EXPECT_EQ(Describe(PathMarkup::Parse(c.markup)), Describe(expected));
    }
}

TEST(PathMarkup, ArcsFollowTheirEllipse)
{
    struct Case {
        const char* markup;
        QPointF centre;
        QPointF radii;
        QRectF bounds;
    };
    const Case cases[] = {
        // Clockwise on screen (sweep 1) from left to right passes over the top.
        {"M0,0 A10,10 0 0 1 20,0", {10, 0}, {10, 10}, {0, -10, 20, 10}},
        {"M0,0 A10,10 0 0 0 20,0", {10, 0}, {10, 10}, {0, 0, 20, 10}},
        // Relative end point; radii too small grow to fit exactly.
        {"M0,0 a1,1 0 0 1 20,0", {10, 0}, {10, 10}, {0, -10, 20, 10}},
        // Large arc: three quarters of the circle around (0,10).
        {"M0,0 A10,10 0 1 0 10,10", {0, 10}, {10, 10}, {-10, 0, 20, 20}},
        // An ellipse turned by 90 degrees is tall, not wide.
        {"M0,0 A20,10 90 0 1 0,40", {0, 20}, {10, 20}, {0, 0, 10, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        const auto path = PathMarkup::Parse(c.markup);
        const QRectF bounds = path.boundingRect();
        EXPECT_NEAR(bounds.left(), c.bounds.left(), 0.05);
        EXPECT_NEAR(bounds.top(), c.bounds.top(), 0.05);
        EXPECT_NEAR(bounds.right(), c.bounds.right(), 0.05);
        EXPECT_NEAR(bounds.bottom(), c.bounds.bottom(), 0.05);
        for (double t = 0; t <= 1.0; t += 0.05) {
            const QPointF p = path.pointAtPercent(t) - c.centre;
            const double onEllipse = std::pow(p.x() / c.radii.x(), 2) + std::pow(p.y() / c.radii.y(), 2);
            EXPECT_NEAR(onEllipse, 1.0, 0.01) << "at " << t;
        }
    }
}

TEST(PathMarkup, MalformedMarkupIsRefused)
{
    for (const char* markup : {"L1,1", "10,10", "M1", "M1,2 L3", "M0,0 X1,1", "M0,0 Z 1,1", "M0,0 A1,1 0 2 0 3,3",
                               "F2 M0,0", "M0,0 L1e999,0", "M0,0 L-,1", "M0,0 L.,1"}) {
        SCOPED_TRACE(markup);
        EXPECT_THROW(PathMarkup::Parse(markup), PathMarkupError);
    }
    EXPECT_TRUE(PathMarkup::Parse("  ").isEmpty());
}

} // namespace
} // namespace Quorbel::Platform
