#include "effects-engine/src/warp/Warps.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ChannelOps.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/warp/AngleEstimates.h"
#include "effects-engine/src/warp/BilinearRow.h"
#include "effects-engine/src/lanes/PrefetchLine.h"
#include "effects-engine/src/warp/Resampler.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/SourceRowsFrame.h"
#include "effects-engine/src/statics/StaticFrame.h"

namespace Filterwerk {

namespace {

constexpr float kPi = 3.14159265f;
constexpr double kPiDouble = 3.141592653589793;

uint8_t* pixel(const ImageView& v, int32_t x, int32_t y) { return v.row(y) + 4 * static_cast<ptrdiff_t>(x); }

int32_t clamp_index(float v, int32_t n)
{
    if (!(v > 0.0f)) {
        return 0;
    }
    return v >= static_cast<float>(n - 1) ? n - 1 : static_cast<int32_t>(v);
}

float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// The circle of the circle warps: centre and radius in whole pixels.
struct Circle {
    float cx, cy, R;
};

Circle circle_of(int32_t w, int32_t h, float cxp, float cyp, float rp)
{
    return {std::trunc(finite_or(static_cast<float>(w) * cxp / 100.0f, 0.0f)),
            std::trunc(finite_or(static_cast<float>(h) * cyp / 100.0f, 0.0f)),
            std::trunc(finite_or(static_cast<float>(std::min(w, h)) * 0.5f * rp / 100.0f, 0.0f))};
}

// The columns first .. last (first > last for none) that a circle of radius
// R about column cx may cover on a row dy from its centre: a little wider
// than the true circle, since the float sum of the squares may round down.
void circle_columns(float cx, float R, float dy, int32_t w, int32_t& first, int32_t& last)
{
    const double room = static_cast<double>(R) * R * (1.0 + 1e-6) + 1.0 - static_cast<double>(dy) * dy;
    first = 0;
    last = -1;
    if (R > 0.0f && room >= 0.0) {
        const double reach = std::sqrt(room);
        first = static_cast<int32_t>(std::clamp(std::floor(cx - reach) - 1.0, 0.0, static_cast<double>(w)));
        last = static_cast<int32_t>(std::clamp(std::ceil(cx + reach) + 1.0, -1.0, static_cast<double>(w - 1)));
    }
}

// A row's angle arguments and their estimates (AngleEstimates.h).
struct RowAngles {
    explicit RowAngles(int32_t n)
        : n(n), buffer(6 * static_cast<size_t>(n)), x(buffer.data()), y(x + n), t(y + n), angle(t + n),
          sine(angle + n), cosine(sine + n)
    {
    }
    // angle = atan2(y, x), sine and cosine of t.
    void estimate()
    {
        estimate_atan2(y, x, angle, n);
        estimate_sincos(t, sine, cosine, n);
    }
    int32_t n;
    std::vector<double> buffer;
    double *x, *y, *t, *angle, *sine, *cosine;
};

// The cylinder mirror's source index along one axis, size n, for count
// points: trig (the cosine or the sine of the turn) times l plus half, where
// l = angle_scale times the angle of the point, and the angle is angle[i]
// for a point right of the centre, pi - angle[i] left of it, and negated
// above it (angle[i] is that of the mirror image in the lower right
// quarter, which has the same turn). -1 where the float formula could give
// another index: in floats l = a / kPi * w takes a within kLibraryUlps of
// the true angle and two roundings; the product with the sine or cosine (as
// far off) one more, the sum half an ulp of itself; the estimates' own error
// is in the slack.
FILTERWERK_FORM_BODY void settle_cylinder_row_body(const double* __restrict angle, const double* __restrict trig,
                                                   bool left, bool above, double angle_scale, double half, int32_t n,
                                                   int32_t count, int32_t* __restrict out)
{
    constexpr double kProduct = (2.0 * kLibraryUlps + 1.5) * kFloatUlp * 1.01;
    constexpr double kSum = 0.5 * kFloatUlp * 1.01;
    const double scale = above ? -angle_scale : angle_scale;
    for (int32_t i = 0; i < count; ++i) {
        const double l = (left ? 3.141592653589793 - angle[i] : angle[i]) * scale;
        const double p = trig[i] * l;
        const double v = p + half;
        const double bound = kProduct * std::fabs(p) + kSum * std::fabs(v) + 1e-9 * (1.0 + std::fabs(l));
        out[i] = settled_index(v, bound, n);
    }
}

FILTERWERK_FORMS_ENTRY
void settle_cylinder_row(const double* __restrict angle, const double* __restrict trig, bool left, bool above,
                         double angle_scale, double half, int32_t n, int32_t count, int32_t* __restrict out)
{
    FILTERWERK_IN_FORMS(settle_cylinder_row_body(angle, trig, left, above, angle_scale, half, n, count, out));
}

// out[i] = the pixel at from[i], for n pixels. The points lie far apart in
// the picture, so each load is likely a cache miss: asking for the pixel a
// few dozen points ahead keeps many of them in flight.
void gather_pixels(const uint8_t* const* from, int32_t n, uint8_t* out)
{
    constexpr int32_t kAhead = 64;
    for (int32_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            __builtin_prefetch(from[i + kAhead]);
        }
        std::memcpy(out + 4 * static_cast<ptrdiff_t>(i), from[i], 4);
    }
}

// The swirl's source index along one axis, size n, for count points: the
// point's angle estimate plus its float turn, its sine or cosine (trig) times
// r plus centre, clamped to 0 .. n - 1; -1 where the float formula could give
// another index. In floats the angle is within kLibraryUlps of the true one
// and the sum with the turn rounds once; the sine or cosine is within
// kLibraryUlps of its value (below 1: ulps of 2^-24); the product and the
// sum round once each.
FILTERWERK_FORM_BODY void settle_swirl_row_body(const double* __restrict angle, const double* __restrict turned,
                                                const double* __restrict trig, const double* __restrict radius,
                                                double centre, int32_t n, int32_t count, int32_t* __restrict out)
{
    constexpr double kRound = 0.5 * kFloatUlp * 1.01;
    for (int32_t i = 0; i < count; ++i) {
        const double r = radius[i];
        const double p = trig[i] * r;
        const double raw = centre + p;
        const double turn_error = kLibraryUlps * kFloatUlp * 1.01 * std::fabs(angle[i]) + kRound * std::fabs(turned[i]);
        const double bound = r * (turn_error + kLibraryUlps * kFloatUlp * 0.5)
                             + kRound * (std::fabs(p) + std::fabs(raw)) + 1e-9 * (1.0 + r);
        // clamping to 0 .. n - 1 and then taking the integer part is the
        // clamp settled_index applies
        out[i] = settled_index(raw, bound, n);
    }
}

FILTERWERK_FORMS_ENTRY
void settle_swirl_row(const double* __restrict angle, const double* __restrict turned, const double* __restrict trig,
                      const double* __restrict radius, double centre, int32_t n, int32_t count, int32_t* __restrict out)
{
    FILTERWERK_IN_FORMS(settle_swirl_row_body(angle, turned, trig, radius, centre, n, count, out));
}

// Where alpha sits in a pixel of either order: the engine's first byte, the
// caller's last (the warps move whole pixels and set alpha alone).
int alpha_byte(PixelOrder order) { return order == PixelOrder::engine ? kAlpha : 3; }

// n pixels copied with alpha (byte `alpha`) set to 255.
void copy_opaque(const uint8_t* in, uint8_t* out, int32_t n, int alpha)
{
    const uint32_t opaque = 0xFFu << (8 * alpha);
    for (int32_t x = 0; x < n; ++x) {
        uint32_t word;
        std::memcpy(&word, in + 4 * static_cast<ptrdiff_t>(x), 4);
        word |= opaque;
        std::memcpy(out + 4 * static_cast<ptrdiff_t>(x), &word, 4);
    }
}

// The rows y .. rows.end() - 1 hold the source's: the rows a look stopped
// before, as if the destination had started as a copy of the source.
void keep_source_band(const ImageView& src, const OutputRows& rows, int32_t y)
{
    for (; y < rows.end(); ++y) {
        std::memcpy(rows.row(y), src.row(y), 4 * static_cast<size_t>(src.width));
    }
}

bool same_width(const ImageView* source, const OutputRows& rows)
{
    return source->width == rows.image->width && rows.first >= 0 && rows.end() <= source->height;
}

enum class CircleWarp { Caricature, FishEye };

int32_t circle_warp(const ImageView* source, const OutputRows& rows, float cxp, float cyp, float rp,
                    CircleWarp kind, InterruptFlag interrupt, PixelOrder order)
{
    if (!same_width(source, rows)) {
        return ERR_SIZE_MISMATCH;
    }
    const int alpha = alpha_byte(order);
    const ImageView& src = *source;
    const int32_t w = src.width, h = src.height;
    const auto [cx, cy, R] = circle_of(w, h, cxp, cyp, rp);
    // A row's points in the circle (one run of columns: the float distance
    // only grows away from the centre column) get their source points with
    // the float formula, then are sampled together.
    const size_t n = static_cast<size_t>(w);
    std::vector<float> xs(n), ys(n);
    const float last_x = static_cast<float>(w - 1), last_y = static_cast<float>(h - 1);
    for (int32_t y = rows.first; y < rows.end(); ++y) {
        if (is_interrupted(interrupt)) {
            keep_source_band(src, rows, y);
            return OK;
        }
        uint8_t* out = rows.row(y);
        const uint8_t* in = src.row(y);
        const float dy = static_cast<float>(y) - cy;
        auto inside = [&](int32_t x) {
            const float dx = static_cast<float>(x) - cx;
            return R > 0.0f && !(dx * dx + dy * dy > R * R);
        };
        int32_t first, last;
        circle_columns(cx, R, dy, w, first, last);
        while (first <= last && !inside(first)) {
            ++first;
        }
        while (last >= first && !inside(last)) {
            --last;
        }
        if (last < first) {
            first = w;
            last = w - 1;
        }
        copy_opaque(in, out, first, alpha);
        copy_opaque(in + 4 * static_cast<ptrdiff_t>(last + 1), out + 4 * static_cast<ptrdiff_t>(last + 1),
                    w - 1 - last, alpha);
        const int32_t count = last - first + 1;
        for (int32_t i = 0; i < count; ++i) {
            const float dx = static_cast<float>(first + i) - cx;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::atan2(dy, dx);
            const float r2 = kind == CircleWarp::Caricature ? std::sqrt(r * R) : r * r / R;
            xs[i] = std::clamp(cx + std::cos(a) * r2, 0.0f, last_x);
            ys[i] = std::clamp(cy + std::sin(a) * r2, 0.0f, last_y);
        }
        sample_bilinear_row(src, xs.data(), ys.data(), count, out + 4 * static_cast<ptrdiff_t>(first));
    }
    return OK;
}

// The swirl on the circle of circle_warp, the source points of a row's
// circle from double estimates (AngleEstimates.h) and the float formula
// where they do not settle them.
int32_t swirl_warp(const ImageView* source, const OutputRows& rows, float cxp, float cyp, float rp, float angle,
                   InterruptFlag interrupt, PixelOrder order)
{
    if (!same_width(source, rows)) {
        return ERR_SIZE_MISMATCH;
    }
    const int alpha = alpha_byte(order);
    const ImageView& src = *source;
    const int32_t w = src.width, h = src.height;
    const auto [cx, cy, R] = circle_of(w, h, cxp, cyp, rp);
    angle = finite_or(angle, 0.0f);
    auto exact_point = [&](float dx, float dy, float r) {
        const float a2 = std::atan2(dy, dx) + (R - r) * angle / R;
        const float sx = std::clamp(cx + std::cos(a2) * r, 0.0f, static_cast<float>(w - 1));
        const float sy = std::clamp(cy + std::sin(a2) * r, 0.0f, static_cast<float>(h - 1));
        // A huge angle can turn the point into NaN, which takes the corner.
        return pixel(src, clamp_index(sx, w), clamp_index(sy, h));
    };
    const size_t n = static_cast<size_t>(w);
    std::vector<double> xs(n), ys(n), angles(n), turns(n), radii(n), sines(n), cosines(n);
    std::vector<int32_t> columns(n), lines(n);
    for (int32_t y = rows.first; y < rows.end(); ++y) {
        if (is_interrupted(interrupt)) {
            keep_source_band(src, rows, y);
            return OK;
        }
        uint8_t* out = rows.row(y);
        const uint8_t* in = src.row(y);
        std::memcpy(out, in, 4 * n);
        for (int32_t x = 0; x < w; ++x) {
            out[4 * x + alpha] = 255;
        }
        const float dy = static_cast<float>(y) - cy;
        int32_t first, last;
        circle_columns(cx, R, dy, w, first, last);
        if (last < first) {
            continue;
        }
        const int32_t count = last - first + 1;
        for (int32_t i = 0; i < count; ++i) {
            const float dx = static_cast<float>(first + i) - cx;
            const float r = std::sqrt(dx * dx + dy * dy);
            xs[i] = dx;
            ys[i] = dy;
            radii[i] = r;
            turns[i] = (R - r) * angle / R;
        }
        estimate_atan2(ys.data(), xs.data(), angles.data(), count);
        for (int32_t i = 0; i < count; ++i) {
            turns[i] = angles[i] + turns[i];
        }
        estimate_sincos(turns.data(), sines.data(), cosines.data(), count);
        settle_swirl_row(angles.data(), turns.data(), cosines.data(), radii.data(), cx, w, count, columns.data());
        settle_swirl_row(angles.data(), turns.data(), sines.data(), radii.data(), cy, h, count, lines.data());
        for (int32_t i = 0; i < count; ++i) {
            const int32_t x = first + i;
            const float dx = static_cast<float>(x) - cx;
            const float d2 = dx * dx + dy * dy;
            if (d2 > R * R) {
                continue;
            }
            const int32_t sx = columns[i], sy = lines[i];
            const uint8_t* from = sx < 0 || sy < 0 ? exact_point(dx, dy, std::sqrt(d2)) : pixel(src, sx, sy);
            std::memcpy(out + 4 * x, from, 4);
        }
    }
    return OK;
}

// Angle in degrees of (dx, dy), 0..360.
float degrees_of(float dy, float dx)
{
    float a = std::atan2(dy, dx) * 180.0f / kPi;
    return a < 0.0f ? a + 360.0f : a;
}

float wrap_degrees(float a) { return a < 0.0f ? a + 360.0f : (a > 360.0f ? a - 360.0f : a); }

uint8_t trunc_byte(float v)
{
    return static_cast<uint8_t>(v <= 0.0f ? 0.0f : (v >= 255.0f ? 255.0f : v));
}

// The ripple's second pass takes, for every point in the circle, the
// rippled picture at six points on its own circle, a third, two thirds and
// one degree either side of it: in floats the angle b of each is
// wrap_degrees(a + sign j / 3) * kPi / 180, with a the point's angle in
// degrees (atan2 * 180 / kPi, 360 added below the centre), at
// (cos b * m + cx, sin b * m + cy). Both indices of every one of them are
// settled here from the exact sine and cosine of the true angle turned by
// the small angle that b stands for (one of twelve, worked out once), or -1
// where the float formula could give another. Points within 1.4 degrees of
// the positive x axis (where the wrap could go either way), and the centre,
// take the float formula throughout.
struct WaterNeighbours {
    // For neighbour k = 2 (j - 1) + (sign > 0), above the centre's row
    // (below = 0) and below it (below = 1): the cosine and sine of the turn.
    double cosine[2][6], sine[2][6];
    double turn_bound;  // how far b may lie from the turn the estimates take
};

WaterNeighbours water_neighbours()
{
    WaterNeighbours n{};
    const double pi_f = static_cast<double>(kPi);
    for (int below = 0; below < 2; ++below) {
        for (int k = 0; k < 6; ++k) {
            const int32_t j = k / 2 + 1;
            const double sign = (k & 1) != 0 ? 1.0 : -1.0;
            const double third = static_cast<double>(static_cast<float>(j) / 3.0f);
            // 360 degrees are 2 kPi, not 2 pi, in the float formula
            const double turn = 2.0 * below * (pi_f - kPiDouble) + sign * third * pi_f / 180.0;
            n.cosine[below][k] = std::cos(turn);
            n.sine[below][k] = std::sin(turn);
        }
    }
    // a within kLibraryUlps of the true angle and two roundings (relative),
    // half an ulp of a sum below 512 twice (the 360 and the third), then the
    // product with kPi (below 2048) and the quotient (below 8).
    n.turn_bound = ((kLibraryUlps + 1.0) * 180.0 * kFloatUlp * 1.01 + 2.0 / 65536.0) * pi_f / 180.0
                   + (1.0 / 16384.0) / 180.0 + 1.0 / 4194304.0;
    return n;
}

// The settled indices of a row's six neighbours: columns[k * count + i] and
// lines[k * count + i] for the point at x = first + i, dy its row's offset;
// scratch holds 3 count doubles.
FILTERWERK_FORM_BODY void settle_water_row_body(const WaterNeighbours& n, float dy, float cx, float cy, int32_t first,
                                                int32_t count, int32_t w, int32_t h, int32_t* __restrict columns,
                                                int32_t* __restrict lines, double* __restrict scratch)
{
    // cos b within turn_bound of the estimate's, and within kLibraryUlps of
    // its own value (below 1: ulps of 2^-24); the product with m and the sum
    // with the centre each half an ulp of themselves.
    constexpr double kRound = 0.5 * kFloatUlp * 1.01;
    const double slope = n.turn_bound + kLibraryUlps * kFloatUlp * 0.5;
    const int below = dy < 0.0f ? 1 : 0;
    const double ddy = dy;
    double* __restrict xs = scratch;
    double* __restrict scale = scratch + count;  // m / r, NaN for the points the float formula takes
    double* __restrict base = scratch + 2 * static_cast<size_t>(count);
    for (int32_t i = 0; i < count; ++i) {
        const float dx = static_cast<float>(first + i) - cx;
        const double m = std::sqrt(dx * dx + dy * dy);
        const double ddx = dx;
        const double r = std::sqrt(ddx * ddx + ddy * ddy);
        const bool plain = !(r > 0.0) || (ddx > 0.0 && std::fabs(ddy) <= 0.025 * ddx);
        xs[i] = ddx;
        scale[i] = plain ? NAN : m / r;
        base[i] = slope * m + 1e-9 * (1.0 + m);
    }
    for (int k = 0; k < 6; ++k) {
        const double c = n.cosine[below][k], s = n.sine[below][k];
        int32_t* __restrict out_x = columns + static_cast<size_t>(k) * count;
        int32_t* __restrict out_y = lines + static_cast<size_t>(k) * count;
        for (int32_t i = 0; i < count; ++i) {
            const double pc = (xs[i] * c - ddy * s) * scale[i];
            const double ps = (ddy * c + xs[i] * s) * scale[i];
            const double vx = pc + cx, vy = ps + cy;
            out_x[i] = settled_index(vx, base[i] + kRound * (std::fabs(pc) + std::fabs(vx)), w);
            out_y[i] = settled_index(vy, base[i] + kRound * (std::fabs(ps) + std::fabs(vy)), h);
        }
    }
}

FILTERWERK_FORMS_ENTRY
void settle_water_row(const WaterNeighbours& n, float dy, float cx, float cy, int32_t first, int32_t count, int32_t w,
                      int32_t h, int32_t* __restrict columns, int32_t* __restrict lines, double* __restrict scratch)
{
    FILTERWERK_IN_FORMS(settle_water_row_body(n, dy, cx, cy, first, count, w, h, columns, lines, scratch));
}

// The ripple's source points for columns first .. first + count - 1 of the
// row dy from the centre, in two loops of float steps around the sine (the
// plain formula's, in its order, which the compiler may take several points
// at a time): first each point's distance u and the sine's argument, then,
// with sines[i] the sine of that argument, the point itself: moved by
// sin * 10 (R - u) / R times L / u along its offset from the centre inside
// the circle, itself outside it.
FILTERWERK_FORM_BODY void ripple_arguments_body(float cx, float dy, float L, float phase, int32_t first, int32_t count,
                                                float* __restrict distances, float* __restrict arguments)
{
    for (int32_t i = 0; i < count; ++i) {
        const float dx = static_cast<float>(first + i) - cx;
        const float u = std::sqrt(dx * dx + dy * dy);
        distances[i] = u;
        arguments[i] = u / L * 2.0f * kPi - phase;
    }
}

FILTERWERK_FORMS_ENTRY
void ripple_arguments(float cx, float dy, float L, float phase, int32_t first, int32_t count,
                      float* __restrict distances, float* __restrict arguments)
{
    FILTERWERK_IN_AVX2_FORMS(ripple_arguments_body(cx, dy, L, phase, first, count, distances, arguments));
}

FILTERWERK_FORM_BODY void ripple_points_body(float cx, float y, float dy, float R, float L, int32_t first,
                                             int32_t count, const float* __restrict distances,
                                             const float* __restrict sines, float* __restrict xs, float* __restrict ys)
{
    for (int32_t i = 0; i < count; ++i) {
        const float x = static_cast<float>(first + i);
        const float dx = x - cx;
        const float d2 = dx * dx + dy * dy;
        const float u = distances[i];
        const float v = sines[i] * 10.0f * (R - u) / R;
        const float moved = u != 0.0f ? v * (L / u) : v;
        const bool inside = d2 <= R * R;
        xs[i] = inside ? x + moved * dx : x;
        ys[i] = inside ? y + moved * dy : y;
    }
}

FILTERWERK_FORMS_ENTRY
void ripple_points(float cx, float y, float dy, float R, float L, int32_t first, int32_t count,
                   const float* __restrict distances, const float* __restrict sines, float* __restrict xs,
                   float* __restrict ys)
{
    FILTERWERK_IN_AVX2_FORMS(ripple_points_body(cx, y, dy, R, L, first, count, distances, sines, xs, ys));
}

// A row of the ripple's second pass, eight points a step (the plain loop's
// float steps in its order): the points of columns first .. first + count - 1
// of the row dy from the centre, their neighbours' indices settled as
// settle_water_row gives them.
struct WaterSpinRow {
    const int* rippled;  // the rippled picture's words
    int32_t step;        // words a row
    const uint8_t* own;  // the row of the rippled picture
    uint8_t* out;        // the row of the destination
    const int32_t *columns, *lines;
    int32_t first, count;
    float cx, dy, R;
    const float* weight;  // of the point, then of its neighbours a third, two and three thirds of a degree off
    float total;
};

// Returns the points done, a multiple of eight; redo[b] marks the lanes of
// step b that have a neighbour the estimates did not settle, whose bytes the
// plain form must give.
__attribute__((target("avx2"))) int32_t water_spin_row_avx2(const WaterSpinRow& r, uint8_t* redo)
{
    const __m256 cx = _mm256_set1_ps(r.cx), dy2 = _mm256_set1_ps(r.dy * r.dy), R = _mm256_set1_ps(r.R);
    const __m256 total = _mm256_set1_ps(r.total), tenth = _mm256_set1_ps(0.1f);
    const __m256 zero = _mm256_setzero_ps(), top = _mm256_set1_ps(255.0f);
    const __m256i byte = _mm256_set1_epi32(0xFF), step = _mm256_set1_epi32(r.step);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256 weight[4];
    for (int k = 0; k < 4; ++k) {
        weight[k] = _mm256_set1_ps(r.weight[k]);
    }
    auto channel = [byte](__m256i word, int by) __attribute__((target("avx2"))) {
        return _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(word, by), byte));
    };
    auto trunc_bytes = [zero, top](__m256 v) __attribute__((target("avx2"))) {
        // v <= 0 gives 0, v >= 255 gives 255, the integer part between
        return _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(v, zero), top));
    };
    const int32_t n = r.count / 8 * 8;
    for (int32_t i = 0; i < n; i += 8) {
        const __m256i column = _mm256_add_epi32(_mm256_set1_epi32(r.first + i), lanes);
        const __m256 dx = _mm256_sub_ps(_mm256_cvtepi32_ps(column), cx);
        const __m256 m = _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), dy2));
        const __m256i inside = _mm256_castps_si256(_mm256_cmp_ps(m, R, _CMP_LE_OQ));
        __m256i unsettled = _mm256_setzero_si256();
        __m256 sum[3] = {zero, zero, zero};
        for (int k = 0; k < 6; ++k) {
            const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.columns + k * r.count + i));
            const __m256i py = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.lines + k * r.count + i));
            const __m256i bad = _mm256_cmpgt_epi32(_mm256_setzero_si256(), _mm256_or_si256(px, py));
            unsettled = _mm256_or_si256(unsettled, bad);
            // points outside the circle or not settled read the first word
            const __m256i skipped = _mm256_or_si256(bad, _mm256_xor_si256(inside, _mm256_set1_epi32(-1)));
            const __m256i index = _mm256_andnot_si256(skipped, _mm256_add_epi32(_mm256_mullo_epi32(py, step), px));
            const __m256i p = _mm256_i32gather_epi32(r.rippled, index, 4);
            const __m256 wj = weight[k / 2 + 1];
            for (int c = 0; c < 3; ++c) {
                sum[c] = _mm256_add_ps(sum[c], _mm256_mul_ps(channel(p, 8 * (c + 1)), wj));
            }
        }
        const ptrdiff_t at = 4 * static_cast<ptrdiff_t>(r.first + i);
        const __m256i own = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.own + at));
        const __m256 q = _mm256_div_ps(_mm256_sub_ps(R, m), R);
        const __m256 near_edge = _mm256_cmp_ps(q, tenth, _CMP_LE_OQ);
        __m256i result = _mm256_and_si256(own, byte);
        for (int c = 0; c < 3; ++c) {
            const __m256 o = channel(own, 8 * (c + 1));
            const __m256 weighed = _mm256_div_ps(_mm256_add_ps(_mm256_mul_ps(o, weight[0]), sum[c]), total);
            const __m256 spun = _mm256_round_ps(weighed, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
            const __m256 faded =
                _mm256_div_ps(_mm256_add_ps(_mm256_mul_ps(o, _mm256_sub_ps(tenth, q)), _mm256_mul_ps(spun, q)), tenth);
            const __m256i b = trunc_bytes(_mm256_blendv_ps(spun, faded, near_edge));
            result = _mm256_or_si256(result, _mm256_slli_epi32(b, 8 * (c + 1)));
        }
        result = _mm256_blendv_epi8(own, result, inside);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(r.out + at), result);
        const __m256i open = _mm256_and_si256(unsettled, inside);
        redo[i / 8] = static_cast<uint8_t>(_mm256_movemask_ps(_mm256_castsi256_ps(open)));
    }
    return n;
}

