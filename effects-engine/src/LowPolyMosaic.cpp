/*
 * Redraws an image as flat-coloured triangles. Pixels are drawn by lot, with odds set by the grey
 * gradient times the density, and triangulate joins them into triangles. Each triangle is split
 * into pieces with a level base, its mean colour is read from the source, and the pieces are
 * painted into the destination with softened slanted edges. The destination has to be cleared
 * first, because the edge mixing takes an all-zero pixel for one not painted yet. The interrupt
 * flag is polled between stages and before each triangle, and an interrupted run returns OK.
 */
#include "effects-engine/src/LowPolyMosaic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ChannelOps.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/src/Delaunay.h"
#include "effects-engine/src/LookSupport.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/StaticFrame.h"

namespace Filterwerk {

namespace {

struct Point {
    float x, y;
};

// A flat triangle: an apex and a base whose two corners share one y.
struct FlatPiece {
    // The base corners come in no fixed x order, so left() and right() sort them; the row of the
    // base is read from base_a alone.
    Point apex, base_a, base_b;

    // A piece whose base is under one pixel wide is neither sampled nor painted.
    bool wide() const { return std::fabs(base_a.x - base_b.x) >= 1.0f; }
    Point left() const { return base_a.x <= base_b.x ? base_a : base_b; }
    Point right() const { return base_a.x <= base_b.x ? base_b : base_a; }
    int32_t first_row() const
    {
        // The casts truncate, so a piece from y 3.8 to 6.2 covers rows 3 to 6, both ends included.
        return std::max(0, static_cast<int32_t>(std::min(apex.y, base_a.y)));
    }
    int32_t last_row(int32_t height) const
    {
        return std::min(height - 1, static_cast<int32_t>(std::max(apex.y, base_a.y)));
    }
    // x of the line from the apex to a base corner at row y, kept within the
    // piece (rows are whole pixels and may reach slightly past its corners).
    float edge_x(const Point& corner, float y) const
    {
        const float dy = corner.y - apex.y;
        // A piece without height would divide by zero; t = 1 then gives the base corner's own x.
        const float t = dy == 0.0f ? 1.0f : std::clamp((y - apex.y) / dy, 0.0f, 1.0f);
        return apex.x + (corner.x - apex.x) * t;
    }
};

// Splits a triangle into one or two flat pieces.
int split_triangle(const Triangle& t, FlatPiece pieces[2])
{
    Point c[3] = {{t.x1, t.y1}, {t.x2, t.y2}, {t.x3, t.y3}};
    // Largest y first, ties by smaller x, so that P.y >= Q.y >= R.y in the tests below.
    std::sort(c, c + 3, [](const Point& a, const Point& b) { return a.y > b.y || (a.y == b.y && a.x < b.x); });
    const Point P = c[0], Q = c[1], R = c[2];
    // Two corners less than one row apart already count as a level base, which also keeps slivers
    // from being cut further.
    if (Q.y - R.y < 1.0f) {
        pieces[0] = {P, Q, R};
        return 1;
    }
    if (P.y - Q.y < 1.0f) {
        pieces[0] = {R, P, Q};
        return 1;
    }
    // The point at Q's height on the line from P to R. With P (0, 10), R (10, 0) and Q.y = 4 it is
    // (-100 + 40) / -10 = 6. Both height gaps are at least one here, so the divisor is not zero.
    const Point cut{(P.x * R.y - P.y * R.x + (R.x - P.x) * Q.y) / (R.y - P.y), Q.y};
    pieces[0] = {P, Q, cut};
    pieces[1] = {R, Q, cut};
    return 2;
}

bool corner_inside(float x, float y, float w, float h) { return x >= 0 && x <= w && y >= 0 && y <= h; }

// Adds to sums and count without resetting them, so that both pieces of a triangle feed one mean.
void add_piece_colour(const ImageView& src, const FlatPiece& p, int64_t sums[3], int64_t& count)
{
    const Point l = p.left(), r = p.right();
    for (int32_t y = p.first_row(); y <= p.last_row(src.height); ++y) {
        const float fy = static_cast<float>(y);
        const int32_t x0 = std::max(0, static_cast<int32_t>(p.edge_x(l, fy)));
        const int32_t x1 = std::min(src.width - 1, static_cast<int32_t>(p.edge_x(r, fy)));
        const uint8_t* row = src.row(y);
        for (int32_t x = x0; x <= x1; ++x) {
            sums[0] += row[4 * x + kRed];
            sums[1] += row[4 * x + kGreen];
            sums[2] += row[4 * x + kBlue];
            ++count;
        }
    }
}

uint32_t load(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Every byte halfway between the pixel already there (or, when that is
// empty, its outer neighbour) and the colour; nothing when both are empty.
void half_mix(const ImageView& dst, uint8_t* row, int32_t x, int32_t outer, const uint8_t colour[4])
{
    const uint8_t* old = row + 4 * x;
    // Painted pixels hold 255 in their first byte, so a zero word means that no triangle has
    // reached this pixel.
    if (load(old) == 0) {
        if (outer < 0 || outer >= dst.width || load(row + 4 * outer) == 0) {
            return;
        }
        old = row + 4 * outer;
    }
    uint8_t mixed[4];
    for (int k = 0; k < 4; ++k) {
        // The cast drops the half: 100 and 201 give 150.
        mixed[k] = static_cast<uint8_t>(static_cast<int32_t>(old[k] * 0.5f + colour[k] * 0.5f));
    }
    std::memcpy(row + 4 * x, mixed, 4);
}

void draw_piece(const ImageView& dst, const FlatPiece& piece, float s, const uint8_t colour[4])
{
    const FlatPiece p{{piece.apex.x * s, piece.apex.y * s},
                      {piece.base_a.x * s, piece.base_a.y * s},
                      {piece.base_b.x * s, piece.base_b.y * s}};
    const Point l = p.left(), r = p.right();
    const int32_t base_row = static_cast<int32_t>(p.base_a.y);
    // An edge is softened only if it leans outwards by at least one pixel between apex and base;
    // steeper ones stay hard.
    const bool slant_left = p.apex.x >= l.x + 1.0f;
    const bool slant_right = p.apex.x <= r.x - 1.0f;
    for (int32_t y = p.first_row(); y <= p.last_row(dst.height); ++y) {
        const float fy = static_cast<float>(y);
        const float lx = p.edge_x(l, fy), rx = p.edge_x(r, fy);
        const int32_t x0 = std::max(0, static_cast<int32_t>(lx));
        const int32_t x1 = std::min(dst.width - 1, static_cast<int32_t>(rx));
        if (x1 < x0) {
            continue;
        }
        uint8_t* row = dst.row(y);
        const bool edge_row = y != base_row;
        // True when the fraction of lx is .5 or more, so that the piece covers at most half of its
        // first pixel: 3.7 mixes, 3.2 is painted solid.
        const bool mix_first = edge_row && slant_left && std::round(lx) != std::trunc(lx);
        // The mirror case, a fraction below .5: rx = 7.3 gives 6 against 7 and mixes, 7.6 gives 7
        // twice and stays solid.
        const bool mix_last = edge_row && slant_right && std::trunc(rx - 0.5f) != std::trunc(rx);
        for (int32_t x = x0; x <= x1; ++x) {
            if ((x == x0 && mix_first) || (x == x1 && mix_last)) {
                // In a row of one pixel where both ends would mix, the left one decides the outer
                // neighbour.
                half_mix(dst, row, x, x == x0 && mix_first ? x - 1 : x + 1, colour);
            } else {
                std::memcpy(row + 4 * x, colour, 4);
            }
        }
    }
}

// The gain on the gradient above which every edge pixel is kept anyway.
constexpr float kMaxDensity = 1000.0f;

}  // namespace

int32_t apply_effect_polygonize(const ImageView* source, const ImageView* destination, float density, int32_t fade,
                                InterruptFlag interrupt)
{
    if (is_interrupted(interrupt)) {
        return OK;
    }
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    fade = std::clamp(fade, 0, 100);
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    // std::clamp would let a NaN through, so it is turned into 0 beforehand.
    density = std::isnan(density) ? 0.0f : std::clamp(density, -kMaxDensity, kMaxDensity);
    fill_image32(0, destination);
    const int32_t w = source->width;
    const int32_t h = source->height;

    std::vector<float> points;
    {
        // The grey plane lives only in this block and is released before the triangulation.
        const PixelBuffer grey = gray_plane(source);
        if (grey.empty()) {
            return ERR_NO_MEMORY;
        }
        if (is_interrupted(interrupt)) {
            return OK;
        }
        points.reserve(512);
        const ImageView& g = grey.view();
        // The gradient reads all eight neighbours, so border pixels are left out and an image
        // under three pixels wide or high yields no points.
        for (int32_t y = 1; y < h - 1; ++y) {
            // Starting from the row number makes the choice repeatable and each row's draws
            // independent of the other rows.
            uint32_t state = static_cast<uint32_t>(y);
            const uint8_t* up = g.row(y - 1);
            const uint8_t* mid = g.row(y);
            const uint8_t* down = g.row(y + 1);
            for (int32_t x = 1; x < w - 1; ++x) {
                const int32_t gx = 2 * (mid[x - 1] - mid[x + 1]) + up[x - 1] + down[x - 1] - up[x + 1] - down[x + 1];
                const int32_t gy = 2 * (up[x] - down[x]) + up[x + 1] + up[x - 1] - down[x + 1] - down[x - 1];
                // Drawn for every pixel, before the test, so the sequence does not shift with the
                // image content.
                const int32_t r = lcg_next(state);
                // A gradient of 40 at density 100 gives 4000 and passes for remainders 0 to 4000
                // of the 25500. At density 1000 a gradient of 26 gives 26000, above the largest
                // remainder, 25499.
                if (static_cast<float>((std::abs(gx) + std::abs(gy)) / 4) * density >= static_cast<float>(r % 25500)) {
                    points.push_back(static_cast<float>(x));
                    points.push_back(static_cast<float>(y));
                }
            }
        }
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    // The points are passed as x, y pairs, hence half the vector's size as their number.
    const std::vector<Triangle> triangles = triangulate(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h),
                                                        points.data(), static_cast<int32_t>(points.size() / 2));
    // Swapping with an empty vector frees the memory, whereas clear() would keep the capacity.
    std::vector<float>().swap(points);
    if (is_interrupted(interrupt)) {
        return OK;
    }
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Taken from the widths but applied to both axes.
    const float s = static_cast<float>(destination->width) / static_cast<float>(source->width);
    for (const Triangle& t : triangles) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        // One corner within the image, borders included, is enough to keep a triangle; its rows
        // and columns are clipped later.
        if (!corner_inside(t.x1, t.y1, fw, fh) && !corner_inside(t.x2, t.y2, fw, fh)
            && !corner_inside(t.x3, t.y3, fw, fh)) {
            continue;
        }
        FlatPiece pieces[2];
        const int n = split_triangle(t, pieces);
        int64_t sums[3] = {0, 0, 0};
        int64_t count = 0;
        for (int i = 0; i < n; ++i) {
            if (pieces[i].wide()) {
                add_piece_colour(*source, pieces[i], sums, count);
            }
        }
        // Happens when no piece is wide enough or none meets a pixel; skipping also avoids the
        // division by zero below.
        if (count == 0) {
            continue;
        }
        const uint8_t colour[4] = {255, static_cast<uint8_t>(sums[0] / count), static_cast<uint8_t>(sums[1] / count),
                                   static_cast<uint8_t>(sums[2] / count)};
        for (int i = 0; i < n; ++i) {
            if (pieces[i].wide()) {
                draw_piece(*destination, pieces[i], s, colour);
            }
        }
    }
    // The interrupted returns above leave before this step, with whatever has been painted so far.
    return fade_tail(source, destination, fade);
}

int32_t run_effect_polygonize(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        // Parameter 0 is the density as a float, parameter 1 the fade as an integer.
        return apply_effect_polygonize(im.src(), im.dst(), call.param<float>(0), call.param<int32_t>(1),
                                       im.interrupt);
    });
}

}  // namespace Filterwerk
