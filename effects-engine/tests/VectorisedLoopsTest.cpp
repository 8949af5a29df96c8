// The engine's loops are written for the compiler to vectorise; on odd widths
// (vector bodies and their tails) they must give the bytes of the plain
// formula, computed here one element at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CallFrame.h"
#include "effects-engine/primitives/ColorMatrix.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/FloatPlanes.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

// Widths 1 and 3 are shorter than a 16-byte vector of four pixels; 17 and 63 leave 1 and 15 pixels
// past blocks of 16.
constexpr int32_t kWidths[] = {1, 3, 17, 63};
constexpr int32_t kHeight = 5;

TEST(VectorisedLoops, ByteReversalFadeMixMatrixAndTables)
{
    uint8_t table[256];
    for (int i = 0; i < 256; ++i) {
        // The factor 7 is odd, so the 256 entries are all different and a look-up at a wrong index
        // cannot give the right byte by chance.
        table[i] = static_cast<uint8_t>((i * 7 + 3) & 0xFF);
    }
    for (const int32_t w : kWidths) {
        TestImage a(w, kHeight, 4, 31), b(w, kHeight, 4, 32), out(w, kHeight);
        ImageView va = a.view(), vb = b.view(), vo = out.view();

        reverse_pixel_bytes(va, vo);
        for (size_t i = 0; i < a.bytes.size(); ++i) {
            // The index mirrors a byte within its own pixel: i = 5 reads 4 + 3 - 1 = 6.
            ASSERT_EQ(out.bytes[i], a.bytes[i / 4 * 4 + 3 - i % 4]) << w;
        }
        ASSERT_EQ(fade_mix(&va, 191, &vb, &vo), OK);
        for (size_t i = 0; i < a.bytes.size(); ++i) {
            // The weights 191 and 64 add up to 255, so equal inputs come back unchanged; the
            // division drops the fraction.
            ASSERT_EQ(out.bytes[i], (a.bytes[i] * 191 + b.bytes[i] * 64) / 255) << w;
        }
        for (const int32_t divisor : {100, 255, 1000, 7}) {
            int16_t m[16];
            for (int i = 0; i < 16; ++i) {
                // Scaling by the divisor keeps the coefficients between about -0.7 and 1.4
                // whatever the divisor is, so sums can leave the byte range at both ends and still
                // fit 16 bits.
                m[i] = static_cast<int16_t>((i * 37 % 23 - 7) * divisor / 10);
            }
            const int16_t pre[4] = {1, -2, 3, -4};
            const int32_t post[4] = {5, -600, 7, 80};
            ASSERT_EQ(color_matrix4x4(&va, &vo, m, divisor, pre, post), OK);
            for (int32_t p = 0; p < w * kHeight; ++p) {
                for (int k = 0; k < 4; ++k) {
                    int32_t s = post[k];
                    for (int j = 0; j < 4; ++j) {
                        // Input channel j picks the row of m and output channel k the column. The
                        // pre-offset is added without clamping: a byte of 2 with the offset -4
                        // enters the sum as -2.
                        s += m[4 * j + k] * static_cast<int16_t>(a.bytes[4 * p + j] + pre[j]);
                    }
                    // The post-offset is inside s and so is divided too: 80 alone over the divisor
                    // 100 gives 0. Division comes before the clamp.
                    ASSERT_EQ(out.bytes[4 * p + k], std::clamp(s / divisor, 0, 255)) << w << " " << divisor;
                }
            }
        }
        // The tables go in as alpha, red, green, blue. A null one means that channel is copied,
        // which green tests in both rounds and alpha in the first.
        for (const uint8_t* alpha : {static_cast<const uint8_t*>(nullptr), static_cast<const uint8_t*>(table)}) {
            ASSERT_EQ(apply_luts4(&va, &vo, alpha, table, nullptr, table), OK);
            for (size_t i = 0; i < a.bytes.size(); ++i) {
                const int k = static_cast<int>(i % 4);
                const bool mapped = k == kRed || k == kBlue || (k == kAlpha && alpha != nullptr);
                ASSERT_EQ(out.bytes[i], mapped ? table[a.bytes[i]] : a.bytes[i]) << w;
            }
        }
    }
}