// The little planet's scales: the float formula's 2 kPi and kPi, and the
// source's last column and row as floats.
struct TinyPlanetScales {
    double two_pi, pi, last_column, last_row;
    int32_t width, height;
};

// The bounds' relative parts: a library result and the division after it,
// and one rounding alone.
constexpr double kTinyPlanetQuotient = (kLibraryUlps + 0.5) * kFloatUlp * 1.01;
constexpr double kTinyPlanetRound = 0.5 * kFloatUlp * 1.01;

[[gnu::always_inline]] inline double unit_interval(double v)
{
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

// The source columns of a row of the little planet from the estimates of
// atan2(|X|, -Y): t is the angle over 2 kPi (one minus that where X < 0),
// clamped to 0 .. 1, then times the last column; -1 where the float formula
// could give another. Each library result is within kLibraryUlps
// (relative), each division and product rounds once, 1 - o once more.
FILTERWERK_FORM_BODY void settle_tiny_planet_columns_body(const TinyPlanetScales& k, const double* __restrict angle,
                                                          const double* __restrict x_negative, int32_t count,
                                                          int32_t* __restrict columns)
{
    constexpr double kQuotient = kTinyPlanetQuotient, kRound = kTinyPlanetRound;
    // A product with the reciprocal in place of the division: the roundings
    // it adds are a few units of a double, far inside the margin the bounds
    // leave over the float formula's.
    const double per_turn = 1.0 / k.two_pi;
    for (int32_t i = 0; i < count; ++i) {
        const bool negative = x_negative[i] != 0.0;
        const double o = angle[i] * per_turn;
        const double t = unit_interval(negative ? 1.0 - o : o);
        const double dt = kQuotient * std::fabs(o) + (negative ? kRound : 0.0) + 1e-12;
        const double vx = k.last_column * t;
        columns[i] = settled_index(vx, k.last_column * dt + kRound * vx + 1e-9, k.width);
    }
}

FILTERWERK_FORMS_ENTRY
void settle_tiny_planet_columns(const TinyPlanetScales& k, const double* __restrict angle,
                                const double* __restrict x_negative, int32_t count, int32_t* __restrict columns)
{
    FILTERWERK_IN_FORMS(settle_tiny_planet_columns_body(k, angle, x_negative, count, columns));
}

// The source rows from the estimates of the arc cosine of Z / norm, as the
// columns above: u is the arc over kPi, clamped, times the last row (row 0
// where there is no norm).
FILTERWERK_FORM_BODY void settle_tiny_planet_lines_body(const TinyPlanetScales& k, const double* __restrict arc,
                                                        const double* __restrict has_norm, int32_t count,
                                                        int32_t* __restrict lines)
{
    constexpr double kQuotient = kTinyPlanetQuotient, kRound = kTinyPlanetRound;
    const double per_half_turn = 1.0 / k.pi;
    for (int32_t i = 0; i < count; ++i) {
        const bool normed = has_norm[i] != 0.0;
        const double a = arc[i] * per_half_turn;
        const double u = normed ? unit_interval(a) : 0.0;
        const double du = normed ? kQuotient * std::fabs(a) + 1e-12 : 0.0;
        const double vy = k.last_row * u;
        lines[i] = settled_index(vy, k.last_row * du + kRound * vy + 1e-9, k.height);
    }
}

FILTERWERK_FORMS_ENTRY
void settle_tiny_planet_lines(const TinyPlanetScales& k, const double* __restrict arc,
                              const double* __restrict has_norm, int32_t count, int32_t* __restrict lines)
{
    FILTERWERK_IN_FORMS(settle_tiny_planet_lines_body(k, arc, has_norm, count, lines));
}

// The little planet's arc cosine inputs for a row: with Z = (l l + g g) - 1
// and norm = sqrt((Y Y + X X) + Z Z) in floats, the clamped Z / norm (1 where
// the norm is 0) and whether there is a norm. The squares that depend on the
// column alone (gg, xx) or the row alone (ll, yy) are worked out once; the
// float operations and their order stay those of the formula.
FILTERWERK_FORM_BODY void tiny_planet_cosines_body(const float* __restrict gg, const float* __restrict xx, float ll,
                                                   float yy, int32_t count, double* __restrict cosines,
                                                   double* __restrict has_norm)
{
    for (int32_t i = 0; i < count; ++i) {
        const float Z = ll + gg[i] - 1.0f;
        const float norm = std::sqrt(yy + xx[i] + Z * Z);
        const float q = Z / norm;
        const float c = q < -1.0f ? -1.0f : (q > 1.0f ? 1.0f : q);
        has_norm[i] = norm > 0.0f ? 1.0 : 0.0;
        cosines[i] = norm > 0.0f ? c : 1.0f;
    }
}

FILTERWERK_FORMS_ENTRY
void tiny_planet_cosines(const float* __restrict gg, const float* __restrict xx, float ll, float yy, int32_t count,
                         double* __restrict cosines, double* __restrict has_norm)
{
    FILTERWERK_IN_AVX2_FORMS(tiny_planet_cosines_body(gg, xx, ll, yy, count, cosines, has_norm));
}

// Lays the colour over the pixel halfway, alpha 255.
void half_over(const ImageView& dst, int32_t x, int32_t y, const uint8_t* colour)
{
    if (x < 0 || y < 0 || x >= dst.width || y >= dst.height) {
        return;
    }
    uint8_t* p = pixel(dst, x, y);
    p[kAlpha] = 255;
    for (int c = kRed; c <= kBlue; ++c) {
        p[c] = static_cast<uint8_t>(static_cast<int32_t>((colour[c] - p[c]) * 0.5f + p[c]));
    }
}

void paint_strokes(const ImageView& src, const ImageView& dst, int32_t shape, float angle, int32_t L)
{
    copy_image(&src, &dst);
    if (shape < 0 || shape > 3) {
        return;
    }
    EngineRandom random(567);
    const int32_t w = src.width, h = src.height;
    const int64_t area = int64_t{w} * h;
    auto stroke_origin = [&](int32_t& x, int32_t& y, const uint8_t*& colour) {
        x = random.next() % w;
        y = random.next() % h;
        colour = pixel(src, x, y);
    };
    if (shape == 1) {
        const float c = static_cast<float>(std::cos(angle * kPiDouble / 180.0));
        const float s = static_cast<float>(std::sin(angle * kPiDouble / 180.0));
        const int64_t count = static_cast<int64_t>(static_cast<double>(area) * 0.5);
        for (int64_t i = 0; i < count; ++i) {
            int32_t x, y;
            const uint8_t* colour;
            stroke_origin(x, y, colour);
            const int32_t t = random.next() % L;
            const int32_t u = static_cast<int32_t>(static_cast<float>(t) * c);
            const int32_t v = static_cast<int32_t>(static_cast<float>(t) * s);
            uint8_t col[4];
            std::memcpy(col, colour, 4);
            bresenham_line(x - u, y - v, x + u, y + v, [&](int32_t px, int32_t py) { half_over(dst, px, py, col); });
        }
        return;
    }
    const int64_t count = area / (L + 1);
    const int32_t l = L + 1;
    for (int64_t i = 0; i < count; ++i) {
        int32_t x, y;
        const uint8_t* colour;
        stroke_origin(x, y, colour);
        uint8_t col[4];
        std::memcpy(col, colour, 4);
        if (shape == 0) {
            const int32_t t = random.next() % L + 1;
            for (int32_t k = x - t; k <= x + t; ++k) {
                half_over(dst, k, y, col);
            }
            for (int32_t k = y - t; k <= y + t; ++k) {
                half_over(dst, x, k, col);
            }
            continue;
        }
        for (int32_t dy = -l; dy <= l; ++dy) {
            for (int32_t dx = -l; dx <= l; ++dx) {
                if (shape == 3 || dx * dx + dy * dy <= l * l) {
                    half_over(dst, x + dx, y + dy, col);
                }
            }
        }
    }
}

}  // namespace

