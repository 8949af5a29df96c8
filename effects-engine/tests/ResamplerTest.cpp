/*
 * Checks the cubic resampler by exact small cases, by comparing its variants with each other and,
 * where OpenCV is available, against that library's cubic resize. The byte, float and row-by-row
 * entry points are meant to give one result, apart from the clamping that only bytes need. The
 * last test goes below them to the horizontal pass, where the vector builds must reproduce the
 * plain loop's integer sums exactly.
 */
#include "effects-engine/src/warp/Resampler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/warp/CubicRows.h"
#include "support/TestImages.h"

#ifdef FILTERWERK_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

// Random bytes make any filtering or rounding on this path visible.
TEST(Resampler, SameSizeIsExactCopy)
{
    TestImage source(7, 5, 4, 11);
    TestImage destination(7, 5);
    ImageView s = source.view(), d = destination.view();
    ASSERT_EQ(resize_image(&s, &d), OK);
    EXPECT_EQ(destination.bytes, source.bytes);
}

TEST(Resampler, HalvingAStepSaturatesAtTheBorderColumns)
{
    TestImage source(4, 1, 1);
    source.bytes = {0, 0, 255, 255};
    TestImage destination(2, 1, 1);
    ImageView s = source.view(), d = destination.view();
    ASSERT_EQ(resize_plane(&s, &d), OK);
    // OpenCV's cubic weights half way between pixels are -0.09375, 0.59375, 0.59375 and -0.09375.
    // With those the left output would be about -24 and the right about 279, so both need clamping
    // to the byte range; a cast that wrapped would give neither end.
    EXPECT_EQ(destination.bytes, (std::vector<uint8_t>{0, 255}));
}

TEST(Resampler, OnePixelEnlargedFillsEverything)
{
    TestImage source(1, 1, 4);
    source.bytes = {10, 20, 30, 40};
    TestImage destination(3, 3, 4);
    ImageView s = source.view(), d = destination.view();
    ASSERT_EQ(resize_image(&s, &d), OK);
    // With a single source pixel every tap repeats it, so the weights must add up to exactly one
    // in each channel, at all nine positions.
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(0, std::memcmp(destination.bytes.data() + 4 * i, source.bytes.data(), 4)) << i;
    }
}

TEST(Resampler, FloatVariantKeepsTheOvershootThatBytesSaturate)
{
    TestImage bytes_in(8, 8, 1);
    // Four bytes a pixel here hold one float, not four channels.
    TestImage floats_in(8, 8, 4);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            const uint8_t v = x < 4 ? 0 : 255;
            *bytes_in.at(x, y) = v;
            const float f = v;
            // Copied bytewise, since the storage is an array of bytes and not of floats.
            std::memcpy(floats_in.at(x, y), &f, 4);
        }
    }
    TestImage bytes_out(19, 8, 1);
    TestImage floats_out(19, 8, 4);
    ImageView bi = bytes_in.view(), bo = bytes_out.view(), fi = floats_in.view(), fo = floats_out.view();
    ASSERT_EQ(resize_plane(&bi, &bo), OK);
    ASSERT_EQ(resize_plane_float(&fi, &fo), OK);
    float lowest = 0, highest = 0;
    for (int32_t x = 0; x < 19; ++x) {
        float f;
        // All source rows are equal, so one output row stands for the others.
        std::memcpy(&f, floats_out.at(x, 3), 4);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
        const float clamped = std::clamp(f, 0.0f, 255.0f);
        // The byte variant rounds and clamps, so it is compared with the clamped float and allowed
        // one level of difference.
        EXPECT_NEAR(*bytes_out.at(x, 3), clamped, 1.0f) << x;
    }
    // Without these two checks a float variant that clamped its output would pass as well.
    EXPECT_LT(lowest, 0.0f);
    EXPECT_GT(highest, 255.0f);
}

