#include "effects-engine/src/blur/Blurs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#if FILTERWERK_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

#include "effects-engine/primitives/ChannelOps.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "engine2/Engine2Support.h"

using namespace Filterwerk;
using namespace Filterwerk::Test;

namespace {

constexpr int32_t kSharpen[9] = {-1, -1, -1, -1, 9, -1, -1, -1, -1};
constexpr int32_t kEmboss[9] = {-1, 0, 0, 0, 0, 0, 0, 0, 1};

}  // namespace

#if FILTERWERK_HAVE_OPENCV
TEST(Blurs, ConvolutionsMatchFilter2D)
{
    // Odd width, replicated borders; OpenCV convolves the colour channels
    // alike (alpha is compared apart: ours keeps the source's).
    for (const int32_t* kernel : {kSharpen, kEmboss}) {
        Picture src = random_picture(37, 21, 13);
        Picture dst(37, 21);
        ASSERT_EQ(convolve3x3(src.get_view(), dst.get_view(), kernel, 0, 0, 1.0f), 0);
        cv::Mat in(21, 37, CV_8UC4, src.bytes.data()), out;
        cv::Mat k(3, 3, CV_32F);
        for (int i = 0; i < 9; ++i) {
            k.at<float>(i / 3, i % 3) = static_cast<float>(kernel[i]);
        }
        cv::filter2D(in, out, CV_8U, k, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
        for (size_t i = 0; i < dst.bytes.size(); ++i) {
            ASSERT_EQ(dst.bytes[i], i % 4 == 0 ? src.bytes[i] : out.data[i]) << "byte " << i;
        }
    }
}
#endif

TEST(Blurs, ConvolutionKeepsTransparentPixelsAndFades)
{
    Picture src = random_picture(16, 12, 14);
    src.at(5, 5)[0] = 0;
    Picture pure(16, 12), faded(16, 12);
    ASSERT_EQ(convolve3x3(src.get_view(), pure.get_view(), kEmboss, 128, 0, 2.0f), 0);
    ASSERT_EQ(convolve3x3(src.get_view(), faded.get_view(), kEmboss, 128, 100, 2.0f), 0);
    EXPECT_EQ(std::memcmp(pure.at(5, 5), src.at(5, 5), 4), 0);
    EXPECT_EQ(faded.bytes, src.bytes);  // fade 100 mixes back to the source
    // Emboss on a flat picture is the bias everywhere.
    Picture flat = flat_picture(9, 9, 40, 80, 120);
    Picture out(9, 9);
    ASSERT_EQ(convolve3x3(flat.get_view(), out.get_view(), kEmboss, 100, 0, 1.0f), 0);
    EXPECT_EQ(out.at(4, 4)[1], 100);
    EXPECT_EQ(out.at(0, 8)[3], 100);
}

TEST(Blurs, NeutralSettingsLeaveThePicture)
{
    Picture src = random_picture(33, 20, 15);
    struct Case {
        const char* name;
        int32_t (*run)(const ImageView*, const ImageView*);
    };
    const Case cases[] = {
        {"soften 0", [](const ImageView* s, const ImageView* d) { return apply_effect_soften(s, d, 0, 0, nullptr); }},
        {"motion blur with angle only",
         [](const ImageView* s, const ImageView* d) {
             return apply_effect_motionblur(s, d, 0, 5, false, 0, 0, 0, 0, 0, nullptr);
         }},
        {"spin of size 0",
         [](const ImageView* s, const ImageView* d) { return apply_effect_radialblur(s, d, 0, 0, 10, 50, 50, nullptr); }},
        {"hdr look below its blur threshold",
         [](const ImageView* s, const ImageView* d) { return apply_effect_hdr(s, d, 0, 0.8f, 0.0f, 0, 0, nullptr); }},
    };
    for (const Case& c : cases) {
        Picture dst = flat_picture(33, 20, 0, 0, 0);
        EXPECT_EQ(c.run(src.get_view(), dst.get_view()), 0) << c.name;
        EXPECT_EQ(dst.bytes, src.bytes) << c.name;
    }
}

TEST(Blurs, DivisorsOfZeroAreHarmless)
{
    // Equal size bounds of the spin blur and equal intensities of the glow
    // would divide by zero; both still give a picture.
    Picture src = random_picture(30, 20, 16);
    Picture spin = src, glow = src;
    EXPECT_EQ(apply_effect_radialblur(src.get_view(), spin.get_view(), 10, 5, 5, 50, 50, nullptr), 0);
    EXPECT_NE(spin.bytes, src.bytes);
    EXPECT_EQ(apply_effect_orton(src.get_view(), glow.get_view(), 10, 128, 128, 0, nullptr), 0);
    for (size_t i = 0; i < glow.bytes.size(); ++i) {
        if (i % 4 != 0) {
            ASSERT_TRUE(glow.bytes[i] == 0 || glow.bytes[i] == 255) << "the ramp becomes a threshold";
        }
    }
}

// The glow in whole pictures, one step after another: the screen of the
// colour with alpha 255, its box blur, the blur times the screen over 255,
// the levels, the fade.
Picture glow_by_steps(Picture& src, int32_t blur_width, int32_t lower, int32_t upper, int32_t fade)
{
    const int32_t w = src.width, h = src.height;
    Picture screened(w, h), out(w, h);
    for (size_t i = 0; i < src.bytes.size(); ++i) {
        const int32_t v = 255 - src.bytes[i];
        screened.bytes[i] = static_cast<uint8_t>(i % 4 == 0 ? 255 : 255 - v * v / 255);
    }
    const int32_t window =
        fit_window(static_cast<int32_t>(int64_t{blur_width} * std::min(w, h) / 100) | 1, out.get_view());
    EXPECT_EQ(box_blur(screened.get_view(), out.get_view(), 0, 0, window, window, nullptr, 0, 1, nullptr), 0);
    for (size_t i = 0; i < out.bytes.size(); ++i) {
        if (i % 4 != 0) {
            out.bytes[i] = static_cast<uint8_t>(out.bytes[i] * screened.bytes[i] / 255);
        }
    }
    uint8_t levels[256];
    levels_lut(lower, upper, levels);
    EXPECT_EQ(apply_luts4(out.get_view(), out.get_view(), nullptr, levels, levels, levels), 0);
    if (fade > 0) {
        EXPECT_EQ(fade_mix(out.get_view(), fade_weight(fade), src.get_view(), out.get_view()), 0);
    }
    return out;
}

TEST(Blurs, GlowMatchesItsWholePictureSteps)
{
    // The glow works row by row on the colour alone; its bytes, alpha
    // included (the float mean takes some windows of 255s below 255), are
    // those of the steps one picture at a time, for windows whose sums fit
    // 16 bits and for wider ones (271 taps here), under every instruction
    // level.
    struct Case {
        int32_t w, h, blur_width, lower, upper, fade;
    };
    const Case cases[] = {
        {97, 61, 10, 0, 192, 0},      // a window of 7
        {97, 61, 30, 20, 192, 37},    // 19, faded
        {97, 61, 90, 20, 192, 0},     // 55, whose blur of 255s is 253
        {9, 300, 100, 0, 255, 45},    // a window as wide as the picture
        {600, 300, 90, 32, 192, 45},  // 271 taps, as a 12 MP preview has
        {600, 300, 90, 128, 128, 0},
    };
    const IsaCap before = isa_cap();
    for (const IsaCap cap : {IsaCap::plain, IsaCap::avx2, IsaCap::avx512}) {
        set_isa_cap(cap);
        for (const Case& c : cases) {
            Picture src = random_picture(c.w, c.h, 31);
            for (size_t i = 0; i < src.bytes.size(); i += 4) {
                src.bytes[i] = static_cast<uint8_t>(i * 7);  // alpha of every value, faded in
            }
            const Picture expected = glow_by_steps(src, c.blur_width, c.lower, c.upper, c.fade);
            Picture dst = flat_picture(c.w, c.h, 1, 2, 3);
            ASSERT_EQ(apply_effect_orton(src.get_view(), dst.get_view(), c.blur_width, c.lower, c.upper, c.fade,
                                         nullptr),
                      0);
            EXPECT_EQ(dst.bytes, expected.bytes) << c.w << "x" << c.h << " blur " << c.blur_width << " cap "
                                                 << static_cast<int>(cap);
        }
    }
    set_isa_cap(before);
}

TEST(Blurs, FocusCircleKeepsItsCentreSharp)
{
    // Mode 1 blurs outside the circle: even radius 0 keeps a disc of radius 1.
    Picture src = random_picture(80, 60, 17);
    Picture dst = src;
    ASSERT_EQ(apply_effect_focalsoften(src.get_view(), dst.get_view(), 30, 50, 50, 0, 100, 1, 0, nullptr), 0);
    EXPECT_EQ(std::memcmp(dst.at(40, 30) + 1, src.at(40, 30) + 1, 3), 0);
    EXPECT_NE(std::memcmp(dst.at(5, 5) + 1, src.at(5, 5) + 1, 3), 0);
    // The zoom takes its centre in pixels and keeps a sharp core inside the radius.
    Picture zoom = src;
    ASSERT_EQ(apply_effect_focalzoom(src.get_view(), zoom.get_view(), 30, 10, 10, 20, 50, 0, 0, nullptr), 0);
    EXPECT_EQ(std::memcmp(zoom.at(10, 10) + 1, src.at(10, 10) + 1, 3), 0);
    EXPECT_NE(std::memcmp(zoom.at(70, 50) + 1, src.at(70, 50) + 1, 3), 0);
}

namespace {

// The zoom blur one pixel and one level at a time: each level a nearest
// magnification about the centre, weighted, in 32-bit sums; alpha kept.
Picture zoom_by_levels(const Picture& src, const Picture& before, int32_t cx, int32_t cy, int32_t strength)
{
    const int32_t w = src.width, h = src.height;
    Picture out = before;
    const float a = static_cast<float>(strength * w) / 200.0f;
    const int32_t n = std::clamp(strength + 5, 1, 30);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            int32_t sum[4] = {0, 0, 0, 0};
            const int32_t own = static_cast<int32_t>(std::pow(0.85f, static_cast<float>(n)) * 255.0f);
            for (int c = kRed; c <= kBlue; ++c) {
                sum[c] = own * src.bytes[4 * (size_t{uint32_t(y)} * w + x) + c];
            }
            for (int32_t k = 0; k < n; ++k) {
                const float m = static_cast<float>(k + 1) * a / static_cast<float>(n);
                const float fw = static_cast<float>(w), fh = static_cast<float>(h);
                const auto sx = static_cast<int32_t>(std::round(fw * 100.0f / (fw + m)));
                const auto ox = static_cast<int32_t>(std::round(static_cast<float>(cx) * m / (fw + m)));
                const auto sy = static_cast<int32_t>(std::round(fh * 100.0f / (fh + m)));
                const auto oy = static_cast<int32_t>(std::round(static_cast<float>(cy) * m / (fh + m)));
                const int32_t wk = static_cast<int32_t>(std::pow(0.85f, static_cast<float>(k)) * 0.15f * 255.0f);
                const int32_t px = std::clamp(x * sx / 100 + ox, 0, w - 1);
                const int32_t py = std::clamp(y * sy / 100 + oy, 0, h - 1);
                for (int c = kRed; c <= kBlue; ++c) {
                    sum[c] += wk * src.bytes[4 * (size_t{uint32_t(py)} * w + px) + c];
                }
            }
            for (int c = kRed; c <= kBlue; ++c) {
                out.bytes[4 * (size_t{uint32_t(y)} * w + x) + c] = static_cast<uint8_t>(std::min(sum[c] / 255, 255));
            }
        }
    }
    return out;
}

}  // namespace

