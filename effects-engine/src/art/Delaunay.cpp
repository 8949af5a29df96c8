#include "Delaunay.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace Filterwerk {

namespace {

// ---------------------------------------------------------------------------
// Exact predicates.
//
// The triangulation is only valid when every orientation and in-circle test
// answers consistently; plain double arithmetic does not for collinear,
// cocircular or grid point sets once the enclosing vertices make the lifted
// terms exceed 53 bits. Each test is first evaluated in double with a proven
// error bound; only when the result lies inside that bound is it evaluated
// again exactly on a fixed-point grid common to the points involved.
// ---------------------------------------------------------------------------

// A signed 256-bit integer in two's complement, just enough for the exact
// in-circle sum of three 250-bit products.
struct Int256 {
    uint64_t limb[4] = {0, 0, 0, 0};

    static Int256 product(__int128 a, __int128 b)
    {
        const bool negative = (a < 0) != (b < 0);
        const unsigned __int128 ua = a < 0 ? -static_cast<unsigned __int128>(a) : static_cast<unsigned __int128>(a);
        const unsigned __int128 ub = b < 0 ? -static_cast<unsigned __int128>(b) : static_cast<unsigned __int128>(b);
        const uint64_t a0 = static_cast<uint64_t>(ua), a1 = static_cast<uint64_t>(ua >> 64);
        const uint64_t b0 = static_cast<uint64_t>(ub), b1 = static_cast<uint64_t>(ub >> 64);
        const unsigned __int128 p00 = static_cast<unsigned __int128>(a0) * b0;
        const unsigned __int128 p01 = static_cast<unsigned __int128>(a0) * b1;
        const unsigned __int128 p10 = static_cast<unsigned __int128>(a1) * b0;
        const unsigned __int128 p11 = static_cast<unsigned __int128>(a1) * b1;
        Int256 r;
        r.limb[0] = static_cast<uint64_t>(p00);
        unsigned __int128 mid = (p00 >> 64) + static_cast<uint64_t>(p01) + static_cast<uint64_t>(p10);
        r.limb[1] = static_cast<uint64_t>(mid);
        unsigned __int128 high = (mid >> 64) + (p01 >> 64) + (p10 >> 64) + static_cast<uint64_t>(p11);
        r.limb[2] = static_cast<uint64_t>(high);
        r.limb[3] = static_cast<uint64_t>(high >> 64) + static_cast<uint64_t>(p11 >> 64);
        if (negative)
            r.negate();
        return r;
    }

    void negate()
    {
        uint64_t carry = 1;
        for (uint64_t& l : limb) {
            l = ~l + carry;
            carry = (carry != 0 && l == 0) ? 1 : 0;
        }
    }

    Int256& operator+=(const Int256& o)
    {
        uint64_t carry = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned __int128 s = static_cast<unsigned __int128>(limb[i]) + o.limb[i] + carry;
            limb[i] = static_cast<uint64_t>(s);
            carry = static_cast<uint64_t>(s >> 64);
        }
        return *this;
    }

    int sign() const
    {
        if ((limb[3] >> 63) != 0)
            return -1;
        return (limb[0] | limb[1] | limb[2] | limb[3]) != 0 ? 1 : 0;
    }
};

// Converts up to eight float coordinates to integers on one common grid
// 2^-s, so that differences, products and sums are exact. Fails when the
// values span more than 61 bits (only possible for points far outside any
// image, or denormal coordinates next to large ones).
bool to_common_grid(const float* in, int n, int64_t* out)
{
    int scale = -1000;
    for (int i = 0; i < n; ++i) {
        if (in[i] == 0.0f)
            continue;
        int e = 0;
        std::frexp(in[i], &e);
        scale = std::max(scale, 24 - e);
    }
    if (scale == -1000)
        scale = 0;
    for (int i = 0; i < n; ++i) {
        const double v = std::ldexp(static_cast<double>(in[i]), scale);
        if (!(std::fabs(v) < 0x1p61))
            return false;
        out[i] = static_cast<int64_t>(v);
    }
    return true;
}

