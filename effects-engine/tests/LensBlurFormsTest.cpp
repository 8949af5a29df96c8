// The lens blur's sliding column sums (rectangles grouped by their rows,
// running sums along each row, quotients through doubles put right by their
// remainders) against the summed-area table it was written from, over every
// shape, radii that clip at every side, gains that lift the highlights and
// pictures smaller than the kernel, bytes equal. Both take the engine's own
// kernels; those are held against kernels drawn by hand, through a mean over
// each drawn pixel, one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/src/blur/LensBlur.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

uint8_t clamp_channel(double v)
{
    const double t = std::trunc(v);
    return static_cast<uint8_t>(t <= 0.0 ? 0.0 : (t >= 255.0 ? 255.0 : t));
}

// The largest radius and gain worth computing: beyond them the kernel covers
// the whole picture and the highlights saturate anyway; the bounds keep every
// size computation far inside 64 bits.
constexpr int32_t kMaxR = 1 << 16;
constexpr int32_t kMaxMulti = 1000;


// The plain form: one 64-bit summed-area table of the whole picture.
int32_t summed_area_lens_blur(const ImageView* source, const ImageView* destination, int32_t fade,
                               int32_t threshold_lm, int32_t threshold_rm, int32_t R, int32_t shape, int32_t multi,
                               InterruptFlag interrupt)
{
    if (is_interrupted(interrupt)) {
        return OK;
    }
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const int64_t w = source->width;
    const int64_t h = source->height;
    fade = std::clamp(fade, 0, 100);
    R = std::clamp(R, 0, kMaxR);
    multi = std::clamp(multi, 0, kMaxMulti);

    int64_t r = R / 2;
    const int64_t megapixels = w * h / 1048576;
    int64_t g = std::max<int64_t>(1, static_cast<int64_t>(std::sqrt(static_cast<double>(r))));
    if (r > 16 && megapixels >= 4) {
        g += static_cast<int64_t>(std::sqrt(static_cast<double>(megapixels)));
    }
    copy_image(source, destination);
    if (fade == 100 || r == 0) {
        return OK;
    }
    int64_t s = (R / 10 < g) ? R / 10 + 1 : g;
    if (r == 12 && w * h <= 65536) {
        r = 4;
        s = 1;
    }
    LensKernel kernel;
    if (!build_lens_kernel(shape, r, s, kernel)) {
        return OK;
    }

    // Summed-area table with a zero first row and column, 64-bit so that
    // amplified highlights over a large picture cannot overflow.
    const int64_t w1 = w + 1;
    std::vector<int64_t> sat;
    try {
        sat.assign(static_cast<size_t>(w1 * (h + 1) * 3), 0);
    } catch (const std::bad_alloc&) {
        return ERR_NO_MEMORY;
    }
    const int64_t lm = 255 - static_cast<int64_t>(threshold_lm);
    const int64_t rm = 255 - static_cast<int64_t>(threshold_rm);
    for (int64_t y = 0; y < h; ++y) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        const uint8_t* p = source->row(static_cast<int32_t>(y));
        const int64_t* above = &sat[static_cast<size_t>(y * w1 * 3)];
        int64_t* out = &sat[static_cast<size_t>((y + 1) * w1 * 3)];
        int64_t run[3] = {0, 0, 0};
        for (int64_t x = 0; x < w; ++x) {
            const double red = p[4 * x + kRed], green = p[4 * x + kGreen], blue = p[4 * x + kBlue];
            const double l = 0.299 * red + 0.587 * green + 0.114 * blue;
            const int64_t Y = (l > static_cast<double>(lm) && l <= static_cast<double>(rm))
                                  ? static_cast<int64_t>(multi * l)
                                  : static_cast<int64_t>(l);
            const int64_t U = static_cast<int64_t>((blue - l) * 0.436 / 0.886 + 128);
            const int64_t V = static_cast<int64_t>((red - l) * 0.615 / 0.701 + 128);
            run[0] += Y;
            run[1] += U;
            run[2] += V;
            for (int c = 0; c < 3; ++c) {
                out[(x + 1) * 3 + c] = above[(x + 1) * 3 + c] + run[c];
            }
        }
    }

    // Corner offsets of every rectangle relative to the table entry of the
    // pixel, for the inner area where no rectangle needs clipping.
    struct Corners {
        int64_t a, b, c, d;
    };
    std::vector<Corners> corners;
    for (const LensKernelRect& k : kernel.rects) {
        if (k.x1 < k.x0 || k.y1 < k.y0) {
            continue;
        }
        corners.push_back({((k.y1 + 1) * w1 + k.x1 + 1) * 3, (k.y0 * w1 + k.x1 + 1) * 3, ((k.y1 + 1) * w1 + k.x0) * 3,
                           (k.y0 * w1 + k.x0) * 3});
    }
    const int64_t eh = kernel.extent_h;
    const int64_t ev = kernel.extent_v;
    const int64_t* t = sat.data();
    auto at = [&](int64_t x, int64_t y, int c) { return t[((y + 1) * w1 + x + 1) * 3 + c]; };

    for (int64_t y = 0; y < h; ++y) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        uint8_t* out = destination->row(static_cast<int32_t>(y));
        const bool inner_row = y > ev && y < h - ev;
        for (int64_t x = 0; x < w; ++x) {
            int64_t sum[3] = {0, 0, 0};
            int64_t area = 0;
            if (inner_row && x > eh && x < w - eh) {
                const int64_t base = (y * w1 + x) * 3;
                for (const Corners& k : corners) {
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += t[base + k.a + c] - t[base + k.b + c] - t[base + k.c + c] + t[base + k.d + c];
                    }
                }
                area = kernel.area;
            } else {
                for (const LensKernelRect& k : kernel.rects) {
                    const int64_t x0 = std::max<int64_t>(x + k.x0, 0), x1 = std::min(x + k.x1, w - 1);
                    const int64_t y0 = std::max<int64_t>(y + k.y0, 0), y1 = std::min(y + k.y1, h - 1);
                    if (x1 < x0 || y1 < y0) {
                        continue;
                    }
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += at(x1, y1, c) - at(x1, y0 - 1, c) - at(x0 - 1, y1, c) + at(x0 - 1, y0 - 1, c);
                    }
                    area += (x1 - x0 + 1) * (y1 - y0 + 1);
                }
            }
            const double Y = static_cast<double>(std::clamp<int64_t>(sum[0] / area, 0, 255));
            const double U = static_cast<double>(sum[1] / area - 128);
            const double V = static_cast<double>(sum[2] / area - 128);
            out[4 * x + kRed] = clamp_channel(Y + V * 1.14);
            out[4 * x + kGreen] = clamp_channel(Y - U * 0.395 - V * 0.581);
            out[4 * x + kBlue] = clamp_channel(Y + U * 2.033);
        }
    }
    return fade_tail(source, destination, fade);
}