// Through one row, each row as resize_image writes it, enlarged and reduced,
// with the source checked and the rows stopping where after_row says so.
TEST(Resampler, ThroughOneRowGivesEachRowOfTheResizedPicture)
{
    TestImage source(23, 17, 4, 5);
    const ImageView s = source.view();
    // Enlarged, reduced and at the source's own size.
    for (const auto& [w, h] : {std::pair{61, 40}, std::pair{9, 6}, std::pair{23, 17}}) {
        TestImage whole(w, h);
        const ImageView d = whole.view();
        ASSERT_EQ(resize_image(&s, &d), OK);
        std::vector<uint8_t> row(4 * static_cast<size_t>(w));
        int32_t rows = 0;
        // The buffer holds one row at a time, so each row has to be compared inside the callback,
        // before the next overwrites it. Rows must arrive in order from 0.
        ASSERT_EQ(resize_image_through_row(&s, w, h, row.data(), [&](int32_t y) {
                      EXPECT_EQ(y, rows);
                      EXPECT_EQ(std::memcmp(row.data(), whole.at(0, y), row.size()), 0) << w << "x" << h << " row " << y;
                      // False on the fourth call ends the work. Every height here is at least 6,
                      // so the stop comes early, and it still counts as OK.
                      return ++rows < 4;
                  }),
                  OK);
        EXPECT_EQ(rows, 4);
    }
    std::vector<uint8_t> row(4);
    EXPECT_EQ(resize_image_through_row(nullptr, 1, 1, row.data(), [](int32_t) { return true; }), ERR_NULL_IMAGE);
    EXPECT_EQ(resize_image_through_row(&s, 0, 1, row.data(), [](int32_t) { return true; }), ERR_BAD_IMAGE);
}

TEST(Resampler, ChecksSourceBeforeDestination)
{
    TestImage source(4, 4);
    ImageView s = source.view();
    EXPECT_EQ(resize_image(&s, nullptr), ERR_NULL_IMAGE);
    ImageView narrow = s;
    narrow.stride_bytes = 3;
    // Both arguments are at fault, and the source's code is the one returned.
    EXPECT_EQ(resize_image(&narrow, nullptr), ERR_BAD_IMAGE);
    ImageView empty = s;
    empty.width = 0;
    // A destination without columns is an error, not an empty success.
    EXPECT_EQ(resize_image(&s, &empty), ERR_BAD_IMAGE);
}

#ifdef FILTERWERK_HAVE_OPENCV
// The same filter, coordinates and 11-bit weights: reductions agree with
// OpenCV's cubic resize everywhere; enlargements inside the border columns
// (OpenCV does not pin the edge columns' fraction to 0).
TEST(Resampler, AgreesWithOpenCvCubicResize)
{
    struct Case {
        int sw, sh, dw, dh;
        bool interior_only;
    };
    // The last case enlarges the width while reducing the height. Its flag still matters, because
    // the margin applies to columns only.
    const Case cases[] = {{101, 77, 50, 33, false}, {64, 64, 17, 29, false}, {33, 21, 33, 10, false},
                          {16, 12, 41, 31, true},   {9, 40, 27, 13, true}};
    for (const Case& c : cases) {
        TestImage source(c.sw, c.sh, 4, 99);
        TestImage destination(c.dw, c.dh, 4);
        ImageView s = source.view(), d = destination.view();
        ASSERT_EQ(resize_image(&s, &d), OK);
        // The matrix takes rows before columns and wraps the source bytes without copying them, so
        // the source must outlive it.
        cv::Mat in(c.sh, c.sw, CV_8UC4, source.bytes.data());
        cv::Mat expected;
        cv::resize(in, expected, cv::Size(c.dw, c.dh), 0, 0, cv::INTER_CUBIC);
        int worst = 0;
        int64_t differing = 0;
        // The width ratio rounded up, plus one: 41 columns from 16 give 3 + 1 = 4 columns left out
        // on each side.
        const int margin = c.interior_only ? (c.dw + c.sw - 1) / c.sw + 1 : 0;
        for (int y = 0; y < c.dh; ++y) {
            for (int x = margin; x < c.dw - margin; ++x) {
                for (int k = 0; k < 4; ++k) {
                    const int diff = std::abs(int(destination.at(x, y)[k]) - int(expected.at<cv::Vec4b>(y, x)[k]));
                    worst = std::max(worst, diff);
                    differing += diff != 0;
                }
            }
        }
        // OpenCV's vertical pass rounds through floats: rare off-by-one.
        EXPECT_LE(worst, 1) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh;
        // At most one channel value in a thousand may differ: 50 x 33 pixels have 6600 values, so
        // up to 6.
        EXPECT_LE(differing * 1000, int64_t{c.dw} * c.dh * 4) << c.sw << "x" << c.sh;
    }
}
#endif