TEST(Blurs, ZoomBlurRowsMatchTheLevelLoop)
{
    // Widths around the eights and their chunks, centres inside, on the
    // edges and outside (levels whose columns clamp at either end), no
    // strength to the strongest; white and black pictures reach the largest
    // and smallest sums.
    struct Case {
        int32_t w, h, cx, cy, strength;
        uint8_t flat;  // 0: random pixels
    };
    const Case cases[] = {
        {8, 5, 4, 2, 31, 0},       {9, 7, 0, 0, 31, 0},        {15, 6, 14, 5, 100, 0},
        {16, 4, -30, 2, 31, 0},    {17, 9, 40, -8, 1000, 0},   {263, 5, 131, 2, 31, 0},
        {513, 7, 512, 6, 250, 0},  {301, 11, 150, 5, 0, 0},    {64, 8, 32, 4, 31, 255},
        {70, 3, 3, 1, 1000, 255},  {7, 5, 3, 2, 31, 0},        {1, 1, 0, 0, 31, 0},
    };
    const IsaCap before = isa_cap();
    for (const Case& c : cases) {
        const Picture src = c.flat != 0 ? flat_picture(c.w, c.h, c.flat, c.flat, c.flat) : random_picture(c.w, c.h, 23);
        Picture start = random_picture(c.w, c.h, 5);
        const Picture expected = zoom_by_levels(src, start, c.cx, c.cy, c.strength);
        for (const IsaCap cap : {IsaCap::plain, IsaCap::avx2}) {
            set_isa_cap(cap);
            Picture dst = start;
            Picture in = src;
            zoom_blur(in.get_view(), dst.get_view(), c.cx, c.cy, c.strength, nullptr);
            EXPECT_EQ(dst.bytes, expected.bytes) << c.w << "x" << c.h << " centre " << c.cx << "," << c.cy
                                                 << " strength " << c.strength << " cap " << static_cast<int>(cap);
        }
    }
    set_isa_cap(before);
}

