// The fast paths of the median (sorted columns and selection networks in
// blocks of 32 bytes, their shifted last block and the per-element path of
// narrow rows) and of the float convolution (register blocks of 32 sums,
// clamped edges), of the grey and YCrCb planes (whole vector blocks and
// their scalar tails) and of the box blur, against plain loops, edges
// repeated, on odd sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/FloatPlanes.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

std::vector<uint8_t> reference_median(const TestImage& image, int32_t c, int32_t window)
{
    const int32_t r = (window - 1) / 2, w = image.width, h = image.height;
    std::vector<uint8_t> out(image.bytes.size()), values;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            for (int32_t ch = 0; ch < c; ++ch) {
                values.clear();
                for (int32_t dy = -r; dy <= r; ++dy) {
                    for (int32_t dx = -r; dx <= r; ++dx) {
                        const int32_t yy = std::clamp(y + dy, 0, h - 1), xx = std::clamp(x + dx, 0, w - 1);
                        values.push_back(image.bytes[(static_cast<size_t>(yy) * w + xx) * c + ch]);
                    }
                }
                std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
                out[(static_cast<size_t>(y) * w + x) * c + ch] = values[values.size() / 2];
            }
        }
    }
    return out;
}

TEST(MedianExactness, EveryWindowEqualsASortedWindowOnOddSizes)
{
    struct Size {
        int32_t width, height;
    };
    // Rows below, at and above one block of 32 bytes; heights below the
    // window, so the repeated edge rows meet.
    const Size sizes[] = {{1, 1}, {3, 2}, {7, 5}, {9, 3}, {31, 7}, {33, 11}, {77, 9}};
    uint32_t seed = 1;
    for (const int32_t c : {1, 4}) {
        for (const int32_t window : {3, 5, 7}) {
            for (const Size size : sizes) {
                for (const bool few_values : {false, true}) {
                    TestImage image(size.width, size.height, c, ++seed);
                    if (few_values) {
                        // Many equal values, so ties decide the selection.
                        for (uint8_t& b : image.bytes) {
                            b = static_cast<uint8_t>(b % 3 * 127);
                        }
                    }
                    const std::vector<uint8_t> expected = reference_median(image, c, window);
                    TestImage out(size.width, size.height, c);
                    ImageView in = image.view(), o = out.view();
                    median_filter(&in, &o, c, window);
                    ASSERT_EQ(out.bytes, expected) << c << " " << window << " " << size.width << "x" << size.height
                                                   << " " << few_values;
                    median_filter(&in, &in, c, window);
                    ASSERT_EQ(image.bytes, expected) << "in place " << c << " " << window;
                }
            }
        }
    }
}

// Windows of 7 x 7 and up take the column histograms: wider and taller than
// the picture, rows wider than one strip of columns, three channels (the
// cartoon's), values in few or many coarse bins, and the largest window the
// 16-bit counts hold beside the first one past it.
TEST(MedianExactness, ColumnHistogramsEqualASortedWindow)
{
    struct Case {
        int32_t width, height, c, window;
    };
    const Case cases[] = {{1, 1, 1, 7},    {5, 3, 3, 9},    {40, 23, 3, 7},  {61, 19, 3, 17}, {37, 41, 1, 33},
                          {23, 9, 4, 81},  {90, 30, 3, 81}, {700, 5, 3, 81}, {12, 7, 3, 255}, {480, 3, 1, 255},
                          {9, 4, 1, 257}};
    uint32_t seed = 100;
    for (const Case& t : cases) {
        for (const int spread : {0, 1, 2}) {
            TestImage image(t.width, t.height, t.c, ++seed);
            for (uint8_t& b : image.bytes) {
                // Smooth ramps stay in few coarse bins; few values tie.
                if (spread == 1) {
                    b = static_cast<uint8_t>(100 + b % 24);
                } else if (spread == 2) {
                    b = static_cast<uint8_t>(b % 3 * 120 + 7);
                }
            }
            const std::vector<uint8_t> expected = reference_median(image, t.c, t.window);
            TestImage out(t.width, t.height, t.c);
            ImageView in = image.view(), o = out.view();
            median_filter(&in, &o, t.c, t.window);
            ASSERT_EQ(out.bytes, expected) << t.width << "x" << t.height << " c" << t.c << " window " << t.window
                                           << " spread " << spread;
            median_filter(&in, &in, t.c, t.window);
            ASSERT_EQ(image.bytes, expected) << "in place " << t.width << "x" << t.height << " " << t.window;
        }
    }
}

