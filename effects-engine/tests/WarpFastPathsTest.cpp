// The warps that work out their source points from double estimates of the
// angles (AngleEstimates.h) against the float formulas written out plainly,
// bytes equal, on sizes from one pixel up to 12 MP, where far more points
// fall near an integer boundary than on the small pictures of the checksum
// table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/warp/BilinearRow.h"
#include "effects-engine/src/warp/AngleEstimates.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/warp/Warps.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

// Float, so that the reference formulas stay in float; a double constant would promote the
// expressions around it and could carry a result across the integer at which it is truncated.
constexpr float kPi = 3.14159265f;

struct Size {
    int32_t width, height;
};
// Only the last size is above the 2,000,000 pixel limit that the tests with several parameter sets
// check (1201 x 899 is 1,079,699), so a new size below that limit runs with every set.
constexpr Size kSizes[] = {{1, 1}, {2, 3}, {37, 11}, {640, 480}, {1201, 899}, {4000, 3000}};

// Truncates a coordinate to an index from 0 to n - 1. The negated comparison also sends NaN to 0,
// and the upper end is compared before the cast, so infinity or a huge value is never converted to
// an integer. With n = 10, 8.95 gives 8 and 9.2 gives 9.
int32_t clamp_index(float v, int32_t n)
{
    if (!(v > 0.0f)) {
        return 0;
    }
    return v >= static_cast<float>(n - 1) ? n - 1 : static_cast<int32_t>(v);
}

const uint8_t* pixel(const ImageView& v, int32_t x, int32_t y) { return v.row(y) + 4 * static_cast<ptrdiff_t>(x); }

// The angle of an offset in degrees, with atan2's negative half moved up by a full turn: dy = -1,
// dx = 0 gives -90 and so 270. Multiplying before dividing is part of the float result being
// compared, so the order matters.
float degrees_of(float dy, float dx)
{
    float a = std::atan2(dy, dx) * 180.0f / kPi;
    return a < 0.0f ? a + 360.0f : a;
}

// Corrects by a single turn, which is enough here: the angle comes from degrees_of and is shifted
// by at most one degree. Exactly 360 is left as it is.
float wrap_degrees(float a) { return a < 0.0f ? a + 360.0f : (a > 360.0f ? a - 360.0f : a); }

// Saturates first and then drops the fraction, so 254.9 gives 254; the cast does not see a value
// beyond a byte's range.
uint8_t trunc_byte(float v) { return static_cast<uint8_t>(v <= 0.0f ? 0.0f : (v >= 255.0f ? 255.0f : v)); }

// The ripple's second pass over an already rippled picture.
void reference_water_spin(const ImageView& rippled, const ImageView& destination, float cx, float cy, float R)
{
    // Reads from one picture and writes to another, because each point takes neighbours that a
    // pass in place would already have changed.
    const int32_t w = rippled.width, h = rippled.height;
    float weight[4];
    for (int k = 0; k < 4; ++k) {
        // Weights for the pixel itself and for its neighbours one, two and three steps along the
        // arc: about 38.25, 32.51, 27.64 and 23.49.
        weight[k] = std::pow(0.85f, static_cast<float>(k)) * 0.15f * 255.0f;
    }
    // Each neighbour weight counts twice, once per direction, giving about 205.5. Dividing by this
    // sum keeps a flat area at its own colour, apart from rounding.
    const float total = 2.0f * (weight[1] + weight[2] + weight[3]) + weight[0];
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* out = destination.row(y);
        const uint8_t* own_row = rippled.row(y);
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t* own = own_row + 4 * x;
            // The whole pixel is copied first, so points outside the circle are finished here and
            // points inside keep their alpha, byte 0, while the loops below replace bytes 1 to 3.
            std::memcpy(out + 4 * x, own, 4);
            const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            const float m = std::sqrt(dx * dx + dy * dy);
            if (m > R) {
                continue;
            }
            const float a = degrees_of(dy, dx);
            float sum[4] = {0, 0, 0, 0};
            for (int j = 1; j <= 3; ++j) {
                // Six neighbours at the same distance m from the centre, a third of a degree
                // apart. The float sums depend on the order of the additions, so swapping the
                // signs or the steps can change a byte.
                for (const float sign : {-1.0f, 1.0f}) {
                    const float b = wrap_degrees(a + sign * static_cast<float>(j) / 3.0f) * kPi / 180.0f;
                    const int32_t px = clamp_index(std::trunc(std::cos(b) * m + cx), w);
                    const int32_t py = clamp_index(std::trunc(std::sin(b) * m + cy), h);
                    const uint8_t* p = pixel(rippled, px, py);
                    for (int c = 1; c <= 3; ++c) {
                        sum[c] += static_cast<float>(p[c]) * weight[j];
                    }
                }
            }
            // The share of the radius left between the point and the rim: 0 on the rim, 1 at the
            // centre.
            const float q = (R - m) / R;
            for (int c = 1; c <= 3; ++c) {
                const float spun = std::trunc((static_cast<float>(own[c]) * weight[0] + sum[c]) / total);
                // The outer tenth of the radius fades from the untouched pixel to the spun one, so
                // the circle shows no edge. At q = 0.05, own 100 and spun 200 meet at about 150;
                // at q = 0 the pixel is unchanged, and from q = 0.1 inwards it is all spun.
                out[4 * x + c] = q <= 0.1f ? trunc_byte((static_cast<float>(own[c]) * (0.1f - q) + spun * q) / 0.1f)
                                           : trunc_byte(spun);
            }
        }
    }
}