TEST(VectorisedLoops, GreyAndYCrCbPlanes)
{
    for (const int32_t w : kWidths) {
        TestImage image(w, kHeight, 4, 41);
        ImageView v = image.view();
        const PixelBuffer grey = gray_plane(&v);
        std::vector<uint8_t> y(w * kHeight), cr(y.size()), cb(y.size());
        ycrcb_planes(&v, y.data(), cr.data(), cb.data());
        for (int32_t p = 0; p < w * kHeight; ++p) {
            const int32_t r = image.bytes[4 * p + 1], g = image.bytes[4 * p + 2], b = image.bytes[4 * p + 3];
            // The three weights add up to 16384, or 1 << 14, so a grey keeps its value; 8192 is
            // the half that rounds to nearest.
            const int32_t luma = (r * 4899 + g * 9617 + b * 1868 + 8192) >> 14;
            ASSERT_EQ(grey->row(p / w)[p % w], luma);
            ASSERT_EQ(y[p], luma);
            // 2105344 is 128 * 16384 + 8192, the chroma centre plus the rounding half. Pure red
            // has luma 76, and (179 * 11682 + 2105344) >> 14 is 256, hence the upper clamp. No
            // lower clamp is needed: at r = 0 with g = b = 255 the sum is still 14266.
            ASSERT_EQ(cr[p], std::min(255, ((r - luma) * 11682 + 2105344) >> 14));
            ASSERT_EQ(cb[p], std::min(255, ((b - luma) * 9241 + 2105344) >> 14));
        }
    }
}

// One box-blur pass by its definition: each row, then each column, with the
// running sum of the spec and the float factor.
void plain_box_pass(std::vector<int32_t>& v, int32_t w, int32_t h, int32_t c, int32_t kw, int32_t kh)
{
    // Slides a window of k values along one line, with indices past an end reading the end value.
    // The window holds 2 * (k / 2) + 1 values, so k must be odd for the factor to fit.
    auto filter = [](std::vector<int32_t> line, int32_t k) {
        const int32_t n = static_cast<int32_t>(line.size()), half = k / 2;
        const float factor = 1.0f / static_cast<float>(k);
        auto at = [&](int32_t i) { return line[std::clamp(i, 0, n - 1)]; };
        // At i = 0 the window's left half and its centre all read the first value, which therefore
        // counts half + 1 times.
        int32_t sum = (half + 1) * at(0);
        for (int32_t i = 1; i <= half; ++i) {
            sum += at(i);
        }
        std::vector<int32_t> out(n);
        for (int32_t i = 0; i < n; ++i) {
            out[i] = static_cast<int32_t>(static_cast<float>(sum) * factor);
            sum += at(i + half + 1) - at(i - half);
        }
        return out;
    };
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t ch = 0; ch < c; ++ch) {
            std::vector<int32_t> line(w);
            for (int32_t x = 0; x < w; ++x) {
                line[x] = v[(y * w + x) * c + ch];
            }
            line = filter(line, kw);
            for (int32_t x = 0; x < w; ++x) {
                v[(y * w + x) * c + ch] = line[x];
            }
        }
    }
    // The columns read the already truncated row means, so running them before the rows could
    // change bytes.
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t ch = 0; ch < c; ++ch) {
            std::vector<int32_t> line(h);
            for (int32_t y = 0; y < h; ++y) {
                line[y] = v[(y * w + x) * c + ch];
            }
            line = filter(line, kh);
            for (int32_t y = 0; y < h; ++y) {
                v[(y * w + x) * c + ch] = line[y];
            }
        }
    }
}

