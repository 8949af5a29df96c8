#include "effects-engine/src/art/Delaunay.h"

#include <gtest/gtest.h>
#if FILTERWERK_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <vector>

using Filterwerk::Triangle;
using Filterwerk::triangulate;

namespace {

using Corners = std::array<std::pair<float, float>, 3>;

Corners sorted_corners(const Triangle& t)
{
    Corners c{{{t.x1, t.y1}, {t.x2, t.y2}, {t.x3, t.y3}}};
    std::sort(c.begin(), c.end());
    return c;
}

// Independent exact arithmetic on points whose coordinates are multiples of
// 1/2 (all the degenerate sets below are).
struct Exact {
    static __int128 fix(float v) { return static_cast<__int128>(std::llround(v * 2.0f)); }
    static __int128 area2(float ax, float ay, float bx, float by, float cx, float cy)
    {
        return (fix(bx) - fix(ax)) * (fix(cy) - fix(ay)) - (fix(by) - fix(ay)) * (fix(cx) - fix(ax));
    }
    // > 0 when p lies strictly inside the circle through the counter-clockwise a, b, c.
    static __int128 in_circle(const Triangle& t, float px, float py)
    {
        const __int128 ax = fix(t.x1) - fix(px), ay = fix(t.y1) - fix(py);
        const __int128 bx = fix(t.x2) - fix(px), by = fix(t.y2) - fix(py);
        const __int128 cx = fix(t.x3) - fix(px), cy = fix(t.y3) - fix(py);
        return (ax * ax + ay * ay) * (bx * cy - by * cx) + (bx * bx + by * by) * (cx * ay - cy * ax)
             + (cx * cx + cy * cy) * (ax * by - ay * bx);
    }
};

// Checks that the face list is a valid Delaunay triangulation of the points
// plus the three enclosing vertices: every point is a corner, the faces do
// not overlap (all inner faces turn the same way and their areas add up to
// the enclosing triangle), and no vertex lies strictly inside any face's
// circumcircle.
void expect_valid(const std::vector<float>& pts, float w, float h)
{
    const std::vector<Triangle> faces = triangulate(0, 0, w, h, pts.data(), static_cast<int>(pts.size() / 2));
    std::set<std::pair<float, float>> corners;
    for (const Triangle& t : faces)
        corners.insert({{t.x1, t.y1}, {t.x2, t.y2}, {t.x3, t.y3}});
    std::set<std::pair<float, float>> vertices;
    for (size_t i = 0; i < pts.size(); i += 2) {
        vertices.insert({pts[i], pts[i + 1]});
        EXPECT_TRUE(corners.count({pts[i], pts[i + 1]})) << "point " << pts[i] << "," << pts[i + 1] << " missing";
    }
    const float big = 3.0f * std::max(std::trunc(w), std::trunc(h));
    const Triangle outer{big, 0, 0, big, -big, -big};
    vertices.insert({{big, 0}, {0, big}, {-big, -big}});
    EXPECT_EQ(corners.size(), vertices.size()) << "a face corner that is no vertex";

    const __int128 enclosing = Exact::area2(outer.x1, outer.y1, outer.x2, outer.y2, outer.x3, outer.y3);
    __int128 sum = 0;
    int reversed = 0;
    for (const Triangle& t : faces) {
        const __int128 a = Exact::area2(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3);
        ASSERT_NE(a, 0) << "degenerate face at " << t.x1 << "," << t.y1;
        if ((a > 0) != (enclosing > 0)) {
            ++reversed; // the outer face
            continue;
        }
        sum += a;
        for (const auto& v : vertices) {
            const __int128 c = Exact::in_circle(t, v.first, v.second);
            ASSERT_FALSE(enclosing > 0 ? c > 0 : c < 0)
                << "vertex " << v.first << "," << v.second << " inside the circle of the face at " << t.x1 << ","
                << t.y1 << " " << t.x2 << "," << t.y2 << " " << t.x3 << "," << t.y3;
        }
    }
    EXPECT_EQ(reversed, 1);
    EXPECT_TRUE(sum == enclosing) << "faces overlap or leave gaps";
}

} // namespace

