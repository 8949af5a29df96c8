// The box blur's fast forms: the multiplier form of a window's mean against
// the float form on every sum it can meet, the vector row step against the
// portable one and the plain sum on odd widths, and the blur handed out row
// by row against the whole blur, and the blur of the colour alone against
// the four-channel one.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/blur/BoxBlurRows.h"
#include "effects-engine/src/blur/ColourBlurRows.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

TEST(BoxBlurRows, TheMultiplierMeanEqualsTheFloatMeanOnEverySum)
{
    int32_t with_multiplier = 0;
    for (int32_t k = 1; k <= 257; ++k) {
        const int32_t taps = 2 * (k / 2) + 1;
        const WindowMean mean = window_mean(k, taps);
        ASSERT_EQ(mean.factor, 1.0f / static_cast<float>(k));
        if (!mean.has_multiplier) {
            continue;
        }
        ++with_multiplier;
        for (int32_t s = 0; s <= 255 * taps; ++s) {
            const auto fast = static_cast<int32_t>(((int64_t{s} * mean.multiplier) >> 16) >> mean.shift);
            ASSERT_EQ(fast, static_cast<int32_t>(static_cast<float>(s) * mean.factor)) << k << " " << s;
        }
    }
    // Most windows have one, among them all the looks blur with.
    EXPECT_GT(with_multiplier, 200);
    for (const int32_t k : {3, 5, 11, 21, 33, 77}) {
        EXPECT_TRUE(window_mean(k, k).has_multiplier) << k;
    }
    EXPECT_FALSE(window_mean(259, 259).has_multiplier);
}

TEST(BoxBlurRows, EveryPathGivesTheWindowSumsMeans)
{
    // Windows with and without a multiplier, narrow and wide (past the
    // 16-bit sums, whose halves still fit them, and past that), on rows of
    // vector bodies and odd tails.
    for (const int32_t c : {1, 3, 4}) {
        for (const int32_t width : {1, 7, 37, 131}) {
            for (const int32_t k : {1, 2, 5, 12, 21, 33, 41, 77, 256, 257, 300, 271, 513, 514, 600}) {
                const int32_t taps = 2 * (k / 2) + 1, n = width * c;
                const size_t length = static_cast<size_t>(n) + static_cast<size_t>(taps - 1) * c;
                const std::vector<uint8_t> padded = Filterwerk::Test::random_bytes(length, 5 + k + width);
                const WindowMean mean = window_mean(k, taps);
                BoxRowScratch scratch(n, c, taps);
                std::vector<uint8_t> expected(n);
                for (int32_t e = 0; e < n; ++e) {
                    int32_t sum = 0;
                    for (int32_t j = 0; j < taps; ++j) {
                        sum += padded[e + j * c];
                    }
                    expected[e] = static_cast<uint8_t>(mean.of(sum));
                }
                for (const RowPath path : {RowPath::Fastest, RowPath::Avx2, RowPath::Portable}) {
                    std::vector<uint8_t> out(n);
                    box_row(padded.data(), n, c, taps, mean, scratch, out.data(), path);
                    ASSERT_EQ(out, expected) << c << " " << width << " " << k << " " << static_cast<int>(path);
                }
            }
        }
    }
}