// The bilinear sample the other references and the row test measure against. NaN becomes 0, and
// the clamp to one pixel outside each edge keeps the conversion to int in range for infinities and
// values such as 1e30.
void reference_sample(const ImageView& src, float x, float y, uint8_t* out)
{
    x = std::isnan(x) ? 0.0f : std::clamp(x, -1.0f, static_cast<float>(src.width));
    y = std::isnan(y) ? 0.0f : std::clamp(y, -1.0f, static_cast<float>(src.height));
    // Floor, not truncation, so the fraction stays from 0 up to 1 left of the picture too: x =
    // -0.5 gives x0 = -1 and a fraction of 0.5.
    const float fx0 = std::floor(x), fy0 = std::floor(y);
    const int32_t x0 = static_cast<int32_t>(fx0), y0 = static_cast<int32_t>(fy0);
    uint8_t* d = src.data;
    const int32_t w = src.width, h = src.height, s = src.stride_bytes;
    sample_bilinear(x - fx0, y - fy0, pixel_at_clamped(d, x0, y0, w, h, s), pixel_at_clamped(d, x0 + 1, y0, w, h, s),
                    pixel_at_clamped(d, x0, y0 + 1, w, h, s), pixel_at_clamped(d, x0 + 1, y0 + 1, w, h, s), out);
}

// Works in two passes: a ripple sampled from the source into a picture of its own, then
// reference_water_spin from that picture into the destination. The spin needs the finished ripple,
// since its neighbours may lie in later rows.
void reference_water(const ImageView& src, const ImageView& destination, float centre_x, float centre_y, float radius,
                     float wavebloom, float phase)
{
    const int32_t w = src.width, h = src.height;
    const float cx = static_cast<float>(w) * centre_x, cy = static_cast<float>(h) * centre_y;
    // The circle's radius is a share of half the shorter side, the wave length a share of the
    // longer one. For 640 x 480 with radius 0.8 and wavebloom 1, R is 192 and L is 20 pixels.
    const float R = static_cast<float>(std::min(w, h)) * 0.5f * radius;
    const float L = static_cast<float>(std::max(w, h)) * wavebloom * 0.03125f;
    TestImage rippled_image(w, h);
    const ImageView rippled = rippled_image.view();
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            const float d2 = dx * dx + dy * dy;
            float sx = static_cast<float>(x), sy = static_cast<float>(y);
            if (d2 <= R * R) {
                const float u = std::sqrt(d2);
                // A sine that repeats every L pixels outwards, with a height that falls from 10 at
                // the centre to 0 at the rim, so the ripple joins the unmoved pixels outside
                // without a jump.
                float v = std::sin(u / L * 2.0f * kPi - phase) * 10.0f * (R - u) / R;
                // Dividing by u turns dx and dy into a unit direction, so the shift is v times L
                // pixels along the radius. At the centre itself both offsets are 0, so leaving v
                // alone still gives no shift, and the division by zero is avoided.
                if (u != 0.0f) {
                    v = v * (L / u);
                }
                sx = static_cast<float>(x) + v * dx;
                sy = static_cast<float>(y) + v * dy;
            }
            reference_sample(src, sx, sy, rippled.row(y) + 4 * x);
        }
    }
    reference_water_spin(rippled, destination, cx, cy, R);
}