#if FILTERWERK_HAVE_OPENCV
TEST(Delaunay, MatchesOpenCvOnRandomRealPoints)
{
    struct Case {
        unsigned seed;
        int count;
        int width, height;
    };
    auto inside = [](float x, float y, int w, int h) { return x >= 0 && y >= 0 && x < float(w) && y < float(h); };
    for (const Case& c : {Case{1, 50, 64, 48}, Case{2, 2000, 640, 480}, Case{3, 5000, 1920, 1080}, Case{4, 300, 37, 211}}) {
        std::mt19937 rng(c.seed);
        std::uniform_real_distribution<float> ux(0.0f, static_cast<float>(c.width));
        std::uniform_real_distribution<float> uy(0.0f, static_cast<float>(c.height));
        std::vector<float> pts;
        std::vector<cv::Point2f> cvPts;
        for (int i = 0; i < c.count; ++i) {
            float x = ux(rng), y = uy(rng);
            x = std::min(x, std::nextafter(static_cast<float>(c.width), 0.0f));
            y = std::min(y, std::nextafter(static_cast<float>(c.height), 0.0f));
            pts.push_back(x);
            pts.push_back(y);
            cvPts.emplace_back(x, y);
        }
        cv::Subdiv2D subdiv(cv::Rect(0, 0, c.width, c.height));
        subdiv.insert(cvPts);
        std::vector<cv::Vec6f> expected;
        subdiv.getTriangleList(expected);
        std::multiset<Corners> want, got;
        for (const cv::Vec6f& v : expected)
            want.insert(sorted_corners(Triangle{v[0], v[1], v[2], v[3], v[4], v[5]}));
        for (const Triangle& t : triangulate(0, 0, float(c.width), float(c.height), pts.data(), c.count)) {
            if (inside(t.x1, t.y1, c.width, c.height) && inside(t.x2, t.y2, c.width, c.height)
                && inside(t.x3, t.y3, c.width, c.height))
                got.insert(sorted_corners(t));
        }
        EXPECT_GT(want.size(), size_t(c.count)) << "seed " << c.seed;
        EXPECT_TRUE(want == got) << "seed " << c.seed << ": " << want.size() << " vs " << got.size() << " triangles";
    }
}

#endif

TEST(Delaunay, DegenerateSetsStayValid)
{
    struct Case {
        const char* name;
        float w, h;
        std::vector<float> pts;
    };
    std::vector<Case> cases;
    {   // points on one image row, the middle ones inserted last
        Case c{"row", 40, 10, {}};
        for (int x : {2, 38, 20, 11, 29, 5, 35, 14, 26, 8})
            c.pts.insert(c.pts.end(), {float(x), 5.0f});
        cases.push_back(c);
    }
    {   // a diagonal and a column
        Case c{"diagonal and column", 32, 32, {}};
        for (int i = 1; i < 31; i += 3)
            c.pts.insert(c.pts.end(), {float(i), float(i), 16.0f, float(i)});
        cases.push_back(c);
    }
    {   // every point three times, and a set repeated
        Case c{"duplicates", 20, 20, {}};
        for (int i = 0; i < 3; ++i)
            for (float p : {3.0f, 4.0f, 15.5f, 2.0f, 9.0f, 17.0f, 3.0f, 4.0f})
                c.pts.push_back(p);
        std::vector<float> again = c.pts;
        c.pts.insert(c.pts.end(), again.begin(), again.end());
        cases.push_back(c);
    }
    {   // twelve points on one circle (radius 5 around 50, 50) plus the centre
        Case c{"cocircular", 100, 100, {}};
        for (auto [dx, dy] : {std::pair{5, 0}, {4, 3}, {3, 4}, {0, 5}, {-3, 4}, {-4, 3}, {-5, 0}, {-4, -3}, {-3, -4},
                              {0, -5}, {3, -4}, {4, -3}})
            c.pts.insert(c.pts.end(), {50.0f + dx, 50.0f + dy});
        c.pts.insert(c.pts.end(), {50.0f, 50.0f});
        cases.push_back(c);
    }
    {   // an integer grid in raster order, as the low-poly effect feeds it
        Case c{"grid", 40, 30, {}};
        for (int y = 1; y < 29; y += 2)
            for (int x = 1; x < 39; ++x)
                c.pts.insert(c.pts.end(), {float(x), float(y)});
        cases.push_back(c);
    }
    {   // a half-pixel grid at a large offset, where the lifted terms need more than 53 bits
        Case c{"offset half grid", 8000, 8000, {}};
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                c.pts.insert(c.pts.end(), {7000.5f + x * 0.5f, 7000.0f + y * 0.5f});
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_valid(c.pts, c.w, c.h);
    }
}