int32_t caricature_rows(const ImageView* source, const OutputRows& rows, float center_x_percent,
                        float center_y_percent, float radius_percent, InterruptFlag interrupt, PixelOrder order)
{
    return circle_warp(source, rows, center_x_percent, center_y_percent, radius_percent, CircleWarp::Caricature,
                       interrupt, order);
}

int32_t fisheye_rows(const ImageView* source, const OutputRows& rows, float center_x_percent,
                     float center_y_percent, float radius_percent, InterruptFlag interrupt, PixelOrder order)
{
    return circle_warp(source, rows, center_x_percent, center_y_percent, radius_percent, CircleWarp::FishEye,
                       interrupt, order);
}

int32_t swirled_rows(const ImageView* source, const OutputRows& rows, float center_x_percent,
                     float center_y_percent, float radius_percent, float angle, InterruptFlag interrupt,
                     PixelOrder order)
{
    return swirl_warp(source, rows, center_x_percent, center_y_percent, radius_percent, angle, interrupt, order);
}

int32_t apply_effect_caricature(const ImageView* source, const ImageView* destination, float center_x_percent,
                                float center_y_percent, float radius_percent, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    return caricature_rows(source, OutputRows::all(destination), center_x_percent, center_y_percent,
                           radius_percent, interrupt, PixelOrder::engine);
}

