/*
 * Checks SVG path data at three depths: the tokens from ReadData, the segments that Segments
 * resolves to absolute end points, and the QPainterPath from ToPainterPath. The expected values
 * are written out here, with no second renderer to compare against. The last two tests read under
 * a decimal comma, first as Qt's default locale and then as the C locale, because a number
 * conversion may consult either.
 */
#include "resources/StringIterator.h"
#include "resources/SvgElement.h"
#include "resources/SvgPathGeometry.h"
#include "core/tests/support/DecimalCommaLocale.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace Quorbel::Svg {
namespace {

using Tokens = std::vector<PathCommandTokens>;

TEST(SvgPathData, TokensFollowTheSvgNumberGrammar)
{
    // A number ends where the next character cannot continue it, so 10-5 gives 10 and -5, and .5.5
    // gives 0.5 twice. Arc flags are single digits: 1110 10 reads as flags 1 and 1, then 10 and
    // 10. Tokens keep relative letters and offsets as written.
    const struct {
        const char16_t* data;
        Tokens expected;
    } cases[] = {
        {u"M10-5", {{u'M', {10, -5}}}},
        {u"M1e-3 2", {{u'M', {0.001f, 2}}}},
        {u"M.5.5", {{u'M', {0.5f, 0.5f}}}},
        {u"M10,20L30-40z", {{u'M', {10, 20}}, {u'L', {30, -40}}, {u'z', {}}}},
        {u"m 0 0\tl\n10 10", {{u'm', {0, 0}}, {u'l', {10, 10}}}},
        {u"M1 2 Q3 4 5 6 T7 8", {{u'M', {1, 2}}, {u'Q', {3, 4, 5, 6}}, {u'T', {7, 8}}}},
        {u"M0 0 a25,25 -30 0,1 50,-25 A1 1 0 1110 10", {{u'M', {0, 0}}, {u'a', {25, 25, -30, 0, 1, 50, -25}}, {u'A', {1, 1, 0, 1, 1, 10, 10}}}},
        {u"M1.5E+2-2.e1", {{u'M', {150, -20}}}},
        {u"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringIterator::ReadData(c.data), c.expected) << QString::fromUtf16(c.data).toStdString();
}

TEST(SvgPathData, DataThatBreaksTheGrammarIsRefused)
{
    // Among the refusals are a path that does not begin with a move, doubled or trailing commas,
    // too few numbers for a command, a number after Z and an arc flag of 2.
    for (const char16_t* data : {u"5 M1 2", u"M--5", u"M1 2 B3 4", u"M1e 2", u"M . 2", u"M1,,2", u"M1 2,", u"L1 2",
                                 u"M1 2 L3", u"M1 2 C1 2 3 4 5", u"M1 2 Z 3", u"M0 0 A1 1 0 2 0 5 5"}) {
        EXPECT_THROW(SvgPathGeometry::Segments(data), SvgFormatError) << QString::fromUtf16(data).toStdString();
    }
}

TEST(SvgPathData, ImplicitRepeatsRelativeCommandsAndCloseMoveTheCurrentPoint)
{
    // m5 5 10 0 moves to (5, 5) and then draws a relative line to (15, 5). The z returns to (5,
    // 5), and since l follows it directly, a move to that point is expected although the data has
    // none.
    const std::vector<PathSegment> segments = SvgPathGeometry::Segments(u"m5 5 10 0 h5 v5 H0 z l1 1 M0 0 20 0 40 0");
    const std::vector<std::pair<PathSegment::Kind, QPointF>> expected = {
        {PathSegment::Move, {5, 5}},   {PathSegment::Line, {15, 5}}, {PathSegment::Line, {20, 5}},
        {PathSegment::Line, {20, 10}}, {PathSegment::Line, {0, 10}}, {PathSegment::Close, {5, 5}},
        {PathSegment::Move, {5, 5}},   {PathSegment::Line, {6, 6}},  {PathSegment::Move, {0, 0}},
        {PathSegment::Line, {20, 0}},  {PathSegment::Line, {40, 0}},
    };
    // Fatal, since the loop indexes segments by the length of expected.
    ASSERT_EQ(segments.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(segments[i].kind, expected[i].first) << i;
        EXPECT_EQ(segments[i].end, expected[i].second) << i;
    }
}

// Quadratic curves, their smooth continuations and arcs are drawn, on the
// points SVG puts them.
TEST(SvgPathData, CurvesAndArcsPassThroughTheirSvgPoints)
{
    // A quadratic from (0,0) over (50,100) to (100,0) peaks at (50, 50); the
    // smooth one after it mirrors the control point to (150,-100).
    const QPainterPath q = SvgPathGeometry::ToPainterPath(u"M0 0 Q50 100 100 0 T200 0");
    // The two curves are equally long, so a quarter of the path's length is the middle of the
    // first.
    EXPECT_NEAR(q.pointAtPercent(0.25).y(), 50, 0.5);
    EXPECT_NEAR(q.boundingRect().top(), -50, 0.5);
    EXPECT_NEAR(q.boundingRect().bottom(), 50, 0.5);

    // Half circles of radius 50 about (50,0): the sweep flag picks the side.
    const QPainterPath down = SvgPathGeometry::ToPainterPath(u"M0 0 A50 50 0 0 0 100 0");
    const QPainterPath up = SvgPathGeometry::ToPainterPath(u"M0 0 a50 50 0 0 1 100 0");
    EXPECT_NEAR(down.boundingRect().bottom(), 50, 0.2);
    EXPECT_NEAR(up.boundingRect().top(), -50, 0.2);
    for (const qreal t : {0.1, 0.3, 0.5, 0.7, 0.9})
        EXPECT_NEAR(QLineF(down.pointAtPercent(t), QPointF(50, 0)).length(), 50, 0.1) << t;
    // Too small radii grow until the arc reaches its end point.
    EXPECT_NEAR(SvgPathGeometry::ToPainterPath(u"M0 0 A1 1 0 0 1 100 0").currentPosition().x(), 100, 1e-6);
    // The chord is 100 long, so the radius of 1 grows to 50.
    EXPECT_NEAR(SvgPathGeometry::ToPainterPath(u"M0 0 A1 1 0 0 1 100 0").boundingRect().top(), -50, 0.2);
}

TEST(SvgPathData, ReadsTheSameUnderADecimalCommaLanguage)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const Tokens tokens = StringIterator::ReadData(u"M0.5,1.25");
    QLocale::setDefault(previous);
    EXPECT_EQ(tokens, (Tokens{{u'M', {0.5f, 1.25f}}}));
}

TEST(SvgPathData, ReadsTheSameUnderADecimalCommaCLocale)
{
    const Quorbel::Testing::DecimalCommaLocale comma;
    if (!comma.IsActive())
        GTEST_SKIP() << "the locale " << Quorbel::Testing::DecimalCommaLocale::Name << " is not installed (scripts/deps.sh makes it)";
    EXPECT_EQ(StringIterator::ReadData(u"M0.5,1.25 L1e-1 2.75"), (Tokens{{u'M', {0.5f, 1.25f}}, {u'L', {0.1f, 2.75f}}}));
    // 10.25 is exact in binary, so equality holds; a conversion that stopped at the point would
    // give 10.
    EXPECT_EQ(SvgPathGeometry::ToPainterPath(u"M0.5 0.5 L10.25 0.5").boundingRect().right(), 10.25);
}

} // namespace
} // namespace Quorbel::Svg