TEST(WarpFastPaths, WaterMatchesTheFloatFormula)
{
    struct Ripple {
        float centre_x, centre_y, radius, wavebloom, phase;
    };
    // centred, off centre and partly outside, a circle wider than the
    // picture, short and long waves
    const Ripple ripples[] = {{0.5f, 0.5f, 0.8f, 1.0f, 0.0f},
                              {0.3f, 0.71f, 0.6f, 0.4f, 1.3f},
                              {0.9f, 0.1f, 2.5f, 3.0f, -0.7f}};
    for (const Size s : kSizes) {
        // The set is taken by reference because the check below compares its address with that of
        // the first one; a copy would never match, and the largest size would be skipped
        // altogether.
        for (const Ripple& r : ripples) {
            if (s.width * s.height > 2000000 && &r != &ripples[0]) {
                continue;  // 12 MP once
            }
            TestImage source(s.width, s.height, 4, 11), fast(s.width, s.height), slow(s.width, s.height);
            const ImageView src = source.view(), f = fast.view(), d = slow.view();
            ASSERT_EQ(apply_effect_water(&src, &f, r.centre_x, r.centre_y, r.radius, r.wavebloom, r.phase), 0);
            reference_water(src, d, r.centre_x, r.centre_y, r.radius, r.wavebloom, r.phase);
            ASSERT_EQ(fast.bytes, slow.bytes) << s.width << "x" << s.height << " centre " << r.centre_x << ","
                                              << r.centre_y << " radius " << r.radius;
        }
    }
}

// Builds the planet as a square with the side of the shorter edge, centres it on opaque black, and
// last blends the seam where the two ends of the source meet.
void reference_tiny_planet(const ImageView& source, const ImageView& destination, float scale, int32_t distance)
{
    const int32_t w = source.width, h = source.height;
    const int32_t s = std::min(w, h);
    // A scale near zero would divide by zero below, so it is moved to one millionth with its sign
    // kept; 0.0 becomes 1e-6.
    if (std::fabs(scale) < 1e-6f) {
        scale = std::copysign(1e-6f, scale);
    }
    TestImage square_image(s, s);
    const ImageView square = square_image.view();
    const float fs = static_cast<float>(s);
    const float two_pi = 2.0f * kPi;
    for (int32_t j = 0; j < s; ++j) {
        uint8_t* out = square.row(j);
        for (int32_t i = 0; i < s; ++i) {
            // The square spans 2 to -2 before scaling, so g falls from left to right and is 0 at i
            // = s / 2.
            const float g = (2.0f - 4.0f * static_cast<float>(i) / fs) / scale;
            const float l = (2.0f - 4.0f * static_cast<float>(j) / fs) / scale;
            // The plane point is carried onto a sphere by the inverse stereographic projection. In
            // the middle g = l = 0, so Z / norm is -1, u is 1 and the source's bottom row is read;
            // far out u nears 0 and the top row is read.
            const float X = 2.0f * g, Y = 2.0f * l, Z = l * l + g * g - 1.0f;
            // The absolute value limits the angle to half a turn, so o runs from 0 to 0.5, and the
            // sign of X then picks the other half. With a positive scale, straight up gives 0.5,
            // the source's middle column, and straight down is where its first and last columns
            // meet.
            const float o = std::atan2(std::fabs(X), -Y) / two_pi;
            const float t = std::clamp(X < 0.0f ? 1.0f - o : o, 0.0f, 1.0f);
            const float norm = std::sqrt(Y * Y + X * X + Z * Z);
            const float u = norm > 0.0f ? std::clamp(std::acos(std::clamp(Z / norm, -1.0f, 1.0f)) / kPi, 0.0f, 1.0f)
                                        : 0.0f;
            const int32_t sx = static_cast<int32_t>(static_cast<float>(w - 1) * t);
            const int32_t sy = static_cast<int32_t>(static_cast<float>(h - 1) * u);
            std::memcpy(out + 4 * i, pixel(source, sx, sy), 4);
            out[4 * i] = 255;
        }
    }
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t black[4] = {255, 0, 0, 0};
            std::memcpy(destination.row(y) + 4 * x, black, 4);
        }
    }
    // The spare space is split in two and rounded down: 37 x 11 gives s = 11 and ox = 13.
    const int32_t ox = h < w ? (w - s) / 2 : 0;
    const int32_t oy = h < w ? 0 : (h - s) / 2;
    for (int32_t y = 0; y < s; ++y) {
        std::memcpy(destination.row(y + oy) + 4 * ox, square.row(y), 4 * static_cast<size_t>(s));
    }
    if (distance != 0) {
        const int32_t c = w / 2;
        // Capping the distance at 99 keeps the divisor at 1 or more, and 64 bits hold the
        // difference for a very negative distance.
        const int64_t divisor = 100 - int64_t{std::min(distance, 99)};
        // The width of the band on each side of the middle column. For w = 640 and distance 30 it
        // is 640 / 70 = 9. The other two limits keep both bands inside the row; at w = 1 it is 0
        // and the loop does not run.
        const int32_t a = static_cast<int32_t>(std::min<int64_t>({w / divisor, c, w - c}));
        for (int32_t y = h / 2; y < h && a > 0; ++y) {
            uint8_t* row = destination.row(y);
            for (int32_t k = 0; k < a; ++k) {
                // Only the columns left of c are written and only those from c on are read,
                // mirrored about the seam, so the blend in place does not meet its own output.
                uint8_t* own = row + 4 * (c - a + k);
                const uint8_t* m = row + 4 * (c + a - 1 - k);
                const float fk = static_cast<float>(k), fa = static_cast<float>(a);
                for (int b = 0; b < 4; ++b) {
                    // The mirrored pixel's share grows from 0 at the band's outer end to (a - 1) /
                    // a beside the seam, where it is the pixel at c, so the two sides nearly agree
                    // there. Alpha goes through the same float arithmetic.
                    own[b] = static_cast<uint8_t>(static_cast<float>(m[b]) * fk / fa
                                                  + static_cast<float>(own[b]) * (1.0f - fk / fa));
                }
            }
        }
    }
}