TEST(ConvolutionExactness, EverySumEqualsTheNestedLoopOnOddSizes)
{
    struct Case {
        int32_t width, height, kernel_width, kernel_height;
    };
    // Widths below the kernel, around one and two register blocks.
    const Case cases[] = {{1, 1, 5, 5}, {3, 2, 7, 7}, {37, 5, 5, 5}, {69, 9, 7, 7}, {101, 4, 3, 5}};
    for (const Case& t : cases) {
        const int32_t w = t.width, h = t.height, kw = t.kernel_width, kh = t.kernel_height;
        const std::vector<float> kernel = gaussian_kernel_2d(kw, kh);
        const std::vector<uint8_t> noise = Filterwerk::Test::random_bytes(static_cast<size_t>(w) * h, 5 + w);
        std::vector<float> in(noise.size()), out(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            in[i] = (static_cast<float>(noise[i]) - 100.0f) * 0.731f;
        }
        ImageView s{reinterpret_cast<uint8_t*>(in.data()), h, w, w * 4};
        ImageView d{reinterpret_cast<uint8_t*>(out.data()), h, w, w * 4};
        ASSERT_EQ(convolve_float(&s, &d, 0, 0, kernel.data(), kh, kw), OK);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                float sum = 0;
                for (int32_t r = 0; r < kh; ++r) {
                    for (int32_t c = 0; c < kw; ++c) {
                        const int32_t yy = std::clamp(y - kh / 2 + r, 0, h - 1);
                        const int32_t xx = std::clamp(x - kw / 2 + c, 0, w - 1);
                        sum = sum + in[static_cast<size_t>(yy) * w + xx] * kernel[r * kw + c];
                    }
                }
                ASSERT_EQ(std::memcmp(&sum, &out[static_cast<size_t>(y) * w + x], 4), 0)
                    << w << "x" << h << " at " << x << "," << y;
            }
        }
    }
}

TEST(ColourPlaneExactness, GreyAndYCrCbEqualThePlainFormulaOnOddSizes)
{
    // Saturated colours first, so the clamps of Cr and Cb are reached.
    for (const int32_t width : {1, 3, 7, 17, 33, 67}) {
        const int32_t height = width % 5 + 2;
        TestImage image(width, height, 4, 40 + width);
        const uint8_t saturated[][3] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 255}};
        for (int32_t i = 0; i < std::min(width, 4); ++i) {
            std::memcpy(&image.bytes[4 * i + kRed], saturated[i], 3);
        }
        const size_t n = static_cast<size_t>(width) * height;
        std::vector<uint8_t> y(n), cr(n), cb(n);
        ImageView in = image.view();
        const PixelBuffer grey = gray_plane(&in);
        ASSERT_FALSE(grey.empty());
        ycrcb_planes(&in, y.data(), cr.data(), cb.data());
        for (size_t i = 0; i < n; ++i) {
            const int32_t r = image.bytes[4 * i + kRed], g = image.bytes[4 * i + kGreen], b = image.bytes[4 * i + kBlue];
            const int32_t luma = (r * 4899 + g * 9617 + b * 1868 + 8192) >> 14;
            const int32_t x = static_cast<int32_t>(i % width), row = static_cast<int32_t>(i / width);
            ASSERT_EQ(grey->row(row)[x], luma) << width << " at " << i;
            ASSERT_EQ(y[i], luma) << width << " at " << i;
            ASSERT_EQ(cr[i], std::clamp(((r - luma) * 11682 + 2105344) >> 14, 0, 255)) << width << " at " << i;
            ASSERT_EQ(cb[i], std::clamp(((b - luma) * 9241 + 2105344) >> 14, 0, 255)) << width << " at " << i;
        }
    }
}

// One pass of a box of k along one axis: the 2 (k / 2) + 1 elements around
// each, edges repeated, times the float 1 / k, truncated.
std::vector<uint8_t> reference_box_pass(const std::vector<uint8_t>& in, int32_t w, int32_t h, int32_t c, int32_t k,
                                        bool vertical)
{
    std::vector<uint8_t> out(in.size());
    const float factor = 1.0f / static_cast<float>(k);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            for (int32_t ch = 0; ch < c; ++ch) {
                int32_t sum = 0;
                for (int32_t d = -k / 2; d <= k / 2; ++d) {
                    const int32_t xx = vertical ? x : std::clamp(x + d, 0, w - 1);
                    const int32_t yy = vertical ? std::clamp(y + d, 0, h - 1) : y;
                    sum += in[(static_cast<size_t>(yy) * w + xx) * c + ch];
                }
                out[(static_cast<size_t>(y) * w + x) * c + ch] =
                    static_cast<uint8_t>(static_cast<int32_t>(static_cast<float>(sum) * factor));
            }
        }
    }
    return out;
}