TEST(BoxBlurRows, EveryColumnPathGivesTheMeansAndSlidesTheSums)
{
    for (const int32_t n : {1, 31, 33, 65, 100}) {
        for (const int32_t k : {3, 12, 41, 77, 257}) {
            const int32_t taps = 2 * (k / 2) + 1;
            const WindowMean mean = window_mean(k, taps);
            const std::vector<uint8_t> noise = Filterwerk::Test::random_bytes(3 * static_cast<size_t>(n), n + k);
            std::vector<uint16_t> sums(n);
            for (int32_t e = 0; e < n; ++e) {
                sums[e] = static_cast<uint16_t>(noise[e] * taps);
            }
            const uint8_t* entering = noise.data() + n;
            const uint8_t* leaving = noise.data() + 2 * n;
            std::vector<uint8_t> expected(n);
            std::vector<uint16_t> slid(n);
            for (int32_t e = 0; e < n; ++e) {
                expected[e] = static_cast<uint8_t>(mean.of(sums[e]));
                slid[e] = static_cast<uint16_t>(sums[e] + entering[e] - leaving[e]);
            }
            for (const RowPath path : {RowPath::Fastest, RowPath::Avx2, RowPath::Portable}) {
                std::vector<uint16_t> path_sums = sums;
                std::vector<uint8_t> out(n);
                column_row(path_sums.data(), entering, leaving, n, mean, out.data(), path);
                ASSERT_EQ(out, expected) << n << " " << k << " " << static_cast<int>(path);
                ASSERT_EQ(path_sums, slid) << n << " " << k << " " << static_cast<int>(path);
            }
        }
    }
}

TEST(BoxBlurRows, TheHandedOutRowsAreTheBlurAndMayReplaceTheSource)
{
    TestImage image(37, 23, 4, 11), blurred(37, 23);
    ImageView in = image.view(), out = blurred.view();
    ASSERT_EQ(box_blur(&in, &out, 0, 0, 9, 7, nullptr, 0, 3, nullptr), OK);
    // Each row written over the source as it comes: the later rows still
    // blur the untouched source.
    std::vector<int32_t> order;
    ASSERT_EQ(box_blur_rows(&in, 9, 7, 3, nullptr,
                            [&](int32_t y, const uint8_t* row) {
                                order.push_back(y);
                                std::memcpy(in.row(y), row, 37 * 4);
                            }),
              OK);
    EXPECT_EQ(image.bytes, blurred.bytes);
    ASSERT_EQ(order.size(), 23u);
    for (int32_t y = 0; y < 23; ++y) {
        EXPECT_EQ(order[y], y);
    }
    EXPECT_EQ(box_blur_rows(&in, 25, 7, 1, nullptr, [](int32_t, const uint8_t*) { FAIL(); }), ERR_DST_TOO_SMALL);
}

TEST(BoxBlurRows, ColourRowsPackAndUnpackOnEveryPath)
{
    for (const int32_t w : {1, 7, 8, 9, 15, 16, 17, 33, 100}) {
        const std::vector<uint8_t> pixels = Filterwerk::Test::random_bytes(4 * static_cast<size_t>(w), w);
        std::vector<uint8_t> colour(3 * static_cast<size_t>(w)), expected_pixels = pixels;
        for (int32_t x = 0; x < w; ++x) {
            std::copy(pixels.begin() + 4 * x + 1, pixels.begin() + 4 * x + 4, colour.begin() + 3 * x);
            expected_pixels[4 * x] = 0;
        }
        for (const RowPath path : {RowPath::Fastest, RowPath::Avx2, RowPath::Portable}) {
            // One byte more on each side shows a write past the row.
            std::vector<uint8_t> packed(colour.size() + 1, 0xA5), unpacked(pixels.size() + 1, 0xA5);
            pack_colour(pixels.data(), w, packed.data(), path);
            EXPECT_EQ(std::vector<uint8_t>(packed.begin(), packed.end() - 1), colour) << w;
            EXPECT_EQ(packed.back(), 0xA5) << w;
            unpack_colour(colour.data(), w, unpacked.data(), path);
            EXPECT_EQ(std::vector<uint8_t>(unpacked.begin(), unpacked.end() - 1), expected_pixels) << w;
            EXPECT_EQ(unpacked.back(), 0xA5) << w;
        }
    }
}