TEST(WarpFastPaths, TinyPlanetMatchesTheFloatFormula)
{
    struct Planet {
        float scale;
        int32_t distance;
    };
    // the usual planet, a near and a far one, one turned over, the tiniest
    const Planet planets[] = {{1.0f, 30}, {0.37f, 0}, {3.5f, 80}, {-1.7f, 10}, {0.0f, 0}};
    for (const Size s : kSizes) {
        for (const Planet& p : planets) {
            if (s.width * s.height > 2000000 && &p != &planets[0]) {
                continue;  // 12 MP once
            }
            TestImage source(s.width, s.height, 4, 13), fast(s.width, s.height), slow(s.width, s.height);
            const ImageView src = source.view(), f = fast.view(), d = slow.view();
            ASSERT_EQ(apply_effect_tiny_planet(&src, &f, p.scale, p.distance, nullptr), 0);
            reference_tiny_planet(src, d, p.scale, p.distance);
            ASSERT_EQ(fast.bytes, slow.bytes) << s.width << "x" << s.height << " scale " << p.scale;
        }
    }
}

// The circle warps as they were, one point at a time: outside the circle
// (or with none) the pixel with alpha 255, inside it point(out, dx, dy, r,
// circle) for the point's offset and distance from the centre.
struct ReferenceCircle {
    float cx, cy, R;
};

// Shared by the swirl and the two radial warps. Centre and radius come as percentages, the radius
// of half the shorter side, and are truncated to whole pixels: 23 percent of 37 is 8.51 and gives
// 8.
template <class Point>
void reference_circle(const ImageView& src, const ImageView& destination, float cxp, float cyp, float rp,
                      Point point)
{
    const int32_t w = src.width, h = src.height;
    const ReferenceCircle c{std::trunc(static_cast<float>(w) * cxp / 100.0f),
                            std::trunc(static_cast<float>(h) * cyp / 100.0f),
                            std::trunc(static_cast<float>(std::min(w, h)) * 0.5f * rp / 100.0f)};
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* out = destination.row(y);
        const uint8_t* in = src.row(y);
        for (int32_t x = 0; x < w; ++x) {
            const float dx = static_cast<float>(x) - c.cx, dy = static_cast<float>(y) - c.cy;
            const float d2 = dx * dx + dy * dy;
            // The negated test catches a radius of 0 as well as NaN, so point can divide by R. A
            // radius whose square overflows to infinity puts every pixel inside.
            if (!(c.R > 0.0f) || d2 > c.R * c.R) {
                std::memcpy(out + 4 * x, in + 4 * x, 4);
                out[4 * x] = 255;
                continue;
            }
            point(out + 4 * x, dx, dy, std::sqrt(d2), c);
        }
    }
}