namespace {

// The focus zoom stage after stage over whole pictures: the zoom, the mask
// plane, the mask into alpha, the over and the blend; in and out may be one
// picture.
void focal_zoom_by_stages(Picture& in, Picture& out, int32_t blur, int32_t cx, int32_t cy, int32_t radius,
                          int32_t hardness, int32_t mode)
{
    const int32_t w = in.width, h = in.height;
    zoom_blur(in.get_view(), out.get_view(), cx, cy, std::clamp(blur, 0, 1000), nullptr);
    const int64_t m = std::max<int64_t>(1, int64_t{std::clamp(radius, 0, 10000)} * std::min(w, h) / 200);
    hardness = std::clamp(hardness, 0, 101);
    const float t = std::trunc(static_cast<float>(hardness * m / 101));
    const float e = std::trunc((2.0f - static_cast<float>(hardness) / 101.0f) * static_cast<float>(m));
    PixelBuffer mask(w, h, 1);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const float dx = static_cast<float>(x - int64_t{cx}), dy = static_cast<float>(y - int64_t{cy});
            const float d = std::sqrt(dx * dx + dy * dy);
            mask->row(y)[x] = d <= t ? 0
                              : d >= e
                                  ? 255
                                  : static_cast<uint8_t>(std::clamp(static_cast<int32_t>((d - t) / (e - t) * 255.0f), 0, 255));
        }
    }
    EXPECT_EQ(merge_plane_masked(mask.get(), out.get_view(), out.get_view(), 8), 0);
    EXPECT_EQ(alpha_over(out.get_view(), in.get_view(), out.get_view()), 0);
    if (mode != 0) {
        blend_images(out.get_view(), in.get_view(), out.get_view(), mode);
    }
}

}  // namespace

