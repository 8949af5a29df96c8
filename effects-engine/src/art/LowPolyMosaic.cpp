#include "effects-engine/src/art/LowPolyMosaic.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ChannelOps.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/art/Delaunay.h"
#include "effects-engine/src/noise/LcgBlocks.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/StaticFrame.h"

namespace Filterwerk {

namespace {

struct Point {
    float x, y;
};

// A flat triangle: an apex and a base whose two corners share one y.
struct FlatPiece {
    Point apex, base_a, base_b;

    bool wide() const { return std::fabs(base_a.x - base_b.x) >= 1.0f; }
    Point left() const { return base_a.x <= base_b.x ? base_a : base_b; }
    Point right() const { return base_a.x <= base_b.x ? base_b : base_a; }
    int32_t first_row() const
    {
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
        const float t = dy == 0.0f ? 1.0f : std::clamp((y - apex.y) / dy, 0.0f, 1.0f);
        return apex.x + (corner.x - apex.x) * t;
    }
};

// Splits a triangle into one or two flat pieces.
int split_triangle(const Triangle& t, FlatPiece pieces[2])
{
    Point c[3] = {{t.x1, t.y1}, {t.x2, t.y2}, {t.x3, t.y3}};
    std::sort(c, c + 3, [](const Point& a, const Point& b) { return a.y > b.y || (a.y == b.y && a.x < b.x); });
    const Point P = c[0], Q = c[1], R = c[2];
    if (Q.y - R.y < 1.0f) {
        pieces[0] = {P, Q, R};
        return 1;
    }
    if (P.y - Q.y < 1.0f) {
        pieces[0] = {R, P, Q};
        return 1;
    }
    const Point cut{(P.x * R.y - P.y * R.x + (R.x - P.x) * Q.y) / (R.y - P.y), Q.y};
    pieces[0] = {P, Q, cut};
    pieces[1] = {R, Q, cut};
    return 2;
}

bool corner_inside(float x, float y, float w, float h) { return x >= 0 && x <= w && y >= 0 && y <= h; }

// The pixels of one row of a piece: those between its edges, within the
// picture (none where x1 < x0).
void piece_span(const FlatPiece& p, int32_t width, int32_t y, int32_t& x0, int32_t& x1)
{
    const float fy = static_cast<float>(y);
    x0 = std::max(0, static_cast<int32_t>(p.edge_x(p.left(), fy)));
    x1 = std::min(width - 1, static_cast<int32_t>(p.edge_x(p.right(), fy)));
}

// A piece whose colour is summed, with the rows it covers and the tally of
// its triangle.
struct SummedPiece {
    FlatPiece piece;
    int32_t first, last;
    int32_t tally;
};

struct Tally {
    int64_t sums[3] = {0, 0, 0};
    int64_t count = 0;
};

// The indices of the pieces that cover a row of the picture, in the order
// of their first rows.
std::vector<int32_t> by_first_row(const std::vector<SummedPiece>& pieces, int32_t height)
{
    auto covers = [](const SummedPiece& p) { return p.first <= p.last; };  // first >= 0, last < height
    std::vector<int32_t> starts(static_cast<size_t>(height) + 1, 0);
    for (const SummedPiece& p : pieces) {
        if (covers(p)) {
            ++starts[static_cast<size_t>(p.first) + 1];
        }
    }
    for (int32_t y = 0; y < height; ++y) {
        starts[static_cast<size_t>(y) + 1] += starts[static_cast<size_t>(y)];
    }
    std::vector<int32_t> order(static_cast<size_t>(starts[static_cast<size_t>(height)]));
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (covers(pieces[i])) {
            order[static_cast<size_t>(starts[static_cast<size_t>(pieces[i].first)]++)] = static_cast<int32_t>(i);
        }
    }
    return order;
}

// Adds the red, green and blue bytes of every piece's pixels, and their
// number, to its triangle's tally. The source is swept once, row by row,
// summing the spans of all pieces on a row together: piece by piece, every
// row of a piece would be a cache miss of its own. false when interrupted.
bool sum_pieces_plain(const ImageView& src, const std::vector<SummedPiece>& pieces, std::vector<Tally>& tallies,
                      InterruptFlag interrupt)
{
    const std::vector<int32_t> order = by_first_row(pieces, src.height);
    std::vector<int32_t> active;
    size_t next = 0;
    for (int32_t y = 0; y < src.height; ++y) {
        if (is_interrupted(interrupt)) {
            return false;
        }
        for (; next < order.size() && pieces[static_cast<size_t>(order[next])].first == y; ++next) {
            active.push_back(order[next]);
        }
        const uint8_t* row = src.row(y);
        for (size_t i = 0; i < active.size();) {
            const SummedPiece& p = pieces[static_cast<size_t>(active[i])];
            if (p.last < y) {
                active[i] = active.back();
                active.pop_back();
                continue;
            }
            ++i;
            int32_t x0, x1;
            piece_span(p.piece, src.width, y, x0, x1);
            Tally& t = tallies[static_cast<size_t>(p.tally)];
            for (int32_t x = x0; x <= x1; ++x) {
                t.sums[0] += row[4 * x + kRed];
                t.sums[1] += row[4 * x + kGreen];
                t.sums[2] += row[4 * x + kBlue];
            }
            t.count += std::max(0, x1 - x0 + 1);
        }
    }
    return true;
}

// The same, eight pixels a step; a span's last step loads only the pixels
// left (a masked load reads nothing past them). Each channel's bytes are
// kept apart by a mask and summed by a sum of absolute differences from
// zero, into four 64-bit sums a piece that go into its tally once it ends.
__attribute__((target("avx2"))) bool sum_pieces_avx2(const ImageView& src, const std::vector<SummedPiece>& pieces,
                                                     std::vector<Tally>& tallies, InterruptFlag interrupt)
{
    // Four 64-bit sums of each channel (plain words: the vector's own code
    // is not built for AVX2).
    struct Active {
        int64_t red[4], green[4], blue[4];
        int32_t index;
    };
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i red_mask = _mm256_set1_epi32(0xFF << (8 * kRed));
    const __m256i green_mask = _mm256_set1_epi32(0xFF << (8 * kGreen));
    const __m256i blue_mask = _mm256_set1_epi32(0xFF << (8 * kBlue));
    auto total = [](const int64_t q[4]) { return q[0] + q[1] + q[2] + q[3]; };
    auto add = [](int64_t q[4], __m256i v) __attribute__((target("avx2"))) {
        __m256i* to = reinterpret_cast<__m256i*>(q);
        _mm256_storeu_si256(to, _mm256_add_epi64(_mm256_loadu_si256(to), v));
    };
    const std::vector<int32_t> order = by_first_row(pieces, src.height);
    std::vector<Active> active;
    size_t next = 0;
    for (int32_t y = 0; y < src.height; ++y) {
        if (is_interrupted(interrupt)) {
            return false;
        }
        for (; next < order.size() && pieces[static_cast<size_t>(order[next])].first == y; ++next) {
            active.push_back({{}, {}, {}, order[next]});
        }
        const uint8_t* row = src.row(y);
        for (size_t i = 0; i < active.size();) {
            Active& a = active[i];
            const SummedPiece& p = pieces[static_cast<size_t>(a.index)];
            if (p.last < y) {
                Tally& t = tallies[static_cast<size_t>(p.tally)];
                t.sums[0] += total(a.red);
                t.sums[1] += total(a.green);
                t.sums[2] += total(a.blue);
                a = active.back();
                active.pop_back();
                continue;
            }
            ++i;
            int32_t x0, x1;
            piece_span(p.piece, src.width, y, x0, x1);
            const int32_t n = x1 - x0 + 1;
            const uint8_t* from = row + 4 * static_cast<ptrdiff_t>(x0);
            __m256i red = zero, green = zero, blue = zero;
            for (int32_t x = 0; x < n; x += 8) {
                const __m256i v =
                    n - x >= 8 ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 4 * x))
                               : _mm256_maskload_epi32(reinterpret_cast<const int*>(from + 4 * x),
                                                       _mm256_cmpgt_epi32(_mm256_set1_epi32(n - x), lanes));
                red = _mm256_add_epi64(red, _mm256_sad_epu8(_mm256_and_si256(v, red_mask), zero));
                green = _mm256_add_epi64(green, _mm256_sad_epu8(_mm256_and_si256(v, green_mask), zero));
                blue = _mm256_add_epi64(blue, _mm256_sad_epu8(_mm256_and_si256(v, blue_mask), zero));
            }
            add(a.red, red);
            add(a.green, green);
            add(a.blue, blue);
            tallies[static_cast<size_t>(p.tally)].count += std::max(0, n);
        }
    }
    for (const Active& a : active) {
        Tally& t = tallies[static_cast<size_t>(pieces[static_cast<size_t>(a.index)].tally)];
        t.sums[0] += total(a.red);
        t.sums[1] += total(a.green);
        t.sums[2] += total(a.blue);
    }
    return true;
}

