// crisp4's rows in both forms against the toolkit's stages run one after
// another on whole pictures, for every red, green and blue byte triple
// (alpha and the blurred pixels random), in rows of odd widths (the lanes'
// tails).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/src/looks/CrispRows.h"
#include "effects-engine/src/blur/HighPassSoftLight.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

// 4096 x 4096 is 2^24 pixels, exactly one for each red, green and blue triple. Smaller sides would
// leave triples untested.
constexpr int32_t kWidth = 4096, kHeight = 4096;

std::vector<uint8_t> every_colour()
{
    // The fixed seed gives the same bytes on each call. The loop then overwrites the three colour
    // bytes, so only alpha stays random.
    std::vector<uint8_t> in = Filterwerk::Test::random_bytes(4 * static_cast<size_t>(kWidth) * kHeight, 5);
    for (int32_t i = 0; i < kWidth * kHeight; ++i) {
        for (int c = 0; c < 3; ++c) {
            // The pixel's index is its colour: i = 0x010203 stores 3, 2 and 1 in the three bytes
            // from kRed on.
            in[4 * static_cast<size_t>(i) + kRed + c] = static_cast<uint8_t>(i >> (8 * c));
        }
    }
    return in;
}

// row(x, n) on rows of 1, 31, 33, 257 and 4099 pixels in turn.
void by_odd_rows(const std::function<void(int32_t x, int32_t n)>& row)
{
    const int32_t widths[] = {1, 31, 33, 257, 4099};
    // x advances by the width just used, before k moves on, so the rows meet without gaps or
    // overlaps. The five widths sum to 4421, which leaves 3942 pixels after the last full round.
    // The final row is therefore cut from 4099 to 3620.
    for (int32_t x = 0, k = 0; x < kWidth * kHeight; x += widths[k % 5], ++k) {
        row(x, std::min(widths[k % 5], kWidth * kHeight - x));
    }
}

void look_up(std::vector<uint8_t>& pixels, const uint8_t (&tables)[3][256])
{
    for (size_t p = 0; p < pixels.size(); p += 4) {
        for (int c = 0; c < 3; ++c) {
            pixels[p + kRed + c] = tables[c][pixels[p + kRed + c]];
        }
    }
}

// gtest builds a new fixture for each test, and the fixed seeds give each the same pictures and
// tables. `in` must stay declared before `blurred`, whose initialiser reads its size.
struct CrispRows : ::testing::Test {
    CrispRows()
    {
        const std::vector<uint8_t> random = Filterwerk::Test::random_bytes(3 * 256, 9);
        std::copy(random.begin(), random.end(), &tables[0][0]);
    }
    const std::vector<uint8_t> in = every_colour();
    const std::vector<uint8_t> blurred = Filterwerk::Test::random_bytes(in.size(), 13);
    uint8_t tables[3][256];
    const int32_t weights[8] = {40, 60, 40, 60, 20, 80, 80, 40};

    // The closing stages themselves over a whole picture.
    void finish(std::vector<uint8_t>& pixels) const
    {
        // `e` views the caller's pixels, so the stages change them in place. The grey picture is
        // taken after the saturation and before the mix overwrites its source, and the tables come
        // last because they index the mixed bytes.
        std::vector<uint8_t> grey(pixels.size());
        const ImageView e{pixels.data(), kHeight, kWidth, 4 * kWidth}, g{grey.data(), kHeight, kWidth, 4 * kWidth};
        saturation_matrix(&e, &e, 1.12f);
        bw_mixer(&e, &g, weights, nullptr);
        fade_mix(&g, 51, &e, &e);
        look_up(pixels, tables);
    }
};

TEST_F(CrispRows, TheClosingIsTheStagesForEveryColour)
{
    std::vector<uint8_t> expected = in;
    finish(expected);
    for (const bool vector : {true, false}) {
        // The row works in place, so each form needs a fresh copy of the input.
        std::vector<uint8_t> out = in;
        by_odd_rows([&](int32_t x, int32_t n) {
            crisp_finish_row(out.data() + 4 * static_cast<size_t>(x), n, weights, tables, vector);
        });
        EXPECT_TRUE(out == expected) << vector;
    }
}

TEST_F(CrispRows, TheDetailAndClosingAreTheStagesForEveryColour)
{
    std::vector<uint8_t> expected(in.size());
    // The reference treats the whole picture as one row, so a result that depends on where rows
    // are split shows up as a difference.
    high_pass_detail_row(in.data(), blurred.data(), expected.data(), kWidth * kHeight, false);
    finish(expected);
    for (const bool vector : {true, false}) {
        std::vector<uint8_t> out = in;
        by_odd_rows([&](int32_t x, int32_t n) {
            // One byte offset serves both buffers and keeps each pixel paired with its blurred
            // one.
            const size_t at = 4 * static_cast<size_t>(x);
            crisp_detail_finish_row(out.data() + at, blurred.data() + at, n, weights, tables, vector);
        });
        EXPECT_TRUE(out == expected) << vector;
    }
}

TEST_F(CrispRows, TheOpeningIsTheSoftLightThenTheTablesForEveryColour)
{
    std::vector<uint8_t> expected(in.size());
    high_pass_soft_light_row(in.data(), blurred.data(), expected.data(), kWidth * kHeight, false);
    look_up(expected, tables);
    for (const bool vector : {true, false}) {
        // This row writes to a separate output, so the buffer starts as zeros and `in` stays
        // unchanged for the second form.
        std::vector<uint8_t> out(in.size());
        by_odd_rows([&](int32_t x, int32_t n) {
            const size_t at = 4 * static_cast<size_t>(x);
            crisp_opening_row(in.data() + at, blurred.data() + at, out.data() + at, n, tables, vector);
        });
        EXPECT_TRUE(out == expected) << vector;
    }
}

}  // namespace
}  // namespace Filterwerk
