/*
 * Checks the geometry behind the cut-out tool without opening its page. Strokes go into
 * CutOutStrokes through Add, and CloseOutlines then joins near ends, closes outlines, returns the
 * lines it drew and leaves the open ends and merged lengths in the object, where a later call
 * picks them up. The remaining tests call static functions of CutOutPage for the zoom, the wheel
 * and the box around the opaque pixels.
 */
#include "retouch/cutout/CutOutPage.h"
#include "retouch/cutout/CutOutStrokes.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quorbel::Editor {
namespace {

// The length is that of the painted path, given apart from the ends because a curved stroke is
// longer than the straight line between them.
struct Stroke {
    QPointF start;
    QPointF end;
    double length;
};

struct OutlineCase {
    const char* name;
    std::vector<Stroke> strokes;
    double joinDistance;
    std::vector<QLineF> lines;
    // The ends left after joining, two for each outline; a closed outline keeps its pair, a ring
    // has none.
    std::vector<QPointF> pointTouch;
    std::vector<double> lengths;
};

TEST(CutOutStrokesTest, JoinsNearEndsAndClosesOutlinesShortAgainstTheirLength)
{
    // a1 to c0 is 2, within the join distance of 3, but a0 to c1 is about 3.6. That last gap is
    // therefore closed by the length rule, 3.6 against 0.6 * 20 = 12, and not by a join.
    const QPointF a0(0, 0), a1(10, 0), c0(12, 0), c1(2, 3), b0(100, 100), b1(100, 104);
    const std::vector<OutlineCase> cases{
        {"an end near a later start is joined; the merged outline is open",
         {{{0, 0}, {100, 0}, 100}, {{105, 0}, {200, 150}, 110}},
         20,
         {{{100, 0}, {105, 0}}},
         {{0, 0}, {200, 150}},
         {210}},
        {"ends further apart than the join distance stay apart",
         {{{0, 0}, {100, 0}, 100}, {{130, 0}, {300, 150}, 110}},
         20,
         {},
         {{0, 0}, {100, 0}, {130, 0}, {300, 150}},
         {100, 110}},
        {"a stroke whose ends lie at 0.6 of its length is closed",
         {{{0, 0}, {60, 0}, 100}},
         20,
         {{{0, 0}, {60, 0}}},
         {{0, 0}, {60, 0}},
         {100}},
        {"just beyond 0.6 of its length it stays open",
         {{{0, 0}, {60, 0}, 99.9}},
         20,
         {},
         {{0, 0}, {60, 0}},
         {99.9}},
        {"a tap has no length and never closes", {{{5, 5}, {5, 5}, 0}}, 1, {}, {{5, 5}, {5, 5}}, {0}},
        // All three strokes are 10 long: the merged length must go to the
        // outline of the joined strokes, not to the stroke between them.
        {"equal lengths: the joined strokes merge, the stroke between them keeps its own",
         {{a0, a1, 10}, {b0, b1, 10}, {c0, c1, 10}},
         3,
         {{a1, c0}, {a0, c1}, {b0, b1}},
         {a0, c1, b0, b1},
         {20, 10}},
        {"a chain of three merges into one open outline",
         {{{0, 0}, {10, 0}, 10}, {{11, 0}, {20, 0}, 10}, {{21, 0}, {30, 0}, 10}},
         2,
         {{{10, 0}, {11, 0}}, {{20, 0}, {21, 0}}},
         {{0, 0}, {30, 0}},
         {30}},
        {"two strokes joined at both ends form a ring that needs no closing",
         {{{0, 0}, {100, 0}, 100}, {{101, 1}, {1, 1}, 100}},
         3,
         {{{0, 0}, {1, 1}}, {{100, 0}, {101, 1}}},
         {},
         {}},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        CutOutStrokes strokes;
        for (const Stroke& s : c.strokes)
            strokes.Add(s.start, s.end, s.length, 30);
        EXPECT_EQ(strokes.CloseOutlines(c.joinDistance), c.lines);
        EXPECT_EQ(strokes.pointTouch, c.pointTouch);
        EXPECT_EQ(strokes.pathsLenghts, c.lengths);
        EXPECT_EQ(strokes.brushSizeList.size(), c.strokes.size()) << "every stroke keeps its size";
    }
}

TEST(CutOutStrokesTest, StrokesPaintedAfterAClosingJoinTheOutlinesLeft)
{
    CutOutStrokes strokes;
    strokes.Add({0, 0}, {100, 0}, 100, 30);
    strokes.Add({102, 0}, {200, 100}, 150, 30);
    // The gap of 2 is joined, but the ends are then about 224 apart, more than 0.6 * 250 = 150, so
    // the outline stays open for the next stroke.
    ASSERT_EQ(strokes.CloseOutlines(5).size(), 1u);
    // The next stroke ends where the outline began: joined, then closed.
    strokes.Add({201, 101}, {0, 50}, 300, 30);
    // (0, 50) is too far from (0, 0) for a join at 5, yet 50 is well under 0.6 * 550, so the
    // second line comes from closing.
    const std::vector<QLineF> lines = strokes.CloseOutlines(5);
    EXPECT_EQ(lines, (std::vector<QLineF>{{{200, 100}, {201, 101}}, {{0, 0}, {0, 50}}}));
    EXPECT_EQ(strokes.pathsLenghts, std::vector<double>{550});
}

TEST(CutOutStrokesTest, TheBrushSizeIsTheUpperMedian)
{
    CutOutStrokes strokes;
    EXPECT_EQ(strokes.MedianBrushSize(), 0);
    for (const float size : {30.f, 10.f, 40.f, 20.f})
        strokes.Add({}, {}, 0, size);
    // Sorted, the sizes are 10, 20, 30, 40, and of the middle two the larger counts. Adding 5
    // makes the count odd and 20 the middle one.
    EXPECT_EQ(strokes.MedianBrushSize(), 30);
    strokes.Add({}, {}, 0, 5);
    EXPECT_EQ(strokes.MedianBrushSize(), 20);
}

TEST(CutOutViewTest, ZoomOntoThePaintedBox)
{
    // The width decides the zoom: 500 / 200 = 2.5 is less than 500 / 100 = 5, and 200 by 100 at
    // 2.5 covers 500 by 250.
    const CutOutPage::ZoomOnto z = CutOutPage::ZoomDhisSizeAndCord({300, 400}, {200, 100}, {500, 500}, 20);
    EXPECT_DOUBLE_EQ(z.zoom, 2.5);
    EXPECT_EQ(z.translate, QPointF(-725, -975));
    EXPECT_EQ(z.surface, QSizeF(500, 250));
}

TEST(CutOutViewTest, WheelStepsWithinTheirLimits)
{
    struct Case {
        const char* name;
        double zoom;
        int delta;
        double expected;
    };
    // The limits are multiples of the fit scale. 2.45 * 1.04 = 2.548 is held at 2.5, and 0.205 *
    // 0.96 = 0.1968 at 0.2.
    const double s = 0.5;
    for (const Case& c : {Case{"a notch in", s, 120, s * 1.04}, Case{"a notch out", s, -120, s * 0.96},
                          Case{"less than 50 moves nothing", s, 49, s}, Case{"-49 neither", s, -49, s},
                          Case{"stops at 2.5 x the fit", s * 2.45, 120, s * 2.5},
                          Case{"stops at 0.2 x the fit", s * 0.205, -120, s * 0.2}}) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(CutOutPage::WheelZoom(c.zoom, c.delta, s), c.expected, 1e-12);
    }
}

TEST(CutOutViewTest, TheKeptBoxIsWhatTheCutLeavesOpaque)
{
    const int w = 8, h = 6;
    std::vector<uint8_t> pixels(w * h * 4, 0);
    EXPECT_FALSE(CutOutPage::SearchCorner(pixels, w, h).has_value());
    const auto keep = [&](int x, int y, uint8_t red) {
        // Four bytes a pixel, with red at offset 2 and alpha at offset 3.
        pixels[(y * w + x) * 4 + 2] = red;
        pixels[(y * w + x) * 4 + 3] = 255;
    };
    // A black photo pixel is kept all the same: it has alpha, not red.
    keep(3, 2, 0);
    EXPECT_EQ(CutOutPage::SearchCorner(pixels, w, h), QRect(3, 2, 1, 1));
    keep(1, 4, 200);
    keep(6, 1, 10);
    // A QRect built from two points includes both, so this one is 6 wide and 4 high.
    EXPECT_EQ(CutOutPage::SearchCorner(pixels, w, h), QRect(QPoint(1, 1), QPoint(6, 4)));
}

} // namespace
} // namespace Quorbel::Editor