// The vector horizontal passes (AVX-512: four pixels a step, AVX2: two, plain
// tails) against the plain loop, on odd column ranges, random taps and
// weights of every sign, and taps of every byte at the weights' extremes.
TEST(Resampler, VectorHorizontalPassesGiveThePlainSums)
{
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failure
    // repeats.
    std::mt19937 random(7);
    const int32_t row_pixels = 41, columns = 37;
    std::vector<uint8_t> row(static_cast<size_t>(row_pixels) * 4);
    for (uint8_t& b : row) {
        b = static_cast<uint8_t>(random());
    }
    std::vector<int32_t> first_tap(columns);
    std::vector<int16_t> weights(static_cast<size_t>(columns) * 4);
    for (int32_t dx = 0; dx < columns; ++dx) {
        // A tap is a byte offset to the first of four neighbouring pixels. The largest start is
        // pixel 37, so the last one read is 40, the end of the row.
        first_tap[dx] = 4 * static_cast<int32_t>(random() % (row_pixels - 3));
        for (int j = 0; j < 4; ++j) {
            // Weights from -400 to 2199.
            weights[static_cast<size_t>(dx) * 4 + j] = static_cast<int16_t>(static_cast<int32_t>(random() % 2600) - 400);
        }
    }
    std::vector<RowBuild> builds = {RowBuild::plain};
    // The wide build is added only where it is the best this machine offers.
    if (best_row_build() == RowBuild::wide) {
        builds.push_back(RowBuild::wide);
    }
    // The lengths 37, 27, 1 and 35 leave one or three columns after steps of four, and the single
    // column has no full step at all.
    for (const auto& [begin, end] : {std::pair{0, 37}, std::pair{3, 30}, std::pair{5, 6}, std::pair{1, 36}}) {
        std::vector<int32_t> plain(static_cast<size_t>(columns) * 4, -1);
        cubic_pixels_row_plain(row.data(), first_tap.data(), weights.data(), plain.data(), begin, end);
        for (const RowBuild build : builds) {
            // Both outputs start at -1 and are compared whole, so a build that writes outside its
            // column range is caught too.
            std::vector<int32_t> fast(plain.size(), -1);
            cubic_pixels_row(row.data(), first_tap.data(), weights.data(), fast.data(), begin, end, build);
            EXPECT_EQ(fast, plain) << begin << ".." << end << " build " << static_cast<int>(build);
        }
    }
    // Every byte in every tap and channel, under the largest and smallest weights.
    std::vector<uint8_t> bytes(256 * 4 + 16);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Multiplying by 5 alone would give each channel just 64 values, as its bytes lie four
        // apart. The added block number shifts them by 0 to 3, so over the first 1024 bytes each
        // channel meets all 256.
        bytes[i] = static_cast<uint8_t>(i * 5 + i / 256);
    }
    const int32_t n = 256;
    std::vector<int32_t> taps(n);
    std::vector<int16_t> extremes(static_cast<size_t>(n) * 4);
    for (int32_t dx = 0; dx < n; ++dx) {
        taps[dx] = 4 * dx;
        for (int j = 0; j < 4; ++j) {
            // Neighbouring taps have opposite signs. Two positive weights on bytes of 255 reach 2
            // * 2432 * 255 = 1240320, far beyond 16 bits, so a sum kept too narrow would show.
            extremes[static_cast<size_t>(dx) * 4 + j] = static_cast<int16_t>((dx + j) % 2 == 0 ? 2432 : -2432 + dx);
        }
    }
    std::vector<int32_t> plain(static_cast<size_t>(n) * 4);
    cubic_pixels_row_plain(bytes.data(), taps.data(), extremes.data(), plain.data(), 0, n);
    for (const RowBuild build : builds) {
        std::vector<int32_t> fast(plain.size());
        cubic_pixels_row(bytes.data(), taps.data(), extremes.data(), fast.data(), 0, n, build);
        EXPECT_EQ(fast, plain) << static_cast<int>(build);
    }
}

}  // namespace
}  // namespace Filterwerk