TEST(Blurs, FocalZoomRowsMatchTheStages)
{
    // The page's settings (multiply), no blend and another mode; a sharp
    // core, a wide ramp and none; the centre inside, on an edge and far
    // outside; widths about the eights; an opaque source (the rows' one
    // pass) and a see-through one (the stages per row).
    struct Case {
        int32_t w, h, blur, cx, cy, radius, hardness, mode;
        bool opaque;
    };
    const Case cases[] = {
        {64, 48, 31, 32, 24, 25, 65, 1, true},    {67, 45, 60, 10, 40, 25, 65, 1, true},
        {67, 45, 31, 33, 22, 40, 0, 0, true},     {33, 20, 100, 0, 0, 100, 101, 1, true},
        {41, 17, 31, -500, 900, 25, 65, 1, true}, {17, 9, 31, 8, 4, 0, 50, 2, true},
        {64, 48, 31, 32, 24, 25, 65, 1, false},   {7, 5, 31, 3, 2, 25, 65, 1, true},
        {129, 3, 1000, 64, 1, 10, 90, 1, true},
    };
    const IsaCap before = isa_cap();
    for (const Case& c : cases) {
        Picture src = random_picture(c.w, c.h, 29);
        if (c.opaque) {
            for (int32_t i = 0; i < c.w * c.h; ++i) {
                src.bytes[4 * static_cast<size_t>(i) + kAlpha] = 255;
            }
        }
        const Picture start = random_picture(c.w, c.h, 3);
        Picture in = src, expected = start;
        focal_zoom_by_stages(in, expected, c.blur, c.cx, c.cy, c.radius, c.hardness, c.mode);
        Picture expected_in_place = src;
        focal_zoom_by_stages(expected_in_place, expected_in_place, c.blur, c.cx, c.cy, c.radius, c.hardness, c.mode);
        for (const IsaCap cap : {IsaCap::plain, IsaCap::avx2}) {
            set_isa_cap(cap);
            Picture dst = start;
            ASSERT_EQ(apply_effect_focalzoom(src.get_view(), dst.get_view(), c.blur, c.cx, c.cy, c.radius, c.hardness,
                                             c.mode, 0, nullptr),
                      0);
            EXPECT_EQ(dst.bytes, expected.bytes) << c.w << "x" << c.h << " blur " << c.blur << " mode " << c.mode
                                                 << " opaque " << c.opaque << " cap " << static_cast<int>(cap);
            // Over its own source: the stages after the whole zoom.
            Picture in_place = src;
            ASSERT_EQ(apply_effect_focalzoom(in_place.get_view(), in_place.get_view(), c.blur, c.cx, c.cy, c.radius,
                                             c.hardness, c.mode, 0, nullptr),
                      0);
            EXPECT_EQ(in_place.bytes, expected_in_place.bytes) << c.w << "x" << c.h << " in place";
        }
    }
    set_isa_cap(before);
}