TEST(VectorisedLoops, BoxBlurEqualsRowsThenColumns)
{
    for (const int32_t w : {7, 17, 63}) {
        for (const int32_t c : {1, 4}) {
            for (const int32_t window : {1, 3, 5, 7}) {
                for (const int32_t passes : {1, 3}) {
                    TestImage image(w, 9, c, 51), out(w, 9, c);
                    ImageView s = image.view(), d = out.view();
                    // Four channels and a single plane go through separate entry points but answer
                    // to the same reference; alpha is blurred like the colours.
                    const int32_t code = c == 4 ? box_blur(&s, &d, 0, 0, window, window, nullptr, 0, passes, nullptr)
                                                : box_blur_plane(&s, &d, 0, 0, window, window, nullptr, 0, passes,
                                                                 nullptr);
                    ASSERT_EQ(code, OK);
                    std::vector<int32_t> expected(image.bytes.begin(), image.bytes.end());
                    // Each pass starts from the whole numbers the last one left, so three passes
                    // cannot be merged into one wider filter without changing the rounding.
                    for (int32_t p = 0; p < passes; ++p) {
                        plain_box_pass(expected, w, 9, c, window, window);
                    }
                    ASSERT_EQ(std::vector<int32_t>(out.bytes.begin(), out.bytes.end()), expected)
                        << w << " " << c << " " << window << " " << passes;
                }
            }
        }
    }
}

TEST(VectorisedLoops, FloatConvolutionEqualsTheNestedSum)
{
    const std::vector<float> kernel = gaussian_kernel_2d(5, 3);
    for (const int32_t w : kWidths) {
        std::vector<float> in(static_cast<size_t>(w) * kHeight), out(in.size());
        const std::vector<uint8_t> noise = Filterwerk::Test::random_bytes(in.size(), 61);
        for (size_t i = 0; i < in.size(); ++i) {
            // The factor 0.37 gives values with fractions, so the products and sums round and a
            // different order of additions can show.
            in[i] = static_cast<float>(noise[i]) * 0.37f;
        }
        // The float plane is passed as a byte view whose stride counts bytes, 4 per float, while
        // the width still counts elements.
        ImageView s{reinterpret_cast<uint8_t*>(in.data()), kHeight, w, w * 4};
        ImageView d{reinterpret_cast<uint8_t*>(out.data()), kHeight, w, w * 4};
        ASSERT_EQ(convolve_float(&s, &d, 0, 0, kernel.data(), 3, 5), OK);
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                float sum = 0;
                for (int32_t r = 0; r < 3; ++r) {
                    for (int32_t c = 0; c < 5; ++c) {
                        // The 3 x 5 kernel is centred on its row 1 and column 2, and positions
                        // outside the picture read the nearest edge value.
                        const int32_t yy = std::clamp(y - 1 + r, 0, kHeight - 1), xx = std::clamp(x - 2 + c, 0, w - 1);
                        // The terms are added row by row from the kernel's first entry. Float
                        // addition depends on order, so this loop fixes the order the result is
                        // held to.
                        sum = sum + in[yy * w + xx] * kernel[r * 5 + c];
                    }
                }
                // Comparing the bytes asks for the same bits, so even a last-bit difference from a
                // fused multiply-add or a reordered sum fails.
                ASSERT_EQ(std::memcmp(&sum, &out[y * w + x], 4), 0) << w << " " << x << " " << y;
            }
        }
    }
}