// circle_warp's swirl as it was
void reference_swirl(const ImageView& src, const ImageView& destination, float cxp, float cyp, float rp, float angle)
{
    const int32_t w = src.width, h = src.height;
    reference_circle(src, destination, cxp, cyp, rp,
                     [&](uint8_t* out, float dx, float dy, float r, const ReferenceCircle& c) {
                         // The turn is the full angle at the centre and fades to 0 at the rim,
                         // where the picture joins its surroundings. With R = 120 and angle 2, a
                         // point at r = 60 turns by 1 radian.
                         const float a2 = std::atan2(dy, dx) + (c.R - r) * angle / c.R;
                         const float sx = std::clamp(c.cx + std::cos(a2) * r, 0.0f, static_cast<float>(w - 1));
                         const float sy = std::clamp(c.cy + std::sin(a2) * r, 0.0f, static_cast<float>(h - 1));
                         // Takes a single source pixel with no interpolation, so one index off by
                         // one shows up as different bytes.
                         std::memcpy(out, pixel(src, clamp_index(sx, w), clamp_index(sy, h)), 4);
                     });
}

TEST(WarpFastPaths, SwirlMatchesTheFloatFormula)
{
    struct Swirl {
        float cx, cy, radius, angle;
    };
    // centred, off centre and past the edge, wider than the picture, a
    // backward turn, a huge one
    const Swirl swirls[] = {{50, 50, 50, 2.0f},   {23, 71, 80, -5.5f}, {90, 10, 250, 0.7f},
                            {50, 50, 100, 40.0f}, {50, 50, 60, 1e9f}};
    for (const Size s : kSizes) {
        for (const Swirl& c : swirls) {
            if (s.width * s.height > 2000000 && &c != &swirls[0]) {
                continue;  // 12 MP once
            }
            TestImage source(s.width, s.height, 4, 17), fast(s.width, s.height), slow(s.width, s.height);
            const ImageView src = source.view(), f = fast.view(), d = slow.view();
            ASSERT_EQ(apply_effect_swirled(&src, &f, c.cx, c.cy, c.radius, c.angle, nullptr), 0);
            reference_swirl(src, d, c.cx, c.cy, c.radius, c.angle);
            ASSERT_EQ(fast.bytes, slow.bytes) << s.width << "x" << s.height << " angle " << c.angle;
        }
    }
}

// The caps the processor can run, lowest first, for the forms chosen by
// the cap.
std::vector<IsaCap> runnable_caps()
{
    std::vector<IsaCap> caps{IsaCap::plain};
    // CircleWarpsMatchTheFloatFormula takes the last entry as the highest cap, so a new cap has to
    // be added in rising order. The plain entry means the list is not empty.
    if (__builtin_cpu_supports("avx2")) {
        caps.push_back(IsaCap::avx2);
    }
    return caps;
}

// Keeps the cap in force and gives it back at the end of the test.
class CapScope {
public:
    CapScope() : before_(isa_cap()) {}
    // Runs on an early return too, which is what a failing ASSERT does, so the tests that follow
    // do not inherit a lowered cap.
    ~CapScope() { set_isa_cap(before_); }
    // A copy would set the cap back a second time, at the end of its own scope.
    CapScope(const CapScope&) = delete;
    CapScope& operator=(const CapScope&) = delete;

private:
    IsaCap before_;
};