TEST(Delaunay, EmptyAndRepeatedInput)
{
    // No points: the inside and the outside of the enclosing triangle, whose
    // size comes from the truncated larger side (3 x 10, not 3 x 10.7).
    const std::vector<Triangle> none = triangulate(0, 0, 10.7f, 4.0f, nullptr, 0);
    ASSERT_EQ(none.size(), 2u);
    for (const Triangle& t : none)
        EXPECT_EQ(sorted_corners(t), (Corners{{{-30.0f, -30.0f}, {0.0f, 30.0f}, {30.0f, 0.0f}}}));

    const float one[] = {4.0f, 2.0f};
    const float twice[] = {4.0f, 2.0f, 4.0f, 2.0f};
    EXPECT_EQ(triangulate(0, 0, 10, 4, one, 1).size(), triangulate(0, 0, 10, 4, twice, 2).size());
}

TEST(Delaunay, PointOnTheRightBoundIsReportedAndInserted)
{
    const float pts[] = {2.0f, 2.0f, 10.0f, 2.0f};
    testing::internal::CaptureStderr();
    const std::vector<Triangle> faces = triangulate(0, 0, 10, 4, pts, 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error: Out of range in function:  in file: "), std::string::npos) << err;
    EXPECT_NE(err.find(" at line: 272"), std::string::npos) << err;
    const bool found = std::any_of(faces.begin(), faces.end(), [](const Triangle& t) {
        return (t.x1 == 10.0f && t.y1 == 2.0f) || (t.x2 == 10.0f && t.y2 == 2.0f) || (t.x3 == 10.0f && t.y3 == 2.0f);
    });
    EXPECT_TRUE(found);
}

TEST(Delaunay, PredicatesAreExactNearDegeneracy)
{
    // The 72 integer points on the circle of radius^2 = 5^17 around (2^22, 2^22)
    // are cocircular; with the fourth point nudged by at most one unit the true
    // answer is 0 or tiny next to terms of 2^86, where a plain double sum
    // rounds to the wrong sign hundreds of times in this sample. The filtered
    // predicates must agree with exact integer arithmetic every time.
    long long r2 = 1;
    for (int i = 0; i < 17; ++i)
        r2 *= 5;
    const long long r = static_cast<long long>(std::sqrt(static_cast<double>(r2)));
    std::vector<std::pair<float, float>> circle;
    const float c = float(1 << 22);
    for (long long x = -r; x <= r; ++x) {
        const long long y = std::llround(std::sqrt(static_cast<double>(r2 - x * x)));
        if (y * y == r2 - x * x) {
            circle.push_back({c + float(x), c + float(y)});
            if (y != 0)
                circle.push_back({c + float(x), c - float(y)});
        }
    }
    ASSERT_EQ(circle.size(), 72u);
    std::mt19937 rng(7);
    std::uniform_int_distribution<size_t> pick(0, circle.size() - 1);
    std::uniform_int_distribution<int> nudge(-1, 1);
    int ties = 0;
    for (int i = 0; i < 20000; ++i) {
        const auto a = circle[pick(rng)], b = circle[pick(rng)], d = circle[pick(rng)], p = circle[pick(rng)];
        const Triangle t{a.first, a.second, b.first, b.second, d.first, d.second};
        const float px = p.first + float(nudge(rng)), py = p.second + float(nudge(rng));
        const __int128 e = Exact::in_circle(t, px, py);
        ties += e == 0;
        ASSERT_EQ(Filterwerk::DelaunayPredicates::in_circle(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, px, py),
                  (e > 0) - (e < 0));
        // a point on (or one unit off) the long chord through a and b
        const float k = float(nudge(rng) + 3);
        const float qx = a.first + k * (b.first - a.first) + float(nudge(rng));
        const float qy = a.second + k * (b.second - a.second);
        const __int128 o = Exact::area2(a.first, a.second, b.first, b.second, qx, qy);
        ASSERT_EQ(Filterwerk::DelaunayPredicates::orientation(a.first, a.second, b.first, b.second, qx, qy),
                  (o > 0) - (o < 0));
    }
    EXPECT_GT(ties, 1000);
}