// The gradient test of one pixel of the grey rows up, mid and down at x,
// against the generator's value r (0 .. 32767).
bool keeps_point(const uint8_t* up, const uint8_t* mid, const uint8_t* down, int32_t x, int32_t r, float density)
{
    const int32_t gx = 2 * (mid[x - 1] - mid[x + 1]) + up[x - 1] + down[x - 1] - up[x + 1] - down[x + 1];
    const int32_t gy = 2 * (up[x] - down[x]) + up[x + 1] + up[x - 1] - down[x + 1] - down[x - 1];
    return static_cast<float>((std::abs(gx) + std::abs(gy)) / 4) * density >= static_cast<float>(r % 25500);
}

// Bit j of keep[k] := whether the pixel at x = 1 + 8k + j passes keeps_point
// with values[8k + j], for 8k + j in 0 .. n - 1 (n = width - 2); the other
// bits of the last byte are clear.
void keep_row_plain(const uint8_t* up, const uint8_t* mid, const uint8_t* down, const int32_t* values, int32_t n,
                    float density, uint8_t* keep)
{
    std::memset(keep, 0, static_cast<size_t>(n + 7) / 8);
    for (int32_t i = 0; i < n; ++i) {
        if (keeps_point(up, mid, down, i + 1, values[i], density)) {
            keep[i / 8] = static_cast<uint8_t>(keep[i / 8] | 1u << (i % 8));
        }
    }
}