TEST(WarpFastPaths, RowSamplesMatchThePointByPointSample)
{
    // Points inside, on the last column and row (whose right or lower
    // neighbour repeats the edge), just outside, far outside, and NaN and
    // infinities, mixed so that most steps of eight hold some of each kind
    // and some hold none; a picture whose rows are padded.
    struct Picture {
        int32_t width, height, padding;
    };
    const Picture pictures[] = {{1, 1, 0}, {2, 3, 0}, {37, 11, 0}, {64, 48, 12}, {640, 480, 0}};
    // The last value lies just left of the picture: it floors to -1 with a fraction just under 1,
    // where truncation would give 0.
    const float odd[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, -1.0f, -0.5f, -1e-7f};
    for (const Picture& p : pictures) {
        const int32_t stride = 4 * p.width + p.padding;
        std::vector<uint8_t> bytes = Filterwerk::Test::random_bytes(static_cast<size_t>(stride) * p.height, 21);
        // The view takes the height before the width, the reverse of Picture.
        const ImageView src{bytes.data(), p.height, p.width, stride};
        std::mt19937 random(static_cast<uint32_t>(p.width * 1000 + p.height));
        std::uniform_real_distribution<float> across(-2.0f, static_cast<float>(p.width) + 1.0f);
        std::uniform_real_distribution<float> down(-2.0f, static_cast<float>(p.height) + 1.0f);
        std::uniform_int_distribution<int> kind(0, 15);
        // 500 steps of eight and three points over, so the full run also ends in a partial step.
        const int32_t n = 4003;
        std::vector<float> xs(n), ys(n);
        for (int32_t i = 0; i < n; ++i) {
            const bool plain_block = (i / 8) % 3 == 0;  // every third step all inside, if the picture has room
            // Stopping short of the last column leaves room for the right neighbour: a width of
            // 640 allows up to 638.999. For a width of 1 the limit would be negative, so it is
            // raised to 0.
            xs[i] = std::clamp(across(random), 0.0f, std::max(0.0f, static_cast<float>(p.width) - 1.001f));
            ys[i] = std::clamp(down(random), 0.0f, std::max(0.0f, static_cast<float>(p.height) - 1.001f));
            if (plain_block) {
                continue;
            }
            switch (kind(random)) {
            case 0: xs[i] = static_cast<float>(p.width - 1); break;
            case 1: ys[i] = static_cast<float>(p.height - 1); break;
            case 2: xs[i] = odd[static_cast<size_t>(i) % std::size(odd)]; break;
            case 3: ys[i] = odd[static_cast<size_t>(i) % std::size(odd)]; break;
            case 4: xs[i] = across(random); ys[i] = down(random); break;
            // Whole coordinates make both fractions zero.
            case 5: xs[i] = std::floor(xs[i]); ys[i] = std::floor(ys[i]); break;
            default: break;
            }
        }
        std::vector<uint8_t> expected(4 * static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            reference_sample(src, xs[i], ys[i], expected.data() + 4 * i);
        }
        std::vector<uint8_t> plain(expected.size()), wide(expected.size());
        sample_bilinear_row_plain(src, xs.data(), ys.data(), n, plain.data());
        EXPECT_EQ(plain, expected) << p.width << "x" << p.height;
        if (__builtin_cpu_supports("avx2")) {
            // every count of a last, partial step
            for (const int32_t count : {n, n - 1, 8, 7, 1, 0}) {
                // Cleared before each count so that the last check can tell that nothing was
                // written past the requested points.
                std::fill(wide.begin(), wide.end(), 0);
                sample_bilinear_row_avx2(src, xs.data(), ys.data(), count, wide.data());
                EXPECT_TRUE(std::equal(wide.begin(), wide.begin() + 4 * count, expected.begin()))
                    << p.width << "x" << p.height << " count " << count;
                EXPECT_TRUE(std::all_of(wide.begin() + 4 * count, wide.end(), [](uint8_t b) { return b == 0; }));
            }
        }
    }
}

// circle_warp's caricature and fish-eye as they were
void reference_circle_warp(const ImageView& src, const ImageView& destination, float cxp, float cyp, float rp,
                           bool caricature)
{
    const int32_t w = src.width, h = src.height;
    reference_circle(src, destination, cxp, cyp, rp,
                     [&](uint8_t* out, float dx, float dy, float r, const ReferenceCircle& c) {
                         const float a = std::atan2(dy, dx);
                         // Both curves leave the centre and the rim in place and move what lies
                         // between. With R = 100, a point at r = 25 reads from 50 for the
                         // caricature, which shrinks the middle, and from 6.25 for the fish-eye,
                         // which enlarges it.
                         const float r2 = caricature ? std::sqrt(r * c.R) : r * r / c.R;
                         const float sx = std::clamp(c.cx + std::cos(a) * r2, 0.0f, static_cast<float>(w - 1));
                         const float sy = std::clamp(c.cy + std::sin(a) * r2, 0.0f, static_cast<float>(h - 1));
                         reference_sample(src, sx, sy, out);
                     });
}