int32_t apply_effect_fisheye(const ImageView* source, const ImageView* destination, float center_x_percent,
                             float center_y_percent, float radius_percent, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    return fisheye_rows(source, OutputRows::all(destination), center_x_percent, center_y_percent, radius_percent,
                        interrupt, PixelOrder::engine);
}

int32_t apply_effect_swirled(const ImageView* source, const ImageView* destination, float center_x_percent,
                             float center_y_percent, float radius_percent, float angle, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    return swirled_rows(source, OutputRows::all(destination), center_x_percent, center_y_percent, radius_percent,
                        angle, interrupt, PixelOrder::engine);
}

int32_t apply_effect_water(const ImageView* source, const ImageView* destination, float centre_x, float centre_y,
                           float radius, float wavebloom, float phase)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const ImageView& src = *source;
    const int32_t w = src.width, h = src.height;
    const float cx = finite_or(static_cast<float>(w) * centre_x, 0.0f);
    const float cy = finite_or(static_cast<float>(h) * centre_y, 0.0f);
    const float R = finite_or(static_cast<float>(std::min(w, h)) * 0.5f * radius, 0.0f);
    const float L = finite_or(static_cast<float>(std::max(w, h)) * wavebloom * 0.03125f, 0.0f);
    phase = finite_or(phase, 0.0f);
    // Without a circle or a wave length there is nothing to ripple.
    if (!(R > 0.0f) || !(L > 0.0f)) {
        return OK;
    }
    PixelBuffer rippled_buffer(w, h, 4);
    if (rippled_buffer.empty()) {
        return ERR_NO_MEMORY;
    }
    const ImageView& rippled = rippled_buffer.view();
    // Outside the circle every point samples itself, at a whole pixel, which
    // gives the pixel's own bytes.
    // A row's source points first, then their samples together.
    std::vector<float> xs(static_cast<size_t>(w)), ys(static_cast<size_t>(w));
    std::vector<float> distances(static_cast<size_t>(w)), sines(static_cast<size_t>(w));
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* out = rippled.row(y);
        std::memcpy(out, src.row(y), 4 * static_cast<size_t>(w));
        const float dy = static_cast<float>(y) - cy;
        int32_t first, last;
        circle_columns(cx, R, dy, w, first, last);
        if (first <= last) {
            const int32_t count = last - first + 1;
            ripple_arguments(cx, dy, L, phase, first, count, distances.data(), sines.data());
            for (int32_t i = 0; i < count; ++i) {
                sines[static_cast<size_t>(i)] = std::sin(sines[static_cast<size_t>(i)]);
            }
            ripple_points(cx, static_cast<float>(y), dy, R, L, first, count, distances.data(), sines.data(),
                          xs.data() + first, ys.data() + first);
            sample_bilinear_row(src, xs.data() + first, ys.data() + first, last - first + 1,
                                out + 4 * static_cast<ptrdiff_t>(first));
        }
    }
    float weight[4];
    for (int k = 0; k < 4; ++k) {
        weight[k] = std::pow(0.85f, static_cast<float>(k)) * 0.15f * 255.0f;
    }
    const float total = 2.0f * (weight[1] + weight[2] + weight[3]) + weight[0];
    static const WaterNeighbours neighbours = water_neighbours();
    std::vector<int32_t> settled(12 * static_cast<size_t>(w));
    std::vector<double> scratch(3 * static_cast<size_t>(w));
    std::vector<uint8_t> redo(static_cast<size_t>(w) / 8 + 1);
    // The gathers index the rippled picture in pixel words from its start.
    const bool wide = isa_available(InstructionSet::avx2) && rippled.stride_bytes % 4 == 0
                      && static_cast<int64_t>(h) * (rippled.stride_bytes / 4) < INT32_MAX && w < (1 << 24);
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* out = destination->row(y);
        const uint8_t* own_row = rippled.row(y);
        std::memcpy(out, own_row, 4 * static_cast<size_t>(w));
        const float dy = static_cast<float>(y) - cy;
        int32_t first, last;
        circle_columns(cx, R, dy, w, first, last);
        if (last < first) {
            continue;
        }
        const int32_t count = last - first + 1;
        int32_t* columns = settled.data();
        int32_t* lines = columns + 6 * static_cast<size_t>(count);
        settle_water_row(neighbours, dy, cx, cy, first, count, w, h, columns, lines, scratch.data());
        auto spin_point = [&](int32_t x) {
            const uint8_t* own = own_row + 4 * x;
            const float dx = static_cast<float>(x) - cx;
            const float m = std::sqrt(dx * dx + dy * dy);
            if (m > R) {
                return;
            }
            const int32_t i = x - first;
            float a = 0.0f;
            bool have_angle = false;
            float sum[4] = {0, 0, 0, 0};
            for (int j = 1; j <= 3; ++j) {
                for (const float sign : {-1.0f, 1.0f}) {
                    const int32_t k = 2 * (j - 1) + (sign > 0.0f ? 1 : 0);
                    int32_t px = columns[k * count + i], py = lines[k * count + i];
                    if (px < 0 || py < 0) {
                        if (!have_angle) {
                            a = degrees_of(dy, dx);
                            have_angle = true;
                        }
                        const float b = wrap_degrees(a + sign * static_cast<float>(j) / 3.0f) * kPi / 180.0f;
                        px = clamp_index(std::trunc(std::cos(b) * m + cx), w);
                        py = clamp_index(std::trunc(std::sin(b) * m + cy), h);
                    }
                    const uint8_t* p = pixel(rippled, px, py);
                    for (int c = kRed; c <= kBlue; ++c) {
                        sum[c] += static_cast<float>(p[c]) * weight[j];
                    }
                }
            }
            const float q = (R - m) / R;
            for (int c = kRed; c <= kBlue; ++c) {
                const float spun = std::trunc((static_cast<float>(own[c]) * weight[0] + sum[c]) / total);
                out[4 * x + c] =
                    q <= 0.1f ? trunc_byte((static_cast<float>(own[c]) * (0.1f - q) + spun * q) / 0.1f) : trunc_byte(spun);
            }
        };
        int32_t done = 0;
        if (wide) {
            const WaterSpinRow row{reinterpret_cast<const int*>(rippled.data), rippled.stride_bytes / 4, own_row, out,
                                   columns, lines, first, count, cx, dy, R, weight, total};
            done = water_spin_row_avx2(row, redo.data());
            for (int32_t block = 0; block < done / 8; ++block) {
                for (int lane = 0; lane < 8; ++lane) {
                    if ((redo[static_cast<size_t>(block)] >> lane & 1) != 0) {
                        spin_point(first + 8 * block + lane);
                    }
                }
            }
        }
        for (int32_t x = first + done; x <= last; ++x) {
            spin_point(x);
        }
    }
    return OK;
}