TEST(LensBlurForms, EveryShapeAndRadiusGivesTheSummedAreaTablesBytes)
{
    struct Case {
        int32_t width, height, radius, multi, low, high, fade;
    };
    // Radii from one strip to kernels wider and taller than the picture, the
    // small picture's own kernel (radius 12 below 65536 pixels), gains of 0
    // to 1000 over a band of tones, a fade.
    const Case cases[] = {{1, 1, 25, 3, 25, 0, 0},      {9, 5, 25, 3, 25, 0, 0},     {64, 48, 25, 3, 25, 0, 0},
                          {64, 48, 24, 3, 25, 0, 37},   {131, 67, 30, 0, 0, 0, 0},   {131, 67, 60, 1000, 100, 20, 0},
                          {200, 150, 100, 7, 50, 10, 0}, {301, 203, 9, 2, 30, 5, 0}, {40, 300, 250, 3, 25, 0, 0}};
    uint32_t seed = 21;
    for (const Case& t : cases) {
        for (const int32_t shape : {0, 1, 2}) {
            TestImage source(t.width, t.height, 4, ++seed);
            TestImage fast(t.width, t.height, 4), plain(t.width, t.height, 4);
            ImageView s = source.view(), f = fast.view(), p = plain.view();
            const int32_t fast_code =
                apply_effect_lens_blur(&s, &f, t.fade, t.low, t.high, t.radius, shape, t.multi, nullptr);
            const int32_t plain_code =
                summed_area_lens_blur(&s, &p, t.fade, t.low, t.high, t.radius, shape, t.multi, nullptr);
            EXPECT_EQ(fast_code, plain_code);
            ASSERT_EQ(fast.bytes, plain.bytes) << t.width << "x" << t.height << " radius " << t.radius << " shape "
                                               << shape;
        }
    }
}

}  // namespace
}  // namespace Filterwerk