TEST(Blurs, SmartBlurEdgesAndNarrowPictures)
{
    // Two pixels wide (so the window is 1): nothing to blur, every pixel
    // copied, with alpha 255 below the first and above the last row.
    Picture narrow = random_picture(2, 10, 18);
    for (size_t i = 0; i < narrow.bytes.size(); i += 4) {
        narrow.bytes[i] = 100;
    }
    Picture out(2, 10);
    ASSERT_EQ(apply_effect_smartblur(narrow.get_view(), out.get_view(), 1, 0, 0, nullptr), 0);
    for (size_t i = 0; i < out.bytes.size(); ++i) {
        const bool border_row = i < 8 || i >= out.bytes.size() - 8;
        EXPECT_EQ(out.bytes[i], i % 4 == 0 && !border_row ? 255 : narrow.bytes[i]) << i;
    }
    // A hard edge survives, a flat area is blurred.
    Picture edge = make_picture(40, 20, [](int32_t x, int32_t y, uint8_t* p) {
        p[0] = p[1] = p[2] = static_cast<uint8_t>(x < 20 ? 0 : 255);
        if (x > 30) {
            p[0] = static_cast<uint8_t>((x + y) % 2 ? 180 : 220);  // fine texture
        }
    });
    Picture blurred(40, 20);
    ASSERT_EQ(apply_effect_smartblur(edge.get_view(), blurred.get_view(), 9, 0, 0, nullptr), 0);
    EXPECT_EQ(blurred.at(19, 10)[1], 0);
    EXPECT_EQ(blurred.at(20, 10)[1], 255);
}

TEST(Blurs, SmartBlurAtTheFaceToolsTopKeepsASmoothSkinPatch)
{
    // A skin-coloured ramp larger than the 101-pixel window, at the face
    // tool's strongest setting and its amount: the colours stay (within a
    // window of the sides the repeated edge pulls a few steps), and each row
    // stays a ramp of single steps between its first and last columns.
    constexpr int32_t w = 400, h = 320, window = 101;
    Picture skin = make_picture(w, h, [](int32_t x, int32_t y, uint8_t* p) {
        p[0] = static_cast<uint8_t>(230 - x / 10 - y / 40);
        p[1] = static_cast<uint8_t>(180 - x / 12);
        p[2] = static_cast<uint8_t>(150 - x / 15 + y / 50);
    });
    Picture fixed(w, h);
    ASSERT_EQ(apply_effect_smartblur(skin.get_view(), fixed.get_view(), 100, 60, 0, nullptr), 0);
    for (int32_t y = 0; y < h; y += 7) {
        for (int32_t x = 0; x < w; ++x) {
            const bool inner = x >= window && x < w - window && y >= window && y < h - window;
            for (int c = 1; c < 4; ++c) {
                ASSERT_LE(std::abs(fixed.at(x, y)[c] - skin.at(x, y)[c]), inner ? 2 : 6)
                    << x << "," << y << " channel " << c;
                // The first and last columns keep the source's pixels.
                if (x > 1 && x < w - 1) {
                    ASSERT_LE(std::abs(fixed.at(x, y)[c] - fixed.at(x - 1, y)[c]), 1) << x << "," << y;
                }
            }
        }
    }
}