int32_t apply_effect_bathroom1(const ImageView* source, const ImageView* destination)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const int32_t w = source->width, h = source->height;
    const int32_t k = std::max(2, static_cast<int32_t>(static_cast<float>(std::max(w, h)) * 0.075f));
    const int32_t half = k / 2;
    // Every row takes its columns from the same places: work them out once
    // (the divisions cost more than the copy itself) and gather each row.
    std::vector<uint32_t> from(static_cast<size_t>(w));
    for (int32_t x = 0; x < w; ++x) {
        // A strip may be wider than a narrow picture: wrap as often as it takes.
        from[static_cast<size_t>(x)] = static_cast<uint32_t>(4 * (((x + x % k - half) % w + w) % w));
    }
    const uint32_t* const table = from.data();
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0; x < w; ++x) {
            std::memcpy(out + 4 * x, in + table[x], 4);
        }
    }
    return OK;
}

int32_t apply_effect_bathroom2(const ImageView* source, const ImageView* destination, float center_x_percent,
                               float center_y_percent, float radius_percent)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    // The destination starts as the source (the usual frame's copy), which
    // the rows take again: a copy over itself where the two are one picture.
    return bathroom2_rows(source, OutputRows::all(destination), center_x_percent, center_y_percent, radius_percent,
                          nullptr, PixelOrder::engine);
}