TEST(VectorisedLoops, BlendModesApartAndInPlace)
{
    const int32_t modes[] = {kBlendMultiply,   kBlendScreen,      kBlendOverlay,   kBlendDarken,
                             kBlendLighten,    kBlendColourDodge, kBlendColourBurn, kBlendSoftLight,
                             kBlendHardLight,  kBlendDifference,  kBlendExclusion,  kBlendLinearBurn,
                             kBlendLinearDodge};
    for (const int32_t w : kWidths) {
        for (const int32_t mode : modes) {
            // The output starts as noise from its own seed, and the copy of it shows whether the
            // blend wrote to alpha.
            TestImage a(w, kHeight, 4, 71), b(w, kHeight, 4, 72), out(w, kHeight, 4, 73);
            const TestImage before = out;
            ImageView va = a.view(), vb = b.view(), vo = out.view();
            blend_images(&va, &vb, &vo, mode);
            TestImage in_place = b;
            ImageView vi = in_place.view();
            // Here the second input is also the output, so each of its bytes must be read before
            // it is overwritten, and its own alpha must remain.
            blend_images(&va, &vi, &vi, mode);
            for (size_t i = 0; i < a.bytes.size(); ++i) {
                const bool alpha = i % 4 == kAlpha;
                const uint8_t expected = clamp_byte(blend_channel(mode, a.bytes[i], b.bytes[i]));
                ASSERT_EQ(out.bytes[i], alpha ? before.bytes[i] : expected) << w << " mode " << mode << " " << i;
                ASSERT_EQ(in_place.bytes[i], alpha ? b.bytes[i] : expected) << w << " mode " << mode << " " << i;
            }
        }
    }
}

// Selective colour by its definition: the nine class weights of the pixel,
// each class's adjusted value (the unchanged value for classes without an
// adjustment), summed and divided by 255.
void plain_selective_colour(const uint8_t* in, uint8_t* out, const int16_t* const* adjust, bool relative)
{
    // Only the three colour bytes of out are written; the caller fills in alpha.
    const int32_t r = in[kRed], g = in[kGreen], b = in[kBlue];
    int32_t w[9] = {};
    const int32_t mx = std::max({r, g, b}), mn = std::min({r, g, b});
    // reds, yellows, greens, cyans, blues, magentas by hue sector
    if (mx != mn) {
        int32_t primary, secondary, mid;
        // Picks the largest channel as primary and the mixed class next to it, with mid the middle
        // value. A tie for the largest gives the primary no weight: r = g > b takes the second
        // branch with mid = r, so w[2] is 0 and yellow gets all of mx - mn.
        if (g < r && b < r) {
            primary = 0, secondary = b < g ? 1 : 5, mid = b < g ? g : b;
        } else if (!(g < r) && b < g) {
            primary = 2, secondary = b < r ? 1 : 3, mid = b < r ? r : b;
        } else {
            primary = 4, secondary = g < r ? 5 : 3, mid = g < r ? r : g;
        }
        // For r, g, b = 200, 120, 40 reds get 80 and yellows 80; together the two hue weights make
        // mx - mn.
        w[primary] = mx - mid;
        w[secondary] = mid - mn;
    }
    // What the hue classes leave of 255 is shared among whites, neutrals and blacks, so a grey
    // gives them all of it.
    const int32_t e = 255 - (mx - mn);
    // Neutrals take the whole of e when mn is 127 or 128 and fall to nothing at 0 and 255. Taking
    // the other share as a remainder keeps the nine weights at exactly 255: with mn = 40 and e =
    // 95 they are 29 and 66, beside the 160 of the hues.
    if (mn >= 128) {
        w[7] = (255 - mn) * e / 127;
        w[6] = e - w[7];
    } else {
        w[7] = e * mn / 127;
        w[8] = e - w[7];
    }
    for (int c = 0; c < 3; ++c) {
        const int32_t v = in[kRed + c];
        int32_t sum = 0;
        for (int k = 0; k < 9; ++k) {
            int32_t changed = v;
            if (adjust[k] != nullptr) {
                // The class's fourth amount acts on all three channels and also scales the
                // channel's own: 20 and 50 give 20 + 50 + 10 = 80.
                int32_t a = adjust[k][c] + adjust[k][3] + adjust[k][c] * adjust[k][3] / 100;
                a = relative ? a : a * 255 / 100;
                // An absolute amount is a percentage of 255, a relative one of the distance to
                // white. With a = 80 and v = 155 relative gives 155 - 80 = 75, while absolute
                // subtracts 204 and clamps to 0. The clamp acts per class, before the weighting.
                changed = clamp_byte(relative ? v - a * (255 - v) / 100 : v - a);
            }
            sum += w[k] * changed;
        }
        // Because the weights add up to 255, a pixel whose classes are all unadjusted sums to 255
        // * v and returns to v exactly.
        out[kRed + c] = clamp_byte(sum / 255);
    }
}