namespace {

// The spin blur one pixel at a time, each sample from the library's sine and
// cosine: the form the row code must match byte for byte.
Picture spin_by_pixels(const Picture& src, float blur_size, float low, float high, float cx_percent,
                       float cy_percent)
{
    constexpr float kPi = 3.14159265f;
    const int32_t w = src.width, h = src.height;
    Picture out = flat_picture(w, h, 0, 0, 0);
    const float span = 2.0f * blur_size / 3.0f;
    const float cx = static_cast<float>(w - 1) * cx_percent / 100.0f;
    const float cy = static_cast<float>(h - 1) * cy_percent / 100.0f;
    const float ratio = high != low ? (blur_size - low) / (high - low) : 0.0f;
    const float samples = std::trunc((2.0f - ratio) * span);
    const int32_t n = samples >= 1.0f ? static_cast<int32_t>(std::min(samples, 1000.0f)) : 0;
    std::vector<float> weight(static_cast<size_t>(n) + 1);
    float all = 0.0f;
    for (int32_t k = 0; k <= n; ++k) {
        weight[k] = std::pow(0.85f, static_cast<float>(k)) * 0.15f * 255.0f;
        all += weight[k];
    }
    const float step = n > 0 ? span / static_cast<float>(n) : 0.0f;
    const float total = 2.0f * (all - weight[0]) + weight[0];
    auto index = [](float v, int32_t size) {
        return v > 0.0f ? (v >= static_cast<float>(size - 1) ? size - 1 : static_cast<int32_t>(v)) : 0;
    };
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            float a = std::atan2(dy, dx) * 180.0f / kPi;
            if (a < 0.0f) {
                a += 360.0f;
            }
            float sum[4] = {0, 0, 0, 0};
            for (int32_t j = 1; j <= n; ++j) {
                for (const float sign : {-1.0f, 1.0f}) {
                    float b = a + sign * static_cast<float>(j) * step;
                    b = b < 0.0f ? b + 360.0f : (b > 360.0f ? b - 360.0f : b);
                    const float rad = b * kPi / 180.0f;
                    const int32_t sy = index(std::trunc(cy + std::sin(rad) * d), h);
                    const int32_t sx = index(std::trunc(cx + std::cos(rad) * d), w);
                    for (int c = kRed; c <= kBlue; ++c) {
                        sum[c] += static_cast<float>(src.bytes[4 * (size_t{uint32_t(sy)} * w + sx) + c]) * weight[j];
                    }
                }
            }
            uint8_t* o = &out.bytes[4 * (size_t{uint32_t(y)} * w + x)];
            o[kAlpha] = 255;
            for (int c = kRed; c <= kBlue; ++c) {
                const float v = std::trunc(
                    (static_cast<float>(src.bytes[4 * (size_t{uint32_t(y)} * w + x) + c]) * weight[0] + sum[c])
                    / total);
                o[c] = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
            }
        }
    }
    return out;
}

}  // namespace

TEST(Blurs, SpinBlurRowsMatchThePixelLoop)
{
    // Sample places far from the centre (a long strip with the centre off
    // its end) are where a small error in a sine moves a sample by a pixel;
    // a huge blur turns the angles past the range the rows' series covers;
    // widths that leave pixels after the last eight.
    struct Case {
        int32_t w, h;
        float blur, low, high, cx, cy;
    };
    const Case cases[] = {
        {64, 48, 4.8f, 1, 20, 50, 50},       // the page's first setting
        {67, 45, 20, 1, 20, 30, 70},         // the most samples the page asks for
        {3001, 9, 4.8f, 1, 20, 0, 50},       // up to 3000 pixels out
        {2003, 13, 12, 1, 20, -40, 300},     // the centre outside the picture
        {83, 29, 1, 1, 20, 50, 50},          // no samples
        {83, 29, 900, 0, 1000, 50, 50},      // 600 samples over more than a full turn
        {41, 17, 3e5f, 2.9e5f, 3e5f, 10, 90},  // steps of thousands of degrees
        {7, 5, 10, 1, 20, 50, 50},           // narrower than eight
    };
    const IsaCap before = isa_cap();
    for (const Case& c : cases) {
        Picture src = random_picture(c.w, c.h, 17);
        const Picture expected = spin_by_pixels(src, c.blur, c.low, c.high, c.cx, c.cy);
        for (const IsaCap cap : {IsaCap::plain, IsaCap::avx2}) {
            set_isa_cap(cap);
            Picture dst = flat_picture(c.w, c.h, 1, 2, 3);
            ASSERT_EQ(apply_effect_radialblur(src.get_view(), dst.get_view(), c.blur, c.low, c.high, c.cx, c.cy,
                                              nullptr),
                      0);
            EXPECT_EQ(dst.bytes, expected.bytes) << c.w << "x" << c.h << " blur " << c.blur << " cap "
                                                 << static_cast<int>(cap);
        }
    }
    set_isa_cap(before);
}

