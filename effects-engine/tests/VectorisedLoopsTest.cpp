// The engine's loops are written for the compiler to vectorise; on odd widths
// (vector bodies and their tails) they must give the bytes of the plain
// formula, computed here one element at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CallFrame.h"
#include "effects-engine/primitives/ColorMatrix.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/FloatPlanes.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/src/SharedFilters.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

constexpr int32_t kWidths[] = {1, 3, 17, 63};
constexpr int32_t kHeight = 5;

TEST(VectorisedLoops, ByteReversalFadeMixMatrixAndTables)
{
    uint8_t table[256];
    for (int i = 0; i < 256; ++i) {
        table[i] = static_cast<uint8_t>((i * 7 + 3) & 0xFF);
    }
    for (const int32_t w : kWidths) {
        TestImage a(w, kHeight, 4, 31), b(w, kHeight, 4, 32), out(w, kHeight);
        ImageView va = a.view(), vb = b.view(), vo = out.view();

        reverse_pixel_bytes(va, vo);
        for (size_t i = 0; i < a.bytes.size(); ++i) {
            ASSERT_EQ(out.bytes[i], a.bytes[i / 4 * 4 + 3 - i % 4]) << w;
        }
        ASSERT_EQ(fade_mix(&va, 191, &vb, &vo), OK);
        for (size_t i = 0; i < a.bytes.size(); ++i) {
            ASSERT_EQ(out.bytes[i], (a.bytes[i] * 191 + b.bytes[i] * 64) / 255) << w;
        }
        for (const int32_t divisor : {100, 255, 1000, 7}) {
            int16_t m[16];
            for (int i = 0; i < 16; ++i) {
                m[i] = static_cast<int16_t>((i * 37 % 23 - 7) * divisor / 10);
            }
            const int16_t pre[4] = {1, -2, 3, -4};
            const int32_t post[4] = {5, -600, 7, 80};
            ASSERT_EQ(color_matrix4x4(&va, &vo, m, divisor, pre, post), OK);
            for (int32_t p = 0; p < w * kHeight; ++p) {
                for (int k = 0; k < 4; ++k) {
                    int32_t s = post[k];
                    for (int j = 0; j < 4; ++j) {
                        s += m[4 * j + k] * static_cast<int16_t>(a.bytes[4 * p + j] + pre[j]);
                    }
                    ASSERT_EQ(out.bytes[4 * p + k], std::clamp(s / divisor, 0, 255)) << w << " " << divisor;
                }
            }
        }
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
            const int32_t luma = (r * 4899 + g * 9617 + b * 1868 + 8192) >> 14;
            ASSERT_EQ(grey->row(p / w)[p % w], luma);
            ASSERT_EQ(y[p], luma);
            ASSERT_EQ(cr[p], std::min(255, ((r - luma) * 11682 + 2105344) >> 14));
            ASSERT_EQ(cb[p], std::min(255, ((b - luma) * 9241 + 2105344) >> 14));
        }
    }
}

// One box-blur pass by its definition: each row, then each column, with the
// running sum of the spec and the float factor.
void plain_box_pass(std::vector<int32_t>& v, int32_t w, int32_t h, int32_t c, int32_t kw, int32_t kh)
{
    auto filter = [](std::vector<int32_t> line, int32_t k) {
        const int32_t n = static_cast<int32_t>(line.size()), half = k / 2;
        const float factor = 1.0f / static_cast<float>(k);
        auto at = [&](int32_t i) { return line[std::clamp(i, 0, n - 1)]; };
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
                    const int32_t code = c == 4 ? box_blur(&s, &d, 0, 0, window, window, nullptr, 0, passes, nullptr)
                                                : box_blur_plane(&s, &d, 0, 0, window, window, nullptr, 0, passes,
                                                                 nullptr);
                    ASSERT_EQ(code, OK);
                    std::vector<int32_t> expected(image.bytes.begin(), image.bytes.end());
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
            in[i] = static_cast<float>(noise[i]) * 0.37f;
        }
        ImageView s{reinterpret_cast<uint8_t*>(in.data()), kHeight, w, w * 4};
        ImageView d{reinterpret_cast<uint8_t*>(out.data()), kHeight, w, w * 4};
        ASSERT_EQ(convolve_float(&s, &d, 0, 0, kernel.data(), 3, 5), OK);
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                float sum = 0;
                for (int32_t r = 0; r < 3; ++r) {
                    for (int32_t c = 0; c < 5; ++c) {
                        const int32_t yy = std::clamp(y - 1 + r, 0, kHeight - 1), xx = std::clamp(x - 2 + c, 0, w - 1);
                        sum = sum + in[yy * w + xx] * kernel[r * 5 + c];
                    }
                }
                ASSERT_EQ(std::memcmp(&sum, &out[y * w + x], 4), 0) << w << " " << x << " " << y;
            }
        }
    }
}

}  // namespace
}  // namespace Filterwerk