TEST(VectorisedLoops, SelectiveColourEqualsTheNineClassSum)
{
    // The engine's sequence is fixed by its seed, but the distribution may differ between standard
    // libraries; the reference reads the same amounts, so the test does not depend on them.
    std::mt19937 random(81);
    std::uniform_int_distribution<int> amount(-100, 100);
    for (const int32_t w : kWidths) {
        for (const bool relative : {true, false}) {
            int16_t values[9][4];
            const int16_t* adjust[9];
            for (int k = 0; k < 9; ++k) {
                for (int16_t& v : values[k]) {
                    v = static_cast<int16_t>(amount(random));
                }
                // Classes 2 and 6 get no adjustment, so null entries are met among the hue classes
                // and the neutral ones.
                adjust[k] = k % 4 == 2 ? nullptr : values[k];
            }
            TestImage image(w, kHeight, 4, 82), out(w, kHeight);
            // Greys and pixels with two equal channels among the random ones.
            for (int32_t p = 0; p < w * kHeight; p += 3) {
                image.bytes[4 * p + kGreen] = image.bytes[4 * p + (p % 2 == 0 ? kRed : kBlue)];
            }
            ImageView vi = image.view(), vo = out.view();
            selective_color(&vi, &vo, adjust, relative, nullptr);
            TestImage in_place = image;
            ImageView vp = in_place.view();
            selective_color(&vp, &vp, adjust, relative, nullptr);
            for (int32_t p = 0; p < w * kHeight; ++p) {
                uint8_t expected[4] = {image.bytes[4 * p], 0, 0, 0};
                plain_selective_colour(&image.bytes[4 * p], expected, adjust, relative);
                for (int c = kRed; c <= kBlue; ++c) {
                    ASSERT_EQ(out.bytes[4 * p + c], expected[c]) << w << " " << relative << " " << p;
                    ASSERT_EQ(in_place.bytes[4 * p + c], expected[c]) << w << " " << relative << " " << p;
                }
                // Alpha is compared for the in-place run only; the separate output is held to its
                // colour bytes.
                ASSERT_EQ(in_place.bytes[4 * p + kAlpha], image.bytes[4 * p + kAlpha]);
            }
        }
    }
}

TEST(VectorisedLoops, FloatQuotientsEqualIntegerDivisionBelowTwoToThe24)
{
    // Every numerator of the colour-space passes' range against every small
    // divisor, and the extremes of the stated range.
    for (int32_t d = -520; d <= 520; ++d) {
        if (d == 0) {
            continue;
        }
        for (int32_t n = -65025; n <= 65025; ++n) {
            // Integer division truncates toward zero, so -7 / 2 is -3, and the quotient must do
            // the same for each pairing of signs.
            ASSERT_EQ(exact_quotient(n, d), n / d) << n << " / " << d;
        }
        // These sit just inside 2 to the 24th, up to which a float holds every whole number
        // exactly.
        for (const int32_t n : {(1 << 24) - 1, -(1 << 24) + 1, (1 << 24) - 2, 9999991}) {
            ASSERT_EQ(exact_quotient(n, d), n / d) << n << " / " << d;
        }
    }
    for (const int32_t d : {521, 1000, 4095, 65535, 1 << 20, (1 << 24) - 1}) {
        // Large divisors are tried at the top of the range only. With d = 2^24 - 1 the numerator
        // one below it has a quotient barely under 1, which must still become 0.
        for (int32_t n = (1 << 24) - 5000; n < (1 << 24); ++n) {
            ASSERT_EQ(exact_quotient(n, d), n / d) << n << " / " << d;
            ASSERT_EQ(exact_quotient(-n, d), -n / d) << -n << " / " << d;
        }
    }
}