namespace {

// The motion blur one pixel and one sample at a time, the form the rows of
// runs must match byte for byte; colourised pictures are made the core's
// way first.
Picture motion_by_samples(Picture& src, int32_t distance, int32_t angle, bool colorize, int32_t hue, int32_t s,
                          int32_t v, int32_t noise)
{
    const int32_t w = src.width, h = src.height;
    Picture t = src;
    if (colorize) {
        const PixelBuffer grey = gray_plane(src.get_view());
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                uint8_t* p = &t.bytes[4 * (size_t{uint32_t(y)} * w + x)];
                p[1] = static_cast<uint8_t>(std::clamp(hue, 0, 255));
                p[2] = static_cast<uint8_t>(std::clamp<int64_t>(int64_t{s} * 255 / 50, 0, 255));
                p[3] = static_cast<uint8_t>(std::clamp<int64_t>(int64_t{v} * grey->row(y)[x] / 50, 0, 255));
            }
        }
        hsv_to_rgb8(t.get_view(), t.get_view());
    }
    Picture out = t;
    EngineRandom random(0x4D424C52u);
    const int64_t L = int64_t{std::clamp(distance, 0, 1000)} * std::min(w, h) / 1000;
    const double rad = static_cast<double>(angle) * 3.141592653589793 / 180.0;
    const int64_t dx = static_cast<int64_t>(std::cos(rad) * static_cast<double>(L));
    const int64_t dy = static_cast<int64_t>(std::sin(rad) * static_cast<double>(L));
    noise = std::clamp(noise, 0, 100);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            int32_t sum[4] = {0, 0, 0, 0};
            int32_t count = 0;
            for (int64_t k = -(L / 2); k <= L / 2 - 1; ++k) {
                const int64_t sx = x + k * dx / L, sy = y + k * dy / L;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) {
                    continue;
                }
                for (int c = kRed; c <= kBlue; ++c) {
                    sum[c] += t.bytes[4 * (size_t(sy) * w + size_t(sx)) + c];
                }
                ++count;
            }
            const int32_t r = noise * (random.next() % 256);
            uint8_t* o = &out.bytes[4 * (size_t{uint32_t(y)} * w + x)];
            o[kAlpha] = 255;
            for (int c = kRed; c <= kBlue; ++c) {
                const int32_t mean = count > 0 ? sum[c] / count : o[c];
                o[c] = static_cast<uint8_t>(std::clamp((r + mean * (100 - noise)) / 100, 0, 255));
            }
        }
    }
    return out;
}

}  // namespace