TEST(WarpFastPaths, CircleWarpsMatchTheFloatFormula)
{
    struct Circle {
        float cx, cy, radius;
    };
    // centred, off centre, wider than the picture, none, centred outside
    // the picture, and one whose float square is far beyond any distance
    const Circle circles[] = {{50, 50, 100}, {23, 71, 80}, {90, 10, 250}, {50, 50, 0}, {150, -20, 60}, {50, 50, 1e25f}};
    // Has to stand before the first set_isa_cap, since it remembers the cap it finds.
    const CapScope keep;
    const std::vector<IsaCap> caps = runnable_caps();
    for (const IsaCap cap : caps) {
        set_isa_cap(cap);
        for (const Size s : kSizes) {
            for (const Circle& c : circles) {
                if (s.width * s.height > 2000000 && (&c != &circles[0] || cap != caps.back())) {
                    continue;  // 12 MP once
                }
                TestImage source(s.width, s.height, 4, 19), slow(s.width, s.height);
                const ImageView src = source.view(), d = slow.view();
                for (const bool caricature : {false, true}) {
                    // A new output for each warp, so a pixel that one leaves unwritten cannot pass
                    // with bytes from the warp before.
                    TestImage fast(s.width, s.height);
                    const ImageView f = fast.view();
                    const int32_t code = caricature ? apply_effect_caricature(&src, &f, c.cx, c.cy, c.radius, nullptr)
                                                    : apply_effect_fisheye(&src, &f, c.cx, c.cy, c.radius, nullptr);
                    ASSERT_EQ(code, 0);
                    reference_circle_warp(src, d, c.cx, c.cy, c.radius, caricature);
                    ASSERT_EQ(fast.bytes, slow.bytes) << s.width << "x" << s.height << " circle " << c.cx << " "
                                                      << c.cy << " " << c.radius << (caricature ? " caricature" : "")
                                                      << " cap " << static_cast<int>(cap);
                }
            }
        }
    }
}

void reference_cylinder_mirror(const ImageView& source, const ImageView& destination)
{
    const int32_t w = source.width, h = source.height;
    const float D = std::trunc(std::sqrt(static_cast<float>(int64_t{h} * h + int64_t{w} * w)));
    // B is a tenth of the diagonal plus 44 percent of the rest: 640 x 480 has D = 800 and B =
    // 396.8. For a picture of at least one pixel D is 1 or more, so the division by B holds.
    const float B = (D - 0.1f * D) * 44.0f / 100.0f + 0.1f * D;
    for (int32_t row = 0; row < h; ++row) {
        uint8_t* out = destination.row(row);
        for (int32_t col = 0; col < w; ++col) {
            const float x = static_cast<float>(col - w / 2), y = static_cast<float>(row - h / 2);
            const float e = std::sqrt(x * x + y * y);
            const float a = std::atan2(y, x);
            // The direction becomes a length from -w to w and the distance becomes an angle in t.
            // Right of the centre on the middle row the direction is 0, so l is 0 and all those
            // points read the centre pixel.
            const float l = a / kPi * static_cast<float>(w);
            const float t = e * static_cast<float>(h) / B * kPi / 180.0f;
            // l can reach a full width from the middle, so many points land outside the picture
            // and rely on clamp_index to take the edge.
            const int32_t sx = clamp_index(std::trunc(std::cos(t) * l + static_cast<float>(w / 2)), w);
            const int32_t sy = clamp_index(std::trunc(std::sin(t) * l + static_cast<float>(h / 2)), h);
            std::memcpy(out + 4 * col, pixel(source, sx, sy), 4);
        }
    }
}