int32_t bathroom2_rows(const ImageView* source, const OutputRows& rows, float center_x_percent,
                       float center_y_percent, float radius_percent, InterruptFlag, PixelOrder)
{
    if (!same_width(source, rows)) {
        return ERR_SIZE_MISMATCH;
    }
    const int32_t w = source->width, h = source->height;
    const int64_t half_diagonal2 = int64_t{h} * h / 4 + int64_t{w} * w / 4;
    const float D = std::sqrt(static_cast<float>(half_diagonal2));
    const double radius = std::clamp(std::trunc(static_cast<double>(finite_or(D * radius_percent / 100.0f, 0.0f))),
                                     -3.0e9, 3.0e9);
    const int64_t r2 = static_cast<int64_t>(radius * radius);
    auto centre = [](int32_t size, float percent) {
        const float c = finite_or(std::trunc(static_cast<float>(size) * percent / 100.0f), 0.0f);
        return static_cast<int64_t>(std::clamp(c, -1.0e9f, 1.0e9f));
    };
    const int64_t ux = centre(w, center_x_percent);
    const int64_t uy = centre(h, center_y_percent);
    // Each row takes its own source row first (the pixels outside the
    // circle keep it), then its pixels in the circle from that row.
    for (int32_t y = rows.first; y < rows.end(); ++y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = rows.row(y);
        if (out != in) {
            std::memcpy(out, in, 4 * static_cast<size_t>(w));
        }
        const int64_t dy = y - uy;
        for (int32_t x = 0; x < w; ++x) {
            const int64_t dx = x - ux;
            if (dx * dx + dy * dy > r2) {
                continue;
            }
            const float fdx = static_cast<float>(dx), fdy = static_cast<float>(dy);
            const float deg = std::atan2(fdy, fdx) * 180.0f / kPi;
            const int32_t v = static_cast<int32_t>(deg + std::sqrt(fdx * fdx + fdy * fdy) / 10.0f) % 32;
            const int32_t c = std::clamp(x - 16 + v, 0, w - 1);
            std::memcpy(out + 4 * x, in + 4 * c, 4);
        }
    }
    return OK;
}

int32_t apply_effect_cylindermirror(const ImageView* source, const ImageView* destination)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const int32_t w = source->width, h = source->height;
    const float D = std::trunc(std::sqrt(static_cast<float>(int64_t{h} * h + int64_t{w} * w)));
    const float B = (D - 0.1f * D) * 44.0f / 100.0f + 0.1f * D;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float half_w = static_cast<float>(w / 2), half_h = static_cast<float>(h / 2);
    auto turn = [&](float e) { return e * fh / B * kPi / 180.0f; };
    // The formula in floats, as the fast path's estimates stand for it.
    auto exact_point = [&](int32_t col, int32_t row) {
        const float x = static_cast<float>(col - w / 2), y = static_cast<float>(row - h / 2);
        const float e = std::sqrt(x * x + y * y);
        const float a = std::atan2(y, x);
        const float l = a / kPi * fw;
        const float t = turn(e);
        const int32_t sx = clamp_index(std::trunc(std::cos(t) * l + half_w), w);
        const int32_t sy = clamp_index(std::trunc(std::sin(t) * l + half_h), h);
        return pixel(*source, sx, sy);
    };
    // The source points of a row lie far apart in the picture: working out a
    // whole row of them first and then fetching them in a loop of loads alone
    // keeps many of those cache misses in flight at once. The points come
    // from double estimates of the angle and its sine and cosine; where the
    // float formula could land on another pixel (about one point in a
    // hundred), it is worked out for that point.
    // The turn of a point depends on its distance from the centre alone, and
    // its angle's estimate follows from that of its mirror image in the
    // lower right quarter: one estimate serves a point and its mirror images
    // across both axes. Rows above the centre are taken with their mirror
    // row below, each by the distance u from the centre column.
    const int32_t reach = w / 2 + 1;  // u = 0 .. reach - 1 covers both sides
    RowAngles quarter(reach);
    std::vector<int32_t> settled(8 * static_cast<size_t>(reach));
    std::vector<const uint8_t*> from(static_cast<size_t>(w));
    const double angle_scale = static_cast<double>(w) / static_cast<double>(kPi);
    for (int32_t top = 0; top <= h / 2; ++top) {
        const int32_t bottom = 2 * (h / 2) - top;
        const float y = static_cast<float>(h / 2 - top);  // the lower row's, >= 0
        for (int32_t u = 0; u < reach; ++u) {
            const float x = static_cast<float>(u);
            quarter.x[u] = x;
            quarter.y[u] = y;
            quarter.t[u] = turn(std::sqrt(x * x + y * y));
        }
        quarter.estimate();
        // settled: columns then lines, for the four quarters (right below,
        // left below, right above, left above)
        for (int k = 0; k < 4; ++k) {
            const bool left = (k & 1) != 0, above = (k & 2) != 0;
            int32_t* columns = settled.data() + static_cast<size_t>(2 * k) * reach;
            settle_cylinder_row(quarter.angle, quarter.cosine, left, above, angle_scale, half_w, w, reach, columns);
            settle_cylinder_row(quarter.angle, quarter.sine, left, above, angle_scale, half_h, h, reach,
                                columns + reach);
        }
        const int32_t rows = bottom != top && bottom < h ? 2 : 1;
        for (int32_t r = 0; r < rows; ++r) {
            const int32_t row = r == 0 ? top : bottom;
            const int32_t k_above = row < h / 2 ? 2 : 0;
            for (int32_t col = 0; col < w; ++col) {
                const int32_t u = col < w / 2 ? w / 2 - col : col - w / 2;
                const int32_t k = k_above + (col < w / 2 ? 1 : 0);
                const int32_t* columns = settled.data() + static_cast<size_t>(2 * k) * reach;
                const int32_t sx = columns[u], sy = columns[reach + u];
                from[static_cast<size_t>(col)] = sx < 0 || sy < 0 ? exact_point(col, row) : pixel(*source, sx, sy);
            }
            gather_pixels(from.data(), w, destination->row(row));
        }
    }
    return OK;
}