int sign_of(double v)
{
    return (v > 0.0) - (v < 0.0);
}

} // namespace

namespace DelaunayPredicates {

int orientation(float ax, float ay, float bx, float by, float cx, float cy)
{
    const double left = (static_cast<double>(bx) - ax) * (static_cast<double>(cy) - ay);
    const double right = (static_cast<double>(by) - ay) * (static_cast<double>(cx) - ax);
    const double det = left - right;
    const double bound = 3.3306690738754716e-16 * (std::fabs(left) + std::fabs(right));
    if (det > bound || -det > bound)
        return sign_of(det);
    const float in[6] = {ax, ay, bx, by, cx, cy};
    int64_t v[6];
    if (!to_common_grid(in, 6, v))
        return sign_of(det);
    const __int128 l = static_cast<__int128>(v[2] - v[0]) * (v[5] - v[1]);
    const __int128 r = static_cast<__int128>(v[3] - v[1]) * (v[4] - v[0]);
    return (l > r) - (l < r);
}

int in_circle(float ax, float ay, float bx, float by, float cx, float cy, float px, float py)
{
    const double adx = static_cast<double>(ax) - px, ady = static_cast<double>(ay) - py;
    const double bdx = static_cast<double>(bx) - px, bdy = static_cast<double>(by) - py;
    const double cdx = static_cast<double>(cx) - px, cdy = static_cast<double>(cy) - py;
    const double bc = bdx * cdy - bdy * cdx;
    const double ca = cdx * ady - cdy * adx;
    const double ab = adx * bdy - ady * bdx;
    const double alift = adx * adx + ady * ady;
    const double blift = bdx * bdx + bdy * bdy;
    const double clift = cdx * cdx + cdy * cdy;
    const double det = alift * bc + blift * ca + clift * ab;
    const double permanent = (std::fabs(bdx * cdy) + std::fabs(bdy * cdx)) * alift
                           + (std::fabs(cdx * ady) + std::fabs(cdy * adx)) * blift
                           + (std::fabs(adx * bdy) + std::fabs(ady * bdx)) * clift;
    const double bound = 1.1102230246251577e-15 * permanent;
    if (det > bound || -det > bound)
        return sign_of(det);
    const float in[8] = {ax, ay, bx, by, cx, cy, px, py};
    int64_t v[8];
    if (!to_common_grid(in, 8, v))
        return sign_of(det);
    const int64_t x[3] = {v[0] - v[6], v[2] - v[6], v[4] - v[6]};
    const int64_t y[3] = {v[1] - v[7], v[3] - v[7], v[5] - v[7]};
    Int256 sum;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        const __int128 lift = static_cast<__int128>(x[i]) * x[i] + static_cast<__int128>(y[i]) * y[i];
        const __int128 cross = static_cast<__int128>(x[j]) * y[k] - static_cast<__int128>(y[j]) * x[k];
        sum += Int256::product(lift, cross);
    }
    return sum.sign();
}

} // namespace DelaunayPredicates

namespace {

using DelaunayPredicates::in_circle;
using DelaunayPredicates::orientation;

struct Vertex {
    int32_t first_edge = 0;
    int32_t type = -1;
    float x = 0.0f;
    float y = 0.0f;
};

struct QuadEdge {
    int32_t next[4] = {0, 0, 0, 0};
    int32_t pt[4] = {0, 0, 0, 0};
};

enum Location { LocError = -2, LocInside = 0, LocVertex = 1, LocOnEdge = 2 };

// Navigation codes: low nibble the rotation applied before taking `next`,
// high nibble the rotation applied after.
constexpr int NextAroundOrg = 0x00;
constexpr int PrevAroundOrg = 0x11;
constexpr int NextAroundLeft = 0x13;
constexpr int PrevAroundLeft = 0x20;
constexpr int PrevAroundDst = 0x33;

constexpr float FloatEpsilon = 1.1920928955078125e-7f;

void report_error(const char* message, int line)
{
    std::cerr << "Error: " << message << " in function: " << "" << " in file: "
              << "..\\..\\..\\quorbel-effects\\cpp\\effects\\delaunay_triangulation"
              << " at line: " << line << std::endl;
}

class DelaunaySubdivision {
public:
    void init_delaunay(float x, float y, float width, float height);
    int32_t insert(float x, float y);
    std::vector<Triangle> triangle_list() const;
    void reserve(int32_t points)
    {
        vertices.reserve(static_cast<size_t>(points) + 4);
        quad_edges.reserve(3 * static_cast<size_t>(points) + 8);
    }

private:
    static int32_t rotate(int32_t e, int32_t k) { return (e & ~3) | ((e + k) & 3); }
    static int32_t sym(int32_t e) { return e ^ 2; }
    int32_t onext(int32_t e) const { return quad_edges[e >> 2].next[e & 3]; }
    int32_t org(int32_t e) const { return quad_edges[e >> 2].pt[e & 3]; }
    int32_t dst(int32_t e) const { return quad_edges[e >> 2].pt[(e + 2) & 3]; }
    int32_t step(int32_t e, int t) const
    {
        return rotate(quad_edges[e >> 2].next[(e + (t & 0x0F)) & 3], t >> 4);
    }