TEST(BoxBlurExactness, EveryPassEqualsTheWindowSumsOnOddSizes)
{
    struct Case {
        int32_t width, height, window_width, window_height, passes;
    };
    // Windows odd and even (whose 2 (k / 2) + 1 elements over k overflow a
    // byte), direct and running row sums, rows below and around one block of
    // 16 bytes, windows as large as the picture, several passes of wide and
    // tall windows.
    const Case cases[] = {{1, 1, 1, 1, 1},   {3, 2, 3, 2, 1},   {5, 7, 5, 5, 2},   {17, 9, 4, 6, 1},
                          {33, 5, 5, 3, 3},  {37, 11, 9, 11, 1}, {71, 13, 33, 7, 2}, {41, 40, 41, 40, 1},
                          // Passes run together, sums in 16 bits and (beyond 257 taps) in 32.
                          {83, 79, 77, 77, 3}, {263, 6, 259, 3, 2}, {5, 262, 3, 261, 2}};
    for (const int32_t c : {1, 4}) {
        for (const Case& t : cases) {
            TestImage image(t.width, t.height, c, 90 + t.width * c);
            std::vector<uint8_t> expected = image.bytes;
            for (int32_t pass = 0; pass < t.passes; ++pass) {
                expected = reference_box_pass(expected, t.width, t.height, c, t.window_width, false);
                expected = reference_box_pass(expected, t.width, t.height, c, t.window_height, true);
            }
            const auto blur = c == 4 ? box_blur : box_blur_plane;
            TestImage out(t.width, t.height, c);
            ImageView in = image.view(), o = out.view();
            ASSERT_EQ(blur(&in, &o, 0, 0, t.window_height, t.window_width, nullptr, 0, t.passes, nullptr), OK);
            ASSERT_EQ(out.bytes, expected) << c << " " << t.width << "x" << t.height << " window " << t.window_width
                                           << "x" << t.window_height << " passes " << t.passes;
            ASSERT_EQ(blur(&in, &in, 0, 0, t.window_height, t.window_width, nullptr, 0, t.passes, nullptr), OK);
            ASSERT_EQ(image.bytes, expected) << "in place " << c << " " << t.width << "x" << t.height;
        }
    }
}

TEST(BoxBlurExactness, ARegionBlursLikeACopyOfIt)
{
    // The region of a larger picture, once into another picture and once
    // into the same picture one pixel up and left of it.
    for (const int32_t c : {1, 4}) {
        TestImage image(29, 13, c, 7 + c);
        constexpr int32_t x = 3, y = 2, w = 21, h = 9;
        std::vector<uint8_t> region;
        for (int32_t row = 0; row < h; ++row) {
            const auto begin = image.bytes.begin() + ((row + y) * 29 + x) * c;
            region.insert(region.end(), begin, begin + w * c);
        }
        const std::vector<uint8_t> expected =
            reference_box_pass(reference_box_pass(region, w, h, c, 7, false), w, h, c, 5, true);
        const auto blur = c == 4 ? box_blur : box_blur_plane;
        TestImage out(w, h, c);
        ImageView in = image.view(), o = out.view();
        ASSERT_EQ(blur(&in, &o, x, y, 5, 7, nullptr, 0, 1, nullptr), OK);
        ASSERT_EQ(out.bytes, expected) << c;
        ImageView shifted{image.bytes.data() + ((y - 1) * 29 + x - 1) * c, h, w, 29 * c};
        ASSERT_EQ(blur(&in, &shifted, x, y, 5, 7, nullptr, 0, 1, nullptr), OK);
        for (int32_t row = 0; row < h; ++row) {
            ASSERT_EQ(std::memcmp(shifted.row(row), &expected[static_cast<size_t>(row) * w * c], w * c), 0)
                << c << " row " << row;
        }
    }
}

}  // namespace
}  // namespace Filterwerk