int32_t apply_effect_mirrors(const ImageView* source, const ImageView* destination, int32_t flip_mode, int32_t mode,
                             int32_t offset_percent)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    if (flip_mode != 0 && flip_mode != 1) {
        return OK;
    }
    const int32_t n = flip_mode == 0 ? source->width : source->height;
    const int32_t e = n / 2;
    const float f = static_cast<float>(n) * 0.5f * static_cast<float>(offset_percent) / 100.0f;
    const float d = static_cast<float>(e - 1) * static_cast<float>(offset_percent) / 100.0f;
    auto to_int = [](float v) { return static_cast<int64_t>(std::clamp(v, -1.0e9f, 1.0e9f)); };
    std::vector<int32_t> map(static_cast<size_t>(n));
    if (mode == 0) {
        int64_t hh = std::min<int64_t>(e, to_int(f));
        if (e + hh >= n) {
            hh = to_int(d);
        }
        for (int32_t p = 0; p < n; ++p) {
            map[p] = static_cast<int32_t>(std::clamp<int64_t>(p <= e ? hh + p : 2 * int64_t{e} + hh - p, 0, n - 1));
        }
    } else {
        int64_t o = std::max<int64_t>(0, std::min<int64_t>(e, to_int(static_cast<float>(n / 2) - f)));
        if (e + o >= n) {
            o = to_int(static_cast<float>(n / 2) - d);
        }
        for (int32_t p = 0; p < n; ++p) {
            map[p] = static_cast<int32_t>(std::clamp<int64_t>(p < e ? e + o - p : o + (p - e), 0, n - 1));
        }
    }
    for (int32_t y = 0; y < source->height; ++y) {
        uint8_t* out = destination->row(y);
        for (int32_t x = 0; x < source->width; ++x) {
            const uint8_t* in = flip_mode == 0 ? pixel(*source, map[x], y) : pixel(*source, x, map[y]);
            std::memcpy(out + 4 * x, in, 4);
        }
    }
    return OK;
}

int32_t apply_effect_tiny_planet(const ImageView* source, const ImageView* destination, float scale,
                                 int32_t distance, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const int32_t w = source->width, h = source->height;
    const int32_t s = std::min(w, h);
    // A zero scale would divide by zero; the tiniest scale shows the sky alone.
    scale = finite_or(scale, 1.0f);
    if (std::fabs(scale) < 1e-6f) {
        scale = std::copysign(1e-6f, scale);
    }
    PixelBuffer square_buffer;
    ImageView square = *destination;
    if (w != h) {
        square_buffer = PixelBuffer(s, s, 4);
        if (square_buffer.empty()) {
            return ERR_NO_MEMORY;
        }
        square = square_buffer.view();
    }
    const float fs = static_cast<float>(s);
    const float two_pi = 2.0f * kPi;
    auto offset = [&](int32_t k) { return (2.0f - 4.0f * static_cast<float>(k) / fs) / scale; };
    // The formula in floats, as the fast path's estimates stand for it.
    auto exact_point = [&](int32_t i, int32_t j) {
        const float g = offset(i);
        const float l = offset(j);
        const float X = 2.0f * g, Y = 2.0f * l, Z = l * l + g * g - 1.0f;
        const float o = std::atan2(std::fabs(X), -Y) / two_pi;
        const float t = std::clamp(X < 0.0f ? 1.0f - o : o, 0.0f, 1.0f);
        const float norm = std::sqrt(Y * Y + X * X + Z * Z);
        const float u = norm > 0.0f ? std::clamp(std::acos(std::clamp(Z / norm, -1.0f, 1.0f)) / kPi, 0.0f, 1.0f)
                                    : 0.0f;
        const int32_t sx = static_cast<int32_t>(static_cast<float>(w - 1) * t);
        const int32_t sy = static_cast<int32_t>(static_cast<float>(h - 1) * u);
        return pixel(*source, sx, sy);
    };
    // The angle and the arc cosine come from double estimates; the source
    // point is taken wherever they settle it (AngleEstimates.h), the float
    // formula elsewhere.
    const size_t n = static_cast<size_t>(s);
    std::vector<double> down(n), distinct_angles(n), angles(n), x_negative(n);
    std::vector<int32_t> columns(n), lines(n);
    std::vector<const uint8_t*> from(n);
    const TinyPlanetScales scales{static_cast<double>(two_pi), static_cast<double>(kPi),
                                  static_cast<double>(static_cast<float>(w - 1)),
                                  static_cast<double>(static_cast<float>(h - 1)), w, h};
    // What depends on the column alone is the same on every row.
    // Column s - i mostly has the squares of column i (the offsets are
    // each other's negatives, or their roundings square alike): such a
    // column shares the arc cosine of its partner on every row, and where
    // its |X| is the partner's too, the angle. The distinct squares and |X|
    // are kept in short lists and each column knows its entries.
    std::vector<float> gg, xx;
    std::vector<double> across;
    std::vector<int32_t> entry(n), side(n);
    across.reserve(n);
    gg.reserve(n);
    xx.reserve(n);
    for (int32_t i = 0; i < s; ++i) {
        const float g = offset(i);
        const float X = 2.0f * g;
        const float g2 = g * g, x2 = X * X;
        x_negative[i] = X < 0.0f ? 1.0 : 0.0;
        const int32_t partner = s - i;
        // the angle's estimate takes |X| alone
        const double a = std::fabs(X);
        if (partner < i && across[side[partner]] == a) {
            side[i] = side[partner];
        } else {
            side[i] = static_cast<int32_t>(across.size());
            across.push_back(a);
        }
        if (partner < i && gg[entry[partner]] == g2 && xx[entry[partner]] == x2) {
            entry[i] = entry[partner];
            continue;
        }
        entry[i] = static_cast<int32_t>(gg.size());
        gg.push_back(g2);
        xx.push_back(x2);
    }
    const int32_t distinct = static_cast<int32_t>(gg.size());
    std::vector<double> distinct_cosines(gg.size()), distinct_arcs(gg.size()), distinct_norms(gg.size());
    std::vector<int32_t> distinct_lines(gg.size());
    // Settles the row's source points from its angles and arcs and fetches them.
    auto draw_row = [&](int32_t j, const double* row_angles) {
        settle_tiny_planet_columns(scales, row_angles, x_negative.data(), s, columns.data());
        for (int32_t i = 0; i < s; ++i) {
            const int32_t sx = columns[i], sy = lines[i];
            from[i] = sx < 0 || sy < 0 ? exact_point(i, j) : pixel(*source, sx, sy);
        }
        uint8_t* out = square.row(j);
        gather_pixels(from.data(), s, out);
        for (int32_t i = 0; i < s; ++i) {
            out[4 * i + kAlpha] = 255;
        }
    };
    // Row s - j mostly lies at the negative offset of row j: it has row j's
    // arcs, and its angles are pi minus those of the row whose -Y is
    // positive (the estimate reflects an angle in just that way, and pi
    // minus an angle of at most pi/2 loses nothing of its precision). Such a
    // pair is drawn together.
    std::vector<double> mirror_angles(n);
    std::vector<uint8_t> drawn(n, 0);
    for (int32_t j = 0; j < s; ++j) {
        if (drawn[j] != 0) {
            continue;
        }
        if (is_interrupted(interrupt)) {
            return OK;
        }
        const float l = offset(j);
        const float Y = 2.0f * l;
        const int32_t partner = s - j;
        const bool paired = partner > j && partner < s && l != 0.0f && offset(partner) == -l;
        const int32_t base = paired && !(-Y > 0.0f) ? partner : j;
        std::fill(down.begin(), down.end(), static_cast<double>(base == j ? -Y : Y));
        tiny_planet_cosines(gg.data(), xx.data(), l * l, Y * Y, distinct, distinct_cosines.data(),
                            distinct_norms.data());
        const int32_t sides = static_cast<int32_t>(across.size());
        estimate_atan2(across.data(), down.data(), distinct_angles.data(), sides);
        for (int32_t i = 0; i < s; ++i) {
            angles[i] = distinct_angles[side[i]];
        }
        estimate_acos(distinct_cosines.data(), distinct_arcs.data(), distinct);
        settle_tiny_planet_lines(scales, distinct_arcs.data(), distinct_norms.data(), distinct,
                                 distinct_lines.data());
        for (int32_t i = 0; i < s; ++i) {
            lines[i] = distinct_lines[entry[i]];
        }
        draw_row(base, angles.data());
        if (!paired) {
            continue;
        }
        if (is_interrupted(interrupt)) {
            return OK;
        }
        for (int32_t i = 0; i < s; ++i) {
            mirror_angles[i] = kPiDouble - angles[i];
        }
        draw_row(base == j ? partner : j, mirror_angles.data());
        drawn[partner] = 1;
    }
    if (w != h) {
        fill_image32(0x000000FFu, destination);  // opaque black: alpha is byte 0
        const int32_t ox = h < w ? (w - s) / 2 : 0;
        const int32_t oy = h < w ? 0 : (h - s) / 2;
        for (int32_t y = 0; y < s; ++y) {
            std::memcpy(destination->row(y + oy) + 4 * ox, square.row(y), 4 * static_cast<size_t>(s));
        }
    }
    if (distance != 0) {
        // The blend reaches at most to either edge of the picture, so a
        // distance close to 100 softens the whole lower half.
        const int32_t c = w / 2;
        const int64_t divisor = 100 - int64_t{std::min(distance, 99)};
        const int32_t a = static_cast<int32_t>(std::min<int64_t>({w / divisor, c, w - c}));
        for (int32_t y = h / 2; y < h && a > 0; ++y) {
            uint8_t* row = destination->row(y);
            for (int32_t k = 0; k < a; ++k) {
                uint8_t* own = row + 4 * (c - a + k);
                const uint8_t* m = row + 4 * (c + a - 1 - k);
                const float fk = static_cast<float>(k), fa = static_cast<float>(a);
                for (int b = 0; b < 4; ++b) {
                    own[b] = static_cast<uint8_t>(static_cast<float>(m[b]) * fk / fa
                                                  + static_cast<float>(own[b]) * (1.0f - fk / fa));
                }
            }
        }
    }
    return OK;
}