TEST(WarpFastPaths, CylinderMirrorMatchesTheFloatFormula)
{
    for (const Size s : kSizes) {
        TestImage source(s.width, s.height, 4, 7), fast(s.width, s.height), slow(s.width, s.height);
        const ImageView src = source.view(), f = fast.view(), r = slow.view();
        ASSERT_EQ(apply_effect_cylindermirror(&src, &f), 0);
        reference_cylinder_mirror(src, r);
        ASSERT_EQ(fast.bytes, slow.bytes) << s.width << "x" << s.height;
    }
}

TEST(WarpFastPaths, EstimatesStayCloseToTheTrueValues)
{
    std::mt19937_64 generator(3);
    std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0), turn(-1.0e5, 1.0e5), cosine(-1.0, 1.0);
    constexpr int32_t n = 1 << 16;
    std::vector<double> y(n), x(n), t(n), v(n), angle(n), sine(n), cos(n), arc(n);
    for (int32_t i = 0; i < n; ++i) {
        // whole numbers, axes and tiny angles among them, as the warps pass
        y[i] = i % 7 == 0 ? 0.0 : std::round(coordinate(generator) / (i % 3 == 0 ? 1000.0 : 1.0));
        x[i] = i % 11 == 0 ? 0.0 : std::round(coordinate(generator));
        // Every fifth angle is scaled down to below 1e-4; of the others, the even ones stay within
        // 10 and the odd ones reach 1e5.
        t[i] = i % 5 == 0 ? std::ldexp(turn(generator), -30) : turn(generator) / (i % 2 == 0 ? 1.0e4 : 1.0);
        // Every thirteenth value is exactly 1 or -1, the ends of the range acos accepts.
        v[i] = i % 13 == 0 ? std::copysign(1.0, cosine(generator)) : cosine(generator);
    }
    estimate_atan2(y.data(), x.data(), angle.data(), n);
    estimate_sincos(t.data(), sine.data(), cos.data(), n);
    estimate_acos(v.data(), arc.data(), n);
    for (int32_t i = 0; i < n; ++i) {
        const long double a = atan2l(y[i], x[i]);
        // The tolerance is relative, so tiny angles must be just as exact in proportion, and where
        // y and x are both 0 the estimate must be exactly 0. The three checks below use an
        // absolute tolerance.
        ASSERT_LE(std::fabs(static_cast<long double>(angle[i]) - a), 1e-12L * std::fabs(a)) << y[i] << " " << x[i];
        ASSERT_LE(std::fabs(static_cast<long double>(sine[i]) - sinl(t[i])), 1e-11L) << t[i];
        ASSERT_LE(std::fabs(static_cast<long double>(cos[i]) - cosl(t[i])), 1e-11L) << t[i];
        ASSERT_LE(std::fabs(static_cast<long double>(arc[i]) - acosl(v[i])), 1e-11L) << v[i];
    }
    const double outside[] = {2.0e5, -1.0e6, NAN, INFINITY};
    double s[4], c[4];
    // Past its range the function must answer NaN, not a poor estimate, because settled_index
    // turns NaN into -1.
    estimate_sincos(outside, s, c, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(std::isnan(s[k]) && std::isnan(c[k])) << outside[k];
    }
}

// An index is returned only if the estimate less and plus its bound lead to the same one, with the
// ends held as in clamp_index; otherwise the answer is -1.
TEST(WarpFastPaths, SettledIndexOnlyWhereTheWholeRangeAgrees)
{
    struct Case {
        double estimate, bound;
        int32_t n, index;
    };
    // 5.95 with bound 0.1 reaches from 5.85 to 6.05 and could be 5 or 6, so it is -1. 0.05 also
    // crosses an integer, but everything below 0 counts as 0, so it is settled; 9.5 with 0.4 stays
    // at the last index, 9.
    const Case cases[] = {{5.5, 0.1, 10, 5},   {5.95, 0.1, 10, -1}, {5.05, 0.1, 10, -1}, {0.05, 0.1, 10, 0},
                          {-3.0, 0.1, 10, 0},  {8.95, 0.1, 10, -1}, {9.5, 0.4, 10, 9},   {1e9, 1.0, 10, 9},
                          {NAN, 0.1, 10, -1},  {0.5, 0.1, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(settled_index(c.estimate, c.bound, c.n), c.index) << c.estimate << " " << c.bound;
    }
}

}  // namespace
}  // namespace Filterwerk