TEST(VectorisedLoops, DesaturationIsTheGreyOfTheHslLightness)
{
    // Every pair of red and green with a blue that varies with them, on an
    // odd width, apart and in place.
    TestImage image(255, 257, 4, 95);
    // Red is the low byte of p and green the high one, so p = 0x1234 has red 0x34 and green 0x12.
    for (int32_t p = 0; p < 255 * 257; ++p) {
        image.bytes[4 * p + kRed] = static_cast<uint8_t>(p & 0xFF);
        image.bytes[4 * p + kGreen] = static_cast<uint8_t>(p >> 8);
        image.bytes[4 * p + kBlue] = static_cast<uint8_t>((p * 7 + (p >> 8) * 13) & 0xFF);
    }
    TestImage out(255, 257), in_place = image;
    ImageView vi = image.view(), vo = out.view(), vp = in_place.view();
    set_saturation_hsl(&vi, &vo, 0.0f);
    set_saturation_hsl(&vp, &vp, 0.0f);
    for (int32_t p = 0; p < 255 * 257; ++p) {
        const uint8_t* px = &image.bytes[4 * p];
        const Hsl hsl = rgb_to_hsl(px[kRed], px[kGreen], px[kBlue]);
        // With saturation 0 the hue has no effect and the three channels come out equal, set by
        // the lightness alone.
        const Rgb rgb = hsl_to_rgb(hsl.h, 0.0f, hsl.l);
        for (const TestImage* result : {&out, &in_place}) {
            ASSERT_EQ(result->bytes[4 * p + kRed], rgb.r) << p;
            ASSERT_EQ(result->bytes[4 * p + kGreen], rgb.g) << p;
            ASSERT_EQ(result->bytes[4 * p + kBlue], rgb.b) << p;
            ASSERT_EQ(result->bytes[4 * p + kAlpha], px[kAlpha]) << p;
        }
    }
}

TEST(VectorisedLoops, LumaReplacedInPlaceWithAndWithoutTheOldLuma)
{
    for (const int32_t w : kWidths) {
        TestImage image(w, kHeight, 4, 91), old_luma(w, kHeight, 1, 92), new_luma(w, kHeight, 1, 93);
        ImageView vo = old_luma.view(), vn = new_luma.view();
        for (const bool given : {false, true}) {
            // The call overwrites its input, so each round starts from a fresh copy and the
            // expected values are read from the untouched image.
            TestImage out = image;
            ImageView v = out.view();
            replace_luma(&v, &v, given ? &vo : nullptr, &vn);
            for (int32_t p = 0; p < w * kHeight; ++p) {
                const int32_t r = image.bytes[4 * p + kRed], g = image.bytes[4 * p + kGreen],
                              b = image.bytes[4 * p + kBlue];
                // Without an old plane the luma is computed from the pixel. The given plane is
                // noise unrelated to the picture, which drives the chroma far from its usual
                // range.
                const int32_t y0 = given ? old_luma.bytes[p] : luma_of(r, g, b), l = new_luma.bytes[p];
                // Chroma is not clamped to a byte here: r - y0 = 255 gives 310 and -255 gives -54,
                // and both go on into the conversion back.
                const int32_t cr = ((r - y0) * 11682 + 2105344) >> 14, cb = ((b - y0) * 9241 + 2105344) >> 14;
                // The constants take out the centre of 128 and add the rounding half: 128 * 22987
                // - 8192 is 2934144. A chroma of 128 thus adds 0, and a grey pixel with its own
                // luma becomes l in each colour.
                ASSERT_EQ(out.bytes[4 * p + kRed], clamp_byte(l + ((cr * 22987 - 2934144) >> 14))) << w << " " << p;
                ASSERT_EQ(out.bytes[4 * p + kGreen], clamp_byte(l + ((2226944 - cb * 5636 - cr * 11698) >> 14)));
                ASSERT_EQ(out.bytes[4 * p + kBlue], clamp_byte(l + ((cb * 29049 - 3710080) >> 14)));
                ASSERT_EQ(out.bytes[4 * p + kAlpha], image.bytes[4 * p + kAlpha]);
            }
        }
    }
}

}  // namespace
}  // namespace Filterwerk