// Eight bytes from p, one a 32-bit lane.
__attribute__((target("avx2"), always_inline)) inline __m256i widen(const uint8_t* p)
{
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

// The same, eight pixels a step, in the same integers and float products:
// the gradient's halved sum is never negative, so a shift stands for the
// division, and the value is below 32768, so one subtraction where it
// does not wrap stands for the remainder.
__attribute__((target("avx2"))) void keep_row_avx2(const uint8_t* up, const uint8_t* mid, const uint8_t* down,
                                                   const int32_t* values, int32_t n, float density, uint8_t* keep)
{
    const __m256 scale = _mm256_set1_ps(density);
    const __m256i modulus = _mm256_set1_epi32(25500);
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i ul = widen(up + i), um = widen(up + i + 1), ur = widen(up + i + 2);
        const __m256i ml = widen(mid + i), mr = widen(mid + i + 2);
        const __m256i dl = widen(down + i), dm = widen(down + i + 1), dr = widen(down + i + 2);
        const __m256i m2 = _mm256_slli_epi32(_mm256_sub_epi32(ml, mr), 1);
        const __m256i gx = _mm256_sub_epi32(_mm256_add_epi32(m2, _mm256_add_epi32(ul, dl)), _mm256_add_epi32(ur, dr));
        const __m256i v2 = _mm256_slli_epi32(_mm256_sub_epi32(um, dm), 1);
        const __m256i gy = _mm256_sub_epi32(_mm256_add_epi32(v2, _mm256_add_epi32(ur, ul)), _mm256_add_epi32(dr, dl));
        const __m256i g = _mm256_srai_epi32(_mm256_add_epi32(_mm256_abs_epi32(gx), _mm256_abs_epi32(gy)), 2);
        const __m256i r = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values + i));
        const __m256i rest = _mm256_min_epu32(r, _mm256_sub_epi32(r, modulus));
        const __m256 kept = _mm256_cmp_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(g), scale), _mm256_cvtepi32_ps(rest),
                                          _CMP_GE_OQ);
        keep[i / 8] = static_cast<uint8_t>(_mm256_movemask_ps(kept));
    }
    if (i < n) {
        keep[i / 8] = 0;
        for (; i < n; ++i) {
            if (keeps_point(up, mid, down, i + 1, values[i], density)) {
                keep[i / 8] = static_cast<uint8_t>(keep[i / 8] | 1u << (i % 8));
            }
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
    if (load(old) == 0) {
        if (outer < 0 || outer >= dst.width || load(row + 4 * outer) == 0) {
            return;
        }
        old = row + 4 * outer;
    }
    uint8_t mixed[4];
    for (int k = 0; k < 4; ++k) {
        mixed[k] = static_cast<uint8_t>(static_cast<int32_t>(old[k] * 0.5f + colour[k] * 0.5f));
    }
    std::memcpy(row + 4 * x, mixed, 4);
}

// n copies of one pixel word from p on.
void fill_words(uint8_t* p, int32_t n, uint32_t word)
{
    for (int32_t x = 0; x < n; ++x) {
        std::memcpy(p + 4 * static_cast<size_t>(x), &word, 4);
    }
}

void draw_piece(const ImageView& dst, const FlatPiece& piece, float s, const uint8_t colour[4])
{
    const FlatPiece p{{piece.apex.x * s, piece.apex.y * s},
                      {piece.base_a.x * s, piece.base_a.y * s},
                      {piece.base_b.x * s, piece.base_b.y * s}};
    const Point l = p.left(), r = p.right();
    const int32_t base_row = static_cast<int32_t>(p.base_a.y);
    const bool slant_left = p.apex.x >= l.x + 1.0f;
    const bool slant_right = p.apex.x <= r.x - 1.0f;
    const uint32_t word = load(colour);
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
        const bool mix_first = edge_row && slant_left && std::round(lx) != std::trunc(lx);
        const bool mix_last = edge_row && slant_right && std::trunc(rx - 0.5f) != std::trunc(rx);
        // The end pixels may be mixed; the mixes read only those pixels and
        // their outer neighbours, which the fill between them never writes.
        if (mix_first) {
            half_mix(dst, row, x0, x0 - 1, colour);
        } else if (x0 == x1 && mix_last) {
            half_mix(dst, row, x0, x0 + 1, colour);
        } else {
            std::memcpy(row + 4 * x0, colour, 4);
        }
        if (x1 > x0) {
            if (mix_last) {
                half_mix(dst, row, x1, x1 + 1, colour);
            } else {
                std::memcpy(row + 4 * x1, colour, 4);
            }
            fill_words(row + 4 * (x0 + 1), x1 - x0 - 1, word);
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
    density = std::isnan(density) ? 0.0f : std::clamp(density, -kMaxDensity, kMaxDensity);
    fill_image32(0, destination);
    const int32_t w = source->width;
    const int32_t h = source->height;

    const bool avx2 = isa_available(InstructionSet::avx2);
    std::vector<float> points;
    {
        const PixelBuffer grey = gray_plane(source);
        if (grey.empty()) {
            return ERR_NO_MEMORY;
        }
        if (is_interrupted(interrupt)) {
            return OK;
        }
        points.reserve(512);
        const ImageView& g = grey.view();
        // Every row draws its own chain of values, seeded by its index: the
        // whole row's values first (in lanes, not one dependent step a
        // pixel), then the test of every pixel, then the points in order.
        const int32_t n = std::max(0, w - 2);
        std::vector<int32_t> values(static_cast<size_t>(n));
        std::vector<uint8_t> keep(static_cast<size_t>(n + 7) / 8);
        const auto keep_row = avx2 ? keep_row_avx2 : keep_row_plain;
        // A picture two columns wide or less has no inner pixel to test.
        for (int32_t y = 1; n > 0 && y < h - 1; ++y) {
            uint32_t state = static_cast<uint32_t>(y);
            lcg_values(state, values.data(), n);
            keep_row(g.row(y - 1), g.row(y), g.row(y + 1), values.data(), n, density, keep.data());
            for (size_t k = 0; k < keep.size(); ++k) {
                for (uint32_t bits = keep[k]; bits != 0; bits &= bits - 1) {
                    const int32_t x = 1 + 8 * static_cast<int32_t>(k) + std::countr_zero(bits);
                    points.push_back(static_cast<float>(x));
                    points.push_back(static_cast<float>(y));
                }
            }
        }
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    const std::vector<Triangle> triangles = triangulate(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h),
                                                        points.data(), static_cast<int32_t>(points.size() / 2));
    std::vector<float>().swap(points);
    if (is_interrupted(interrupt)) {
        return OK;
    }
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float s = static_cast<float>(destination->width) / static_cast<float>(source->width);
    // The wide pieces of every triangle with a corner in the picture, in
    // triangle order, each with its triangle's tally.
    std::vector<SummedPiece> pieces;
    std::vector<Tally> tallies;
    for (const Triangle& t : triangles) {
        if (!corner_inside(t.x1, t.y1, fw, fh) && !corner_inside(t.x2, t.y2, fw, fh)
            && !corner_inside(t.x3, t.y3, fw, fh)) {
            continue;
        }
        FlatPiece split[2];
        const int n = split_triangle(t, split);
        for (int i = 0; i < n; ++i) {
            if (split[i].wide()) {
                pieces.push_back({split[i], split[i].first_row(), split[i].last_row(h),
                                  static_cast<int32_t>(tallies.size())});
            }
        }
        tallies.emplace_back();
    }
    if (!(avx2 ? sum_pieces_avx2 : sum_pieces_plain)(*source, pieces, tallies, interrupt)) {
        return OK;
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        const SummedPiece& p = pieces[i];
        const Tally& t = tallies[static_cast<size_t>(p.tally)];
        if (t.count == 0) {
            continue;
        }
        const uint8_t colour[4] = {255, static_cast<uint8_t>(t.sums[0] / t.count),
                                   static_cast<uint8_t>(t.sums[1] / t.count),
                                   static_cast<uint8_t>(t.sums[2] / t.count)};
        draw_piece(*destination, p.piece, s, colour);
    }
    return fade_tail(source, destination, fade);
}

int32_t run_effect_polygonize(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_polygonize(im.src(), im.dst(), call.param<float>(0), call.param<int32_t>(1),
                                       im.interrupt);
    });
}

}  // namespace Filterwerk