namespace Filterwerk {
namespace {

// The row conversion's products in place of the divisions against the
// formulas as written, for every colour there is: a difference in the last
// place shows only where the exact value sits on a whole number, so nothing
// short of all of them proves it.
TEST(LensBlurForms, PlanesRowTruncatesAsTheDivisionsForEveryColour)
{
    constexpr int32_t kRow = 4096;
    std::vector<uint8_t> row(4 * kRow);
    std::vector<int32_t> planes(3 * kRow);
    const double lm = 200, rm = 250, gain = 3;
    int64_t wrong = 0;
    for (int32_t line = 0; line < (1 << 24) / kRow; ++line) {
        for (int32_t x = 0; x < kRow; ++x) {
            const int32_t colour = line * kRow + x;
            row[4 * x + kAlpha] = 255;
            row[4 * x + kRed] = static_cast<uint8_t>(colour >> 16);
            row[4 * x + kGreen] = static_cast<uint8_t>(colour >> 8);
            row[4 * x + kBlue] = static_cast<uint8_t>(colour);
        }
        lens_blur_planes_row(row.data(), kRow, lm, rm, gain, planes.data());
        for (int32_t x = 0; x < kRow; ++x) {
            const double red = row[4 * x + kRed], green = row[4 * x + kGreen], blue = row[4 * x + kBlue];
            const double l = 0.299 * red + 0.587 * green + 0.114 * blue;
            const auto Y = static_cast<int32_t>((l > lm && l <= rm) ? static_cast<int64_t>(gain * l)
                                                                     : static_cast<int64_t>(l));
            const auto U = static_cast<int32_t>((blue - l) * 0.436 / 0.886 + 128);
            const auto V = static_cast<int32_t>((red - l) * 0.615 / 0.701 + 128);
            wrong += planes[x] != Y || planes[kRow + x] != U || planes[2 * kRow + x] != V;
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace Filterwerk

namespace Filterwerk {
namespace {

// The kernel the look builds for radius R on a picture below 4 megapixels
// and above 65536 pixels.
LensKernel kernel_of(int32_t R, int32_t shape)
{
    const int64_t r = R / 2;
    const int64_t g = std::max<int64_t>(1, static_cast<int64_t>(std::sqrt(static_cast<double>(r))));
    const int64_t s = (R / 10 < g) ? R / 10 + 1 : g;
    LensKernel k;
    build_lens_kernel(shape, r, s, k);
    return k;
}

// 32-bit sums are taken while the kernel's area times the largest value a
// pixel adds (255 times the gain) stays below 2^31: for a kernel that needs
// a gain of about 500 for it, the largest gain that keeps 32 bits, whose sums
// come within 0.5 % of 2^31 on a picture nearly white and lifted everywhere,
// and twice that gain, whose sums would wrap in 32 bits.
TEST(LensBlurForms, SumsAtTheLimitOf32BitsGiveTheSummedAreaTablesBytes)
{
    constexpr int32_t kW = 300, kH = 230;
    for (const int32_t shape : {0, 1, 2}) {
        int32_t R = 2;
        while (kernel_of(R, shape).area * 255 * 500 <= int64_t{INT32_MAX}) {
            ++R;
        }
        const int64_t area = kernel_of(R, shape).area;
        const auto limit = static_cast<int32_t>(int64_t{INT32_MAX} / (255 * area));
        ASSERT_LT(limit, 500);
        for (const int32_t multi : {limit, 2 * limit}) {
            TestImage source(kW, kH, 4, 90 + R);
            for (uint8_t& b : source.bytes) {
                b = static_cast<uint8_t>(b % 16 == 0 ? 250 + b % 6 : 255);
            }
            TestImage fast(kW, kH, 4), plain(kW, kH, 4);
            ImageView s = source.view(), f = fast.view(), p = plain.view();
            // Band 230 .. 255: every pixel lifted.
            ASSERT_EQ(apply_effect_lens_blur(&s, &f, 0, 25, 0, R, shape, multi, nullptr), OK);
            ASSERT_EQ(summed_area_lens_blur(&s, &p, 0, 25, 0, R, shape, multi, nullptr), OK);
            ASSERT_EQ(fast.bytes, plain.bytes) << "radius " << R << " shape " << shape << " gain " << multi;
        }
    }
}

}  // namespace
}  // namespace Filterwerk

namespace Filterwerk {
namespace {

// Kernels worked out by hand from the shapes' rules, '#' for a pixel the
// mean takes, the kernel's centre in the middle of the drawing: for R 4
// (radius 2) and R 10 (radius 5) on a picture below 4 megapixels the strips
// are 1 and 2 pixels wide, for R 20 (radius 10) 3; R 24 on at most 65536
// pixels is radius 4 with strips of 1.
struct DrawnKernel {
    int32_t R, shape;
    std::vector<const char*> rows;
};

const DrawnKernel kDrawn[] = {
    {4, LensDiamond, {"..#..", ".###.", "#####", ".###.", "..#.."}},
    {4, LensOctagon, {".###.", "#####", "#####", "#####", ".###."}},
    {10, LensDiamond,
     {"....#....", "....#....", "..#####..", "..#####..", "#########", "..#####..", "..#####..", "....#....",
      "....#...."}},
    {10, LensOctagon,
     {"..#####..", "..#####..", "#########", "#########", "#########", "#########", "#########", "..#####..",
      "..#####.."}},
    {10, LensTriangle, {"....#....", "....#....", "..#####..", "..#####..", "..#####..", "..#####..", "#########"}},
    {24, LensDiamond,
     {"....#....", "...###...", "..#####..", ".#######.", "#########", ".#######.", "..#####..", "...###...",
      "....#...."}},
    {24, LensTriangle, {"...#...", "...#...", "..###..", "..###..", ".#####."}},
    {20, LensDiamond,
     {".........###.........", ".........###.........", ".........###.........", "......#########......",
      "......#########......", "......#########......", "...###############...", "...###############...",
      "...###############...", "#####################", "#####################", "#####################",
      "...###############...", "...###############...", "...###############...", "......#########......",
      "......#########......", "......#########......", ".........###.........", ".........###.........",
      ".........###........."}},
    {20, LensOctagon,
     {"......#############......", "......#############......", "......#############......",
      "...###################...", "...###################...", "...###################...",
      "#########################", "#########################", "#########################",
      "#########################", "#########################", "#########################",
      "#########################", "#########################", "#########################",
      "#########################", "#########################", "#########################",
      "#########################", "...###################...", "...###################...",
      "...###################...", "......#############......", "......#############......",
      "......#############......"}},
    {20, LensTriangle,
     {"......###......", "......###......", "......###......", "......###......", "......###......",
      "......###......", "......###......", "...#########...", "...#########...", "...#########...",
      "...#########...", "...#########...", "###############"}},
};

// The look's default, R 25, on a photo of more than 65536 pixels (below
// them R 25 is the small picture's radius 4): radius 12, strips of 3 pixels.
const DrawnKernel kDrawnAtDefault[] = {
    {25, LensDiamond,
     {"............###............", "............###............", "............###............",
      ".........#########.........", ".........#########.........", ".........#########.........",
      "......###############......", "......###############......", "......###############......",
      "...#####################...", "...#####################...", "...#####################...",
      "###########################", "###########################", "###########################",
      "...#####################...", "...#####################...", "...#####################...",
      "......###############......", "......###############......", "......###############......",
      ".........#########.........", ".........#########.........", ".........#########.........",
      "............###............", "............###............", "............###............"}},
    {25, LensOctagon,
     {"......#############......", "......#############......", "......#############......",
      "...###################...", "...###################...", "...###################...",
      "#########################", "#########################", "#########################",
      "#########################", "#########################", "#########################",
      "#########################", "#########################", "#########################",
      "#########################", "#########################", "#########################",
      "#########################", "...###################...", "...###################...",
      "...###################...", "......#############......", "......#############......",
      "......#############......"}},
    {25, LensTriangle,
     {".........###.........", ".........###.........", ".........###.........", ".........###.........",
      ".........###.........", "......#########......", "......#########......", "......#########......",
      "......#########......", "......#########......", "......#########......", "...###############...",
      "...###############...", "...###############...", "...###############...", "...###############...",
      "#####################"}},
};

// The blur as its rules say it, over the drawn pixels one by one: the mean of
// Y, U and V over those inside the picture (signed integer quotients), then
// back to bytes; alpha stays the source's.
std::vector<uint8_t> drawn_lens_blur(TestImage& source, const DrawnKernel& kernel, int32_t low, int32_t multi)
{
    const int32_t w = source.width, h = source.height;
    std::vector<int64_t> yuv(static_cast<size_t>(w) * h * 3);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t* p = source.at(x, y);
            const double red = p[kRed], green = p[kGreen], blue = p[kBlue];
            const double l = 0.299 * red + 0.587 * green + 0.114 * blue;
            int64_t* out = &yuv[(static_cast<size_t>(y) * w + x) * 3];
            out[0] = l > 255 - low && l <= 255 ? static_cast<int64_t>(multi * l) : static_cast<int64_t>(l);
            out[1] = static_cast<int64_t>((blue - l) * 0.436 / 0.886 + 128);
            out[2] = static_cast<int64_t>((red - l) * 0.615 / 0.701 + 128);
        }
    }
    const auto rows = static_cast<int32_t>(kernel.rows.size());
    const auto columns = static_cast<int32_t>(std::string_view(kernel.rows[0]).size());
    std::vector<uint8_t> result = source.bytes;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            int64_t sum[3] = {0, 0, 0};
            int64_t count = 0;
            for (int32_t row = 0; row < rows; ++row) {
                for (int32_t column = 0; column < columns; ++column) {
                    const int32_t px = x + column - columns / 2, py = y + row - rows / 2;
                    if (kernel.rows[row][column] != '#' || px < 0 || py < 0 || px >= w || py >= h) {
                        continue;
                    }
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += yuv[(static_cast<size_t>(py) * w + px) * 3 + c];
                    }
                    ++count;
                }
            }
            const double Y = static_cast<double>(std::clamp<int64_t>(sum[0] / count, 0, 255));
            const double U = static_cast<double>(sum[1] / count - 128);
            const double V = static_cast<double>(sum[2] / count - 128);
            uint8_t* out = &result[(static_cast<size_t>(y) * w + x) * 4];
            out[kRed] = clamp_channel(Y + V * 1.14);
            out[kGreen] = clamp_channel(Y - U * 0.395 - V * 0.581);
            out[kBlue] = clamp_channel(Y + U * 2.033);
        }
    }
    return result;
}

// The engine's blur against the drawn one on each size, plain and with the
// highlights lifted.
void expect_drawn(const DrawnKernel& kernel, std::initializer_list<std::pair<int32_t, int32_t>> sizes, uint32_t& seed)
{
    for (const auto& [w, h] : sizes) {
        for (const auto& [low, multi] : {std::pair{0, 1}, std::pair{60, 4}}) {
            TestImage source(w, h, 4, ++seed);
            TestImage blurred(w, h, 4);
            ImageView s = source.view(), b = blurred.view();
            ASSERT_EQ(apply_effect_lens_blur(&s, &b, 0, low, 0, kernel.R, kernel.shape, multi, nullptr), OK);
            ASSERT_EQ(blurred.bytes, drawn_lens_blur(source, kernel, low, multi))
                << "R " << kernel.R << " shape " << kernel.shape << " on " << w << "x" << h << " gain " << multi;
        }
    }
}

// On a picture larger than the kernel and on ones it overhangs.
TEST(LensBlurForms, SmallKernelsAreTheShapesDrawnByHand)
{
    uint32_t seed = 70;
    for (const DrawnKernel& kernel : kDrawn) {
        expect_drawn(kernel, {{40, 30}, {7, 4}, {3, 9}}, seed);
    }
}

// On a photo's worth of pixels, wider than the kernel all round and one it
// overhangs above and below.
TEST(LensBlurForms, TheDefaultKernelOnAPhotoIsTheShapeDrawnByHand)
{
    uint32_t seed = 170;
    for (const DrawnKernel& kernel : kDrawnAtDefault) {
        expect_drawn(kernel, {{300, 230}, {4000, 20}}, seed);
    }
}

}  // namespace
}  // namespace Filterwerk