    int32_t new_point(float x, float y, int32_t is_virtual, int32_t first_edge);
    int32_t new_edge();
    void set_edge_points(int32_t e, int32_t o, int32_t d);
    void splice(int32_t a, int32_t b);
    void delete_edge(int32_t e);
    int32_t connect_edges(int32_t a, int32_t b);
    void swap_edges(int32_t e);
    int right_of(float px, float py, int32_t e) const
    {
        const Vertex& d = vertices[dst(e)];
        const Vertex& o = vertices[org(e)];
        return orientation(px, py, d.x, d.y, o.x, o.y);
    }
    Location locate(float x, float y, int32_t& edge_out, int32_t& vertex_out);

    std::vector<Vertex> vertices;
    std::vector<QuadEdge> quad_edges;
    int32_t free_quad = 0;
    int32_t free_vertex = 0;
    bool valid_geometry = false;
    int32_t recent_edge = 0;
    float top_left_x = 0, top_left_y = 0, bottom_right_x = 0, bottom_right_y = 0;
};

void DelaunaySubdivision::init_delaunay(float x, float y, float width, float height)
{
    const float big = 3.0f * std::max(std::trunc(width), std::trunc(height));
    vertices.clear();
    quad_edges.clear();
    recent_edge = 0;
    valid_geometry = false;
    top_left_x = x;
    top_left_y = y;
    bottom_right_x = x + width;
    bottom_right_y = y + height;
    vertices.push_back(Vertex{});
    quad_edges.push_back(QuadEdge{});
    free_quad = 0;
    free_vertex = 0;

    const int32_t a = new_point(x + big, y, 0, 0);
    const int32_t b = new_point(x, y + big, 0, 0);
    const int32_t c = new_point(x - big, y - big, 0, 0);
    const int32_t ab = new_edge();
    const int32_t bc = new_edge();
    const int32_t ca = new_edge();
    set_edge_points(ab, a, b);
    set_edge_points(bc, b, c);
    set_edge_points(ca, c, a);
    splice(ab, sym(ca));
    splice(bc, sym(ab));
    splice(ca, sym(bc));
    recent_edge = ab;
}

int32_t DelaunaySubdivision::new_point(float x, float y, int32_t is_virtual, int32_t first_edge)
{
    if (free_vertex == 0) {
        vertices.push_back(Vertex{});
        free_vertex = static_cast<int32_t>(vertices.size() - 1);
    }
    const int32_t v = free_vertex;
    free_vertex = vertices[v].first_edge;
    vertices[v] = Vertex{first_edge, is_virtual, x, y};
    return v;
}

int32_t DelaunaySubdivision::new_edge()
{
    if (free_quad <= 0) {
        quad_edges.push_back(QuadEdge{});
        free_quad = static_cast<int32_t>(quad_edges.size() - 1);
    }
    const int32_t q = free_quad;
    const int32_t e = q * 4;
    free_quad = quad_edges[q].next[1];
    quad_edges[q] = QuadEdge{{e, e + 3, e + 2, e + 1}, {0, 0, 0, 0}};
    return e;
}

void DelaunaySubdivision::set_edge_points(int32_t e, int32_t o, int32_t d)
{
    QuadEdge& q = quad_edges[e >> 2];
    q.pt[e & 3] = o;
    q.pt[(e + 2) & 3] = d;
    vertices[o].first_edge = e;
    vertices[d].first_edge = sym(e);
}

void DelaunaySubdivision::splice(int32_t a, int32_t b)
{
    int32_t& a_next = quad_edges[a >> 2].next[a & 3];
    int32_t& b_next = quad_edges[b >> 2].next[b & 3];
    const int32_t ar = rotate(a_next, 1);
    const int32_t br = rotate(b_next, 1);
    std::swap(a_next, b_next);
    std::swap(quad_edges[ar >> 2].next[ar & 3], quad_edges[br >> 2].next[br & 3]);
}

void DelaunaySubdivision::delete_edge(int32_t e)
{
    splice(e, step(e, PrevAroundOrg));
    const int32_t s = sym(e);
    splice(s, step(s, PrevAroundOrg));
    QuadEdge& q = quad_edges[e >> 2];
    q.next[0] = 0;
    q.next[1] = free_quad;
    free_quad = e >> 2;
}

int32_t DelaunaySubdivision::connect_edges(int32_t a, int32_t b)
{
    const int32_t e = new_edge();
    splice(e, step(a, NextAroundLeft));
    splice(sym(e), b);
    set_edge_points(e, dst(a), org(b));
    return e;
}

void DelaunaySubdivision::swap_edges(int32_t e)
{
    const int32_t s = sym(e);
    const int32_t a = step(e, PrevAroundOrg);
    const int32_t b = step(s, PrevAroundOrg);
    splice(e, a);
    splice(s, b);
    set_edge_points(e, dst(a), dst(b));
    splice(e, step(a, NextAroundLeft));
    splice(s, step(b, NextAroundLeft));
}

Location DelaunaySubdivision::locate(float x, float y, int32_t& edge_out, int32_t& vertex_out)
{
    if (quad_edges.size() < 4)
        report_error("Subdivision is empty", 269);
    if (x < top_left_x || y < top_left_y || x >= bottom_right_x || y >= bottom_right_y)
        report_error("Out of range", 272);
    int32_t edge = recent_edge;
    if (edge < 1)
        report_error("edge > 0", 275);

    Location location = LocError;
    int rc = right_of(x, y, edge);
    if (rc > 0) {
        edge = sym(edge);
        rc = -rc;
    }
    const size_t max_steps = 4 * quad_edges.size();
    for (size_t i = 0; i < max_steps; ++i) {
        const int32_t on = onext(edge);
        const int32_t dp = step(edge, PrevAroundDst);
        const int ro = right_of(x, y, on);
        const int rd = right_of(x, y, dp);
        if (rd > 0) {
            if (ro > 0 || (ro == 0 && rc == 0)) {
                location = LocInside;
                break;
            }
            rc = ro;
            edge = on;
        } else if (ro > 0) {
            if (rd == 0 && rc == 0) {
                location = LocInside;
                break;
            }
            rc = rd;
            edge = dp;
        } else if (rc == 0 && right_of(vertices[dst(on)].x, vertices[dst(on)].y, edge) >= 0) {
            edge = sym(edge);
        } else {
            rc = ro;
            edge = on;
        }
    }
    recent_edge = edge;

    int32_t vertex = 0;
    if (location == LocInside) {
        const Vertex& o = vertices[org(edge)];
        const Vertex& d = vertices[dst(edge)];
        const double t1 = static_cast<double>(std::fabs(x - o.x)) + std::fabs(y - o.y);
        const double t2 = static_cast<double>(std::fabs(x - d.x)) + std::fabs(y - d.y);
        const double t3 = static_cast<double>(std::fabs(o.x - d.x)) + std::fabs(o.y - d.y);
        const double area = (static_cast<double>(o.x) - x) * (static_cast<double>(d.y) - y)
                          - (static_cast<double>(o.y) - y) * (static_cast<double>(d.x) - x);
        if (t1 < FloatEpsilon) {
            location = LocVertex;
            vertex = org(edge);
            edge = 0;
        } else if (t2 < FloatEpsilon) {
            location = LocVertex;
            vertex = dst(edge);
            edge = 0;
        } else if ((t1 < t3 || t2 < t3) && (rc == 0 || std::fabs(area) < FloatEpsilon)) {
            // rc is the exact side of the edge: zero means the point lies on it
            // even where the rounded area is not small.
            location = LocOnEdge;
        }
    } else {
        edge = 0;
    }
    edge_out = edge;
    vertex_out = vertex;
    return location;
}

int32_t DelaunaySubdivision::insert(float x, float y)
{
    int32_t edge = 0;
    int32_t vertex = 0;
    const Location location = locate(x, y, edge, vertex);
    switch (location) {
    case LocVertex:
        return vertex;
    case LocOnEdge: {
        const int32_t deleted = edge;
        edge = step(edge, PrevAroundOrg);
        recent_edge = edge;
        delete_edge(deleted);
        break;
    }
    case LocInside:
        break;
    default:
        report_error("Bad size", 402);
        report_error("Invalid location returned", 419);
        // The point cannot be placed; the triangulation so far stays sound.
        return 0;
    }

    valid_geometry = false;
    const int32_t v = new_point(x, y, 0, 0);
    int32_t base = new_edge();
    const int32_t first = org(edge);
    set_edge_points(base, first, v);
    splice(base, edge);

    do {
        base = connect_edges(edge, sym(base));
        edge = step(base, PrevAroundOrg);
    } while (dst(edge) != first);

    edge = step(base, PrevAroundOrg);
    const size_t max_flips = 4 * quad_edges.size();
    for (size_t i = 0; i < max_flips; ++i) {
        const int32_t t = step(edge, PrevAroundOrg);
        const Vertex& td = vertices[dst(t)];
        const Vertex& eo = vertices[org(edge)];
        const Vertex& ed = vertices[dst(edge)];
        // With dst(t) right of the edge, (org, dst(t), dst) turns counter-clockwise,
        // so a positive in-circle value means the new point lies inside the
        // circle of the neighbouring face: the edge is not Delaunay and flips.
        if (right_of(td.x, td.y, edge) > 0 && in_circle(eo.x, eo.y, td.x, td.y, ed.x, ed.y, x, y) > 0) {
            swap_edges(edge);
            edge = step(edge, PrevAroundOrg);
        } else if (org(edge) == first) {
            break;
        } else {
            edge = step(onext(edge), PrevAroundLeft);
        }
    }
    return v;
}

std::vector<Triangle> DelaunaySubdivision::triangle_list() const
{
    std::vector<Triangle> out;
    const size_t total = 4 * quad_edges.size();
    std::vector<uint8_t> marked(total, 0);
    out.reserve(quad_edges.size() * 2 / 3 + 2);
    for (size_t i = 4; i < total; i += 2) {
        if (marked[i] || quad_edges[i >> 2].next[0] == 0)
            continue; // already listed, or a record on the free list
        int32_t e = static_cast<int32_t>(i);
        const Vertex& a = vertices[org(e)];
        marked[e] = 1;
        e = step(e, NextAroundLeft);
        const Vertex& b = vertices[org(e)];
        marked[e] = 1;
        e = step(e, NextAroundLeft);
        const Vertex& c = vertices[org(e)];
        marked[e] = 1;
        out.push_back(Triangle{a.x, a.y, b.x, b.y, c.x, c.y});
    }
    return out;
}

} // namespace

std::vector<Triangle> triangulate(float rect_x, float rect_y, float rect_width, float rect_height,
                                  const float* points, int32_t count)
{
    DelaunaySubdivision subdivision;
    subdivision.reserve(std::max(count, 0));
    subdivision.init_delaunay(rect_x, rect_y, rect_width, rect_height);
    for (int32_t i = 0; i < count; ++i)
        subdivision.insert(points[2 * i], points[2 * i + 1]);
    return subdivision.triangle_list();
}

} // namespace Filterwerk