int32_t apply_effect_shear(const ImageView* source, const ImageView* destination, int32_t shape, float angle,
                           float distance, float scale, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const int32_t w = source->width, h = source->height;
    angle = finite_or(angle, 0.0f);
    if (shape == 4) {
        scale = std::clamp(finite_or(scale, 0.0f), 0.0f, 1000.0f);
        const int32_t e = static_cast<int32_t>(scale * 6.0f);
        const int32_t f = static_cast<int32_t>(scale);
        if (e < 1) {
            copy_image(source, destination);
            return OK;
        }
        EngineRandom random(567);
        for (int32_t y = 0; y < h; ++y) {
            if (is_interrupted(interrupt)) {
                return OK;
            }
            uint8_t* out = destination->row(y);
            const uint8_t* in = source->row(y);
            for (int32_t x = 0; x < w; ++x) {
                const int32_t sx = std::clamp(x + random.next() % e - f, 0, w - 1);
                const int32_t sy = std::clamp(y + random.next() % e - f, 0, h - 1);
                const uint8_t* p = pixel(*source, sx, sy);
                out[4 * x + kAlpha] = in[4 * x + kAlpha];
                out[4 * x + kRed] = p[kRed];
                out[4 * x + kGreen] = p[kGreen];
                out[4 * x + kBlue] = p[kBlue];
            }
        }
        return OK;
    }
    distance = std::clamp(finite_or(distance, 0.0f), 0.0f, 100.0f);
    const float f = distance * 0.04921875f / 100.0f + 7.8125e-4f;
    const int32_t limit = (shape == 0 || shape == 1) ? 920 : 640;
    if ((distance > 15.0f || (shape != 0 && shape != 1)) && std::max(w, h) > limit) {
        const float m = std::min(static_cast<float>(limit) / static_cast<float>(w),
                                 static_cast<float>(limit) / static_cast<float>(h));
        const int32_t ww = std::max(1, static_cast<int32_t>(m * static_cast<float>(w)));
        const int32_t wh = std::max(1, static_cast<int32_t>(m * static_cast<float>(h)));
        PixelBuffer small_src(ww, wh, 4), small_dst(ww, wh, 4);
        if (small_src.empty() || small_dst.empty()) {
            return ERR_NO_MEMORY;
        }
        if (const int32_t code = resize_image(source, small_src.get()); code != OK) {
            return code;
        }
        const int32_t L = std::max(1, static_cast<int32_t>(static_cast<float>(std::max(ww, wh)) * f));
        paint_strokes(small_src.view(), small_dst.view(), shape, angle, L);
        return resize_image(small_dst.get(), destination);
    }
    const int32_t L = std::max(1, static_cast<int32_t>(f * static_cast<float>(std::max(w, h))));
    paint_strokes(*source, *destination, shape, angle, L);
    return OK;
}

// The circle warps and the fan move whole pixels and set alpha alone: they
// run on the caller's arrays, the one-call form as the row form of all rows.
int32_t run_effect_caricature(StaticCall& call) { return run_source_rows_of<3>(call, kAllRows, caricature_rows); }
int32_t run_effect_caricature_rows(StaticCall& call) { return run_source_rows_of<3>(call, 3, caricature_rows); }
int32_t run_effect_fishEye(StaticCall& call) { return run_source_rows_of<3>(call, kAllRows, fisheye_rows); }
int32_t run_effect_fishEye_rows(StaticCall& call) { return run_source_rows_of<3>(call, 3, fisheye_rows); }
int32_t run_effect_swirled(StaticCall& call) { return run_source_rows_of<4>(call, kAllRows, swirled_rows); }
int32_t run_effect_swirled_rows(StaticCall& call) { return run_source_rows_of<4>(call, 4, swirled_rows); }
int32_t run_effect_bathroom2(StaticCall& call) { return run_source_rows_of<3>(call, kAllRows, bathroom2_rows); }
int32_t run_effect_bathroom2_rows(StaticCall& call) { return run_source_rows_of<3>(call, 3, bathroom2_rows); }

int32_t run_effect_water(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_water(im.src(), im.dst(), call.param<float>(0), call.param<float>(1),
                                  call.param<float>(2), call.param<float>(3), call.param<float>(4));
    });
}

int32_t run_effect_bathroom1(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) { return apply_effect_bathroom1(im.src(), im.dst()); });
}

int32_t run_effect_cylinderMirror(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) { return apply_effect_cylindermirror(im.src(), im.dst()); });
}

int32_t run_effect_mirrors(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_mirrors(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                    call.param<int32_t>(2));
    });
}

int32_t run_effect_tiny_planet(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_tiny_planet(im.src(), im.dst(), call.param<float>(0), call.param<int32_t>(1),
                                        im.interrupt);
    });
}

int32_t run_effect_shear(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_shear(im.src(), im.dst(), call.param<int32_t>(0), call.param<float>(1),
                                  call.param<float>(2), call.param<float>(3), im.interrupt);
    });
}

}  // namespace Filterwerk