TEST(Blurs, MotionBlurRunsMatchTheSampleLoop)
{
    // Steep and shallow lines, angles past a half turn and below zero, more
    // samples than 16-bit sums hold (the strip of 1100 pixels is wider than
    // one strip of sums), lines longer than the picture is high, colour and
    // noise. Bright pictures fill the sums.
    struct Case {
        int32_t w, h, distance, angle;
        bool colorize;
        int32_t noise;
        bool bright = false;
        int32_t hue = 100, s = 30, v = 50;
    };
    const Case cases[] = {
        {131, 67, 65, 40, false, 0},     // the page's setting
        {131, 67, 300, 87, false, 10},   // nearly upright
        {97, 120, 250, 180, false, 0},   // level, leftwards
        {61, 53, 1000, -30, false, 0},   // as long as the picture
        {1100, 300, 900, 10, false, 0, true},  // 270 samples of up to 255: 32-bit sums
        {1100, 300, 850, 135, true, 40},
        {45, 33, 200, 400, true, 100},   // all noise
        {9, 7, 20, 20, false, 10},       // shorter than two samples
        // Colours past the ends of hue, saturation and value.
        {70, 40, 60, 25, true, 0, false, 300, 90, 130},
        {70, 40, 60, 155, true, 5, false, -20, -4, 20},
        {70, 40, 0, 0, true, 0, false, 179, 50, 100},  // no samples: the colours alone
    };
    for (const Case& c : cases) {
        Picture src = random_picture(c.w, c.h, 23);
        if (c.bright) {
            for (uint8_t& b : src.bytes) {
                b = static_cast<uint8_t>(255 - b % 8);
            }
        }
        const Picture expected = motion_by_samples(src, c.distance, c.angle, c.colorize, c.hue, c.s, c.v, c.noise);
        Picture dst = flat_picture(c.w, c.h, 1, 2, 3);
        ASSERT_EQ(apply_effect_motionblur(src.get_view(), dst.get_view(), c.distance, c.angle, c.colorize, c.hue, c.s,
                                          c.v, c.noise, 0, nullptr),
                  0);
        EXPECT_EQ(dst.bytes, expected.bytes) << c.w << "x" << c.h << " distance " << c.distance << " angle "
                                             << c.angle;
        // The destination over the source gives the same.
        Picture in_place = src;
        ASSERT_EQ(apply_effect_motionblur(in_place.get_view(), in_place.get_view(), c.distance, c.angle, c.colorize,
                                          c.hue, c.s, c.v, c.noise, 0, nullptr),
                  0);
        EXPECT_EQ(in_place.bytes, expected.bytes) << "in place " << c.w << "x" << c.h;
    }
}

TEST(Blurs, HdrRowsMatchThePixelFormulas)
{
    // Both forms of the mix over the whole range of the unsharp amount,
    // where the screened form's square is largest, against the formulas a
    // pixel at a time on the same blur; apart and in place.
    Picture src = random_picture(61, 37, 29);
    const int32_t blur = 20;
    const int64_t k = (int64_t{blur} * 37 / 200) | 1;
    const double t = std::round((((static_cast<double>(k) - 1) * 0.5 - 1) * 0.3 + 0.8) * 2);
    Picture blurred = flat_picture(61, 37, 0, 0, 0);
    const int32_t window = fit_window(static_cast<int32_t>(t) | 1, blurred.get_view());
    ASSERT_EQ(box_blur(src.get_view(), blurred.get_view(), 0, 0, window, window, nullptr, 0, 3, nullptr), 0);
    for (const int32_t mode : {1, 2}) {
        for (const float unsharp : {-10.0f, -0.7f, 0.0f, 0.9f, 3.0f, 10.0f}) {
            const int32_t amount = static_cast<int32_t>(unsharp * 2.0f * 255.0f);
            Picture expected = blurred;
            for (size_t i = 0; i < expected.bytes.size(); ++i) {
                const int32_t sv = src.bytes[i], b = blurred.bytes[i];
                int32_t v;
                if (mode == 2) {
                    const int32_t xv = 255 - b * (sv + amount * (sv - b) / 255) / 255;
                    v = 255 - xv * xv / 255;
                } else {
                    v = sv + (sv - b) * amount / 255;
                }
                expected.bytes[i] = i % 4 == kAlpha ? 255 : static_cast<uint8_t>(std::clamp(v, 0, 255));
            }
            Picture dst = flat_picture(61, 37, 1, 2, 3);
            ASSERT_EQ(apply_effect_hdr(src.get_view(), dst.get_view(), blur, unsharp, 0.0f, mode, 0, nullptr), 0);
            EXPECT_EQ(dst.bytes, expected.bytes) << "mode " << mode << " unsharp " << unsharp;
            // In place the bytes are the same.
            Picture in_place = src;
            ASSERT_EQ(apply_effect_hdr(in_place.get_view(), in_place.get_view(), blur, unsharp, 0.0f, mode, 0,
                                       nullptr),
                      0);
            EXPECT_EQ(in_place.bytes, expected.bytes) << "in place, mode " << mode << " unsharp " << unsharp;
        }
    }
}