TEST(BoxBlurRows, TheColourRowsAreTheFourChannelRowsWithoutAlpha)
{
    struct Case {
        int32_t width, height, window_height, window_width, passes;
    };
    // Odd sizes; windows summed by doubling and by running sums, column sums
    // in 16 and 32 bits; the last case's rings exceed the budget of one
    // sweep, so its passes go through a picture between them. The colour
    // rows in place, on demand and over a source made as the blur needs it.
    const Case cases[] = {{37, 23, 9, 7, 3},     {33, 41, 11, 11, 2}, {131, 77, 77, 77, 3},
                          {67, 300, 259, 33, 1}, {5, 5, 5, 5, 4},     {6000, 1000, 999, 3, 2}};
    for (const Case& c : cases) {
        TestImage image(c.width, c.height, 4, static_cast<uint32_t>(c.width + c.passes));
        ImageView in = image.view();
        std::vector<uint8_t> four(image.bytes.size()), colour(image.bytes.size(), 0xA5);
        const size_t row_bytes = 4 * static_cast<size_t>(c.width);
        ASSERT_EQ(box_blur_rows(&in, c.window_height, c.window_width, c.passes, nullptr,
                                [&](int32_t y, const uint8_t* row) {
                                    std::memcpy(&four[y * row_bytes], row, row_bytes);
                                }),
                  OK);
        // In place, as the callers run it.
        ASSERT_EQ(box_blur_colour_rows(&in, c.window_height, c.window_width, c.passes, nullptr,
                                       [&](int32_t y, const uint8_t* row) {
                                           std::memcpy(&colour[y * row_bytes], row, row_bytes);
                                           std::memcpy(in.row(y), row, row_bytes);
                                       }),
                  OK);
        // On demand, from the source as it was.
        TestImage again(c.width, c.height, 4, static_cast<uint32_t>(c.width + c.passes));
        ImageView source = again.view();
        std::vector<uint8_t> streamed(image.bytes.size());
        {
            ColourBlurStream stream(&source, c.window_height, c.window_width, c.passes);
            ASSERT_EQ(stream.code(), OK);
            for (int32_t y = 0; y < c.height; ++y) {
                std::memcpy(&streamed[y * row_bytes], stream.next_row(), row_bytes);
            }
        }
        // Over a source whose rows are made as the blur comes to them, in
        // order and each once, and replaced by the blurred rows.
        TestImage fed(c.width, c.height, 4, 1);
        ImageView made = fed.view();
        std::vector<uint8_t> fed_rows(image.bytes.size());
        int32_t next = 0;
        ASSERT_EQ(box_blur_colour_rows(
                      &made, c.window_height, c.window_width, c.passes, nullptr,
                      [&](int32_t y, const uint8_t* row) {
                          ASSERT_LT(y, next);
                          std::memcpy(&fed_rows[y * row_bytes], row, row_bytes);
                          std::memcpy(made.row(y), row, row_bytes);
                      },
                      [&](int32_t r) {
                          ASSERT_EQ(r, next++);
                          std::memcpy(made.row(r), source.row(r), row_bytes);
                      }),
                  OK);
        EXPECT_EQ(next, c.height);
        for (size_t i = 0; i < four.size(); i += 4) {
            four[i] = colour[i] = streamed[i] = fed_rows[i] = 0;
        }
        ASSERT_EQ(colour, four) << c.width << "x" << c.height << " " << c.window_height;
        ASSERT_EQ(streamed, four) << c.width << "x" << c.height << " " << c.window_height;
        ASSERT_EQ(fed_rows, four) << c.width << "x" << c.height << " " << c.window_height;
    }
    TestImage small(7, 7);
    ImageView in = small.view();
    EXPECT_EQ(box_blur_colour_rows(&in, 9, 3, 1, nullptr, [](int32_t, const uint8_t*) { FAIL(); }), ERR_DST_TOO_SMALL);
    EXPECT_EQ(box_blur_colour_rows(
                  &in, 9, 3, 1, nullptr, [](int32_t, const uint8_t*) { FAIL(); }, [](int32_t) { FAIL(); }),
              ERR_DST_TOO_SMALL);
    EXPECT_EQ(ColourBlurStream(&in, 9, 3, 1).code(), ERR_DST_TOO_SMALL);
}

}  // namespace
}  // namespace Filterwerk
